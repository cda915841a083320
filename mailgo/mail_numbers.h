// Numbers and coordinates as a move mail writes and reads them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest numbers a mail carries.
constexpr int kMailMoveDigits = 3;
constexpr int kMailCoordinateDigits = 2;
// Largest numbers the reader accepts; longer digit runs are no number.
constexpr int kMailMoveNumberMax = 9999;
constexpr int kMailCoordinateMax = 99;

// value in decimal, ASCII or full-width digits; empty when it needs more than maxDigits.
std::u16string mailNumberText(int value, int maxDigits, bool fullWidth);
// 1-19 in kanji ("一" … "十" … "十九"); empty outside that range.
std::u16string mailKanjiNumber(int value);

struct MAIL_COORDINATES {
    std::u16string text;  // column first
    int width = 0;        // digit characters; a kanji row counts 1 up to 10, 2 above
};
// The pair for a 0-based point: "４、十六" in Japanese style, "4,16" otherwise.
MAIL_COORDINATES mailCoordinatePair(int x, int y, bool japaneseStyle);

// Reads a number at pos (ASCII, full-width or kanji digits, "十"), moving pos past
// its digits. -1 when there is no digit or the value is above maxValue.
int readMailNumber(std::u16string_view text, size_t& pos, int maxValue);

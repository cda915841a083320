// A UGF or UGI text read into plain data: the header fields and the moves of the
// main line, before anything is put into a record or a game entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UGF_MOVE {
    uint8_t kind = 0;  // KIFU_PASS, KIFU_BLACK or KIFU_WHITE
    int16_t number = 0;
    uint8_t x = 255;
    uint8_t y = 255;
};

struct UGF_GAME {
    // The six text slots; a slot is present when its optional holds a text.
    std::optional<std::u16string> title[3];
    std::optional<std::u16string> blackRank;
    std::optional<std::u16string> whiteRank;
    std::optional<std::u16string> place;

    std::optional<std::u16string> date;  // the DATE value, read like an SGF date
    std::optional<int> handicap;
    std::optional<double> komi;
    std::u16string blackName;  // empty when the file names no player
    std::u16string whiteName;
    int result = 0;  // 0 unchanged, 1 black won, 2 white won
    std::optional<float> margin;

    std::vector<UGF_MOVE> moves;
    int handicapStones = 0;
};

// Reads the header and the data section. Every text starts with the coordinate
// type JPN, so a file never depends on the one read before it.
UGF_GAME parseUgfText(std::u16string_view text);

// The game name of the title parts: part 1, part 2 directly after it, then ","
// and part 3. Empty when the text has no title.
std::u16string ugfGameName(const UGF_GAME& game);

// The proposed name of the header scan: the name of the first TITLE line, at
// most 255 characters.
std::u16string scanUgfTitle(std::u16string_view text);

// A leading decimal number ("6.5", "-3", "12abc"); 0 when the text has none.
double leadingDecimal(std::u16string_view text);

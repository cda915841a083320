// The SGF tokenizer: one bracket, node mark or property value at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum SgfTokenCode : int {
    kSgfEndOfText = -1,
    kSgfZero = 0,
    kSgfOpen = 1,
    kSgfClose = 2,
    kSgfNode = 3,
    kSgfFF = 4,
    kSgfGM = 5,
    kSgfSZ = 6,
    kSgfHA = 7,
    kSgfKM = 8,
    kSgfRE = 9,
    kSgfAP = 10,
    kSgfAB = 11,
    kSgfAW = 12,
    kSgfW = 13,
    kSgfB = 14,
    kSgfC = 15,
    kSgfEV = 16,
    kSgfGC = 17,
    kSgfGN = 18,
    kSgfPB = 19,
    kSgfPW = 20,
    kSgfDT = 21,
    kSgfRO = 22,
    kSgfBR = 23,
    kSgfWR = 24,
    kSgfPC = 25,
    kSgfMA = 30,
    kSgfTR = 31,
    kSgfCR = 32,
    kSgfSQ = 33,
    kSgfLB = 34,
};

// How values are read. Own: the program's files without escapes, where a value ends at
// the first "]" and backslashes stand for line breaks. Standard: "\" escapes the next
// character, "\" before a line break joins the lines, and line breaks stay in texts.
enum class SgfDialect { Own, Standard };

constexpr int kSgfPassCoordinate = 19;  // the letter "t"

struct SgfTokenizer {
    std::u16string_view text;
    std::size_t pos = 0;
    SgfDialect dialect = SgfDialect::Own;

    // The current token.
    int code = kSgfEndOfText;
    std::u16string_view value;  // the value with escapes resolved (into the text, or escaped_)
    int x = 0, y = 0;         // point values: 0-18 for "a"-"s", 19 for "t"
    char16_t label = 0;       // LB: the label character
    char16_t bracketTag = 0;  // "(": the character after it when that is not ";"

    // The next token code (also kept in code).
    int nextSgfToken();

private:
    int lastListCode = kSgfEndOfText;
    std::u16string escaped_;  // a value whose escapes were resolved

    bool atEnd() const { return pos >= text.size(); }
    void skipBlanks();
    bool readValue();
    int skipUnknown();
    int acceptValue(int propertyCode);
};

// A point value: exactly two letters "a"-"t" (either case). False when invalid.
bool parseSgfPoint(std::u16string_view value, int& x, int& y);

struct SGF_DATE {
    int year = 0, month = 0, day = 0;
};
// DT: year, month and day as the first three numbers, separated by "-", "/" or ".".
SGF_DATE parseSgfDate(std::u16string_view value);

// Removes a leading "<seconds>" from a comment; the elapsed-time value it gives
// (seconds, or negated whole minutes from 32761 s on), 0 when there is none.
int16_t parseElapsedPrefix(std::u16string& comment);

// A leading decimal number (sign and fraction allowed); 0 when there is none.
double parseSgfNumber(std::u16string_view value);
int parseSgfInteger(std::u16string_view value);

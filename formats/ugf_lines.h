// The line reader of UGF and UGI record texts: lines, comma- and equals-separated
// fields, and one token per meaningful line (a header key or a move of the data
// section). The text comes decoded, with its line feeds kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum UgfToken : int {
    UGF_END = 0,  // end of the text, or of the data section
    UGF_TITLE = 3,
    UGF_DATE = 4,
    UGF_RULE = 5,
    UGF_SIZE = 6,
    UGF_HDCP = 7,
    UGF_PLAYER_BLACK = 8,
    UGF_PLAYER_WHITE = 9,
    UGF_WINNER = 10,
    UGF_PLACE = 11,
    UGF_COORDINATE_TYPE = 12,
    UGF_WHITE_MOVE = 13,
    UGF_BLACK_MOVE = 14,
};

struct UGF_READER {
    std::u16string_view text;
    size_t next = 0;        // start of the line after the current one
    std::u16string_view line;
    size_t linePos = 0;     // read position in the current line
    bool lineDone = true;   // the last field ended the line
    std::u16string field;   // the current field
    char16_t fieldEnd = 0;  // '=', ',' or 0 at the end of the line
    bool inData = false;
    bool igsCoordinates = false;
    // The move of the last data line; onBoard is false for a point off the grid.
    int moveX = 0;
    int moveY = 0;
    bool moveOnBoard = false;
    int moveNumber = -1;  // -1 when the line gives none
};

void startUgfReader(UGF_READER& reader, std::u16string_view text);
// Moves to the next line; false at the end of the text.
bool nextUgfLine(UGF_READER& reader);
// Reads the next field of the current line; false when the line has no more.
bool nextUgfField(UGF_READER& reader);
// The next header key or move line; UGF_END when the reading is over. After a
// header key the reader stands before the key's first value.
int nextUgfToken(UGF_READER& reader);

// Upper-cases a to z in place.
void upperAscii(std::u16string& text);
// Removes trailing blanks and ideographic spaces.
std::u16string trimUgfValue(std::u16string_view text);

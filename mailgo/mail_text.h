// The text of a move mail, written from plain content. The record side decides what
// goes in (mail_compose.h); this only lays it out.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct MAIL_MOVE_LINE {
    int number = 0;  // as written: one less than the record's in a handicap game
    bool pass = false;
    int x = 0;       // 0-based point
    int y = 0;
    std::u16string comment;  // empty: none
};

struct MAIL_SETTINGS_LINE {
    std::u16string white;
    std::u16string black;
    int handicap = 0;
    double komi = 0;
    int boardSize = 19;
};

struct MAIL_POINT {
    int x = 0;
    int y = 0;
};

enum class MailStudyKind { None, Insert, Branch, Reference };

struct MAIL_CONTENT {
    bool english = false;        // the English keyword set
    bool japaneseStyle = false;  // full-width digits, kanji rows and "、"
    std::u16string gameName;
    std::u16string titlePattern;
    std::optional<MAIL_SETTINGS_LINE> settings;
    std::vector<MAIL_POINT> handicapStones;  // "SB" lines instead of moves
    MailStudyKind study = MailStudyKind::None;
    int studyNumber = 0;
    std::vector<MAIL_MOVE_LINE> moves;
    size_t capacity = 2000;  // characters of the composition buffer
};

struct MAIL_TEXT {
    std::u16string text;   // clipboard form: lines end in a line feed
    int movesWritten = 0;  // move lines that fitted
};

// The composition buffer of a mail sending at most maxMoves moves.
size_t mailCapacity(int maxMoves);

MAIL_TEXT composeMailText(const MAIL_CONTENT& content);

// The heading line of a game name.
std::u16string mailHeadingLine(const MAIL_CONTENT& content);
// One move line with its comment lines, each ending in its line end.
std::u16string mailMoveBlock(const MAIL_CONTENT& content, const MAIL_MOVE_LINE& move, bool withComment);

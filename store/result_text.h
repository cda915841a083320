// How a game's result (winner and margin) is read and shown. The game settings,
// the printed page, the result list and the record selection share these texts.
#pragma once

#include "store/game_info.h"

#include <cstdint>
#include <string>

constexpr size_t kMaxResultTextLength = 64;

enum class ResultKind { InProgress, Draw, Points, Resignation, OnTime };

// A result as its parts. winner is 1 (Black) or 2 (White) for a win, else 0.
struct RESULT_VIEW {
    ResultKind kind = ResultKind::InProgress;
    int winner = 0;
    int tenths = 0;   // the margin in tenths of a point, for kind Points
};

// Winners other than 0-3 and margins that are negative or not a number (from
// damaged files) read as a game in progress and a margin of 0.
RESULT_VIEW describeResult(int winner, float margin);

// What the status text of an unfinished game says about its last move.
enum class MailMoveState { None, Unsent, NotMoved, Sent };
struct GAME_PROGRESS {
    int lastNumber = 0;          // 0: no move yet
    int lastColour = 0;          // 1 Black, 2 White
    bool lastIsPass = false;
    std::u16string column;       // the point's names, for a stone
    std::u16string row;
    MailMoveState mail = MailMoveState::None;
};

// The result text, at most 64 characters.
std::u16string formatResultText(int winner, float margin, const GAME_PROGRESS& progress = {});
std::u16string formatResultText(const GAME_ID_INFO& game, const GAME_PROGRESS& progress = {});

// The short form of scripts: "B+6.5", "W+R", "B+T", "Draw", "B+" (no margin), "" (none).
std::string resultCode(int winner, float margin);

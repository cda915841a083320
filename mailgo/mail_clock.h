// The clock of correspondence games: when each game's last move was made, the
// warnings about an opponent who has not answered, and the alarms about a move of
// the user that is still unsent.
#pragma once

#include "board/igo_board_base.h"
#include "store/game_list.h"
#include "store/settings.h"

// Warnings given at most between two moves, and the age after which none are given.
constexpr int kMaxTimeLimitWarnings = 6;
constexpr int kTimeLimitWarningWindow = 7 * 86400;

// The time-limit warnings given since the game's last move (the low four bits of
// the third byte of the game options).
int timeLimitWarnings(const GAME_ID_INFO& game);
void setTimeLimitWarnings(GAME_ID_INFO& game, int count);

// A move enters the main line: it takes the time since the game's last move, and
// the game's clock starts again.
void advanceGameClock(GAME_ID_INFO& game, KIFU_REC& move);

// Warns once per call about every running mail game of the list whose opponent is
// past the warning time. True when a warning was shown.
bool checkMailTimeLimits(const CIgoBoardBase& board, const SETTINGS_INFO& settings, GAME_LIST& games);

// Before the main window closes: the time-limit check, and when it warned, the
// question whether to close anyway. True when the program may close.
bool confirmCloseDespiteTimeLimits(const CIgoBoardBase& board, const SETTINGS_INFO& settings, GAME_LIST& games);

// Asks before work goes on while a played move is unsent; false when the user
// chose to stop (the mark stays).
bool checkUnsentMove(CIgoBoardBase& board);

// The notice shown when the unsent-move reminder runs out (command 32969).
constexpr int kCommandUnsentMoveNotice = 32969;
void showUnsentMoveNotice();

// The reminder countdown of a board window, run by its timer once a second.
struct UNSENT_REMINDER {
    int secondsLeft = 0;  // 0: not armed
};
// Arms the reminder (0 switches it off); the settings may switch the notice off.
void armUnsentReminder(UNSENT_REMINDER& reminder, const SETTINGS_INFO& settings, int seconds);
// One second passes; true when the reminder ran out just now and the move is still
// unsent, so that the window posts the notice command.
bool tickUnsentReminder(UNSENT_REMINDER& reminder, const CIgoBoardBase& board);

// Whether a game just opened holds a reply of the user that was not sent: the
// opponent's answer and the reply both follow the last move sent.
bool hasUnsentReply(const GAME_ID_INFO& game, const CKifuRecord& mainRecord);

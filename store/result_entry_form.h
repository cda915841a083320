// What the result entry dialog decides when OK is pressed, and the result
// dialog of a stored game: plain input in, the checked entry or the refusals out.
#pragma once

#include "store/result_entry.h"

#include <optional>
#include <string>
#include <vector>

// The win kinds of the status buttons.
enum class WinStatus { None, Resignation, Counted, OnTime };

constexpr size_t kMaxResultNameLength = 99;
constexpr size_t kMaxResultPlaceLength = 99;
constexpr size_t kMaxPointsTextLength = 15;
constexpr size_t kMaxResultCommentLength = 999;

// The dialog's fields as the user left them.
struct RESULT_ENTRY_FORM {
    std::u16string gameName;
    std::u16string blackName;
    std::u16string whiteName;
    std::u16string place;
    PACKED_DATE startDate;
    PACKED_DATE endDate;
    int handicap = 0;
    int komiTenths = 0;          // the komi list's value
    int winner = 0;              // 0 none chosen, 1 Black, 2 White, 3 draw
    WinStatus status = WinStatus::None;
    std::u16string pointsText;
    std::u16string comment;
};

enum class EntryCheck {
    Refused,         // stay open; messages says why
    AskDuplicate,    // ask kTextDuplicateResult; on Yes check again with duplicateAccepted
    Accepted,        // entry holds what is stored
};

struct RESULT_ENTRY_CHECK {
    EntryCheck outcome = EntryCheck::Refused;
    std::vector<int> messages;   // string numbers, in the order shown (title kTextResultRecordTitle)
    RESULT_ENTRY entry;
};

// "対局を選択": the form filled from a stored game (its players named by the
// member list), to be completed and checked as typed.
RESULT_ENTRY_FORM resultFormFromGame(const GAME_ID_INFO& game, const std::u16string& blackName,
                                     const std::u16string& whiteName);

// Checks the form for an entry of list; `editing` is the slot of the entry being
// changed, or -1 for a new one (only new entries get the duplicate question).
// Texts longer than the dialog's boxes are cut to them.
RESULT_ENTRY_CHECK checkResultEntry(const RESULT_ENTRY_FORM& form, const RESULT_LIST& list, int editing,
                                    bool duplicateAccepted);

// True when list holds another entry of the same game (name, start date, players).
bool hasSameGame(const RESULT_LIST& list, const RESULT_ENTRY& entry, int except);

// The result dialog of a stored game: a winner must be chosen, a win needs a
// status, and counted points must be at least 0.5 and below 1000. On success
// winner and margin hold what is written into the game's entry.
struct GAME_RESULT_CHOICE {
    int winner = -1;             // -1 none chosen, 0 in progress, 1 Black, 2 White, 3 draw
    WinStatus status = WinStatus::None;
    std::u16string pointsText;
};
bool checkGameResult(const GAME_RESULT_CHOICE& choice, int16_t& winner, float& margin);
// Whether the status buttons are enabled for the chosen winner.
bool winStatusEnabled(int winner);

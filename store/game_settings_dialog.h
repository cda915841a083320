// Dialog 144 "対局設定" without its window: the working copy of a game's entry, what
// each control shows and enables, what each control changes, and the checks made
// when the user confirms. The window only passes events in and shows the view.
#pragma once

#include "store/choice_lists.h"
#include "store/game_info.h"
#include "store/member_list.h"

#include <optional>
#include <string>
#include <vector>

// The kind buttons of the dialog.
enum : int {
    IDC_GS_MAIL = 1031,
    IDC_GS_ENGLISH_MAIL = 1034,
    IDC_GS_PLAY = 1032,
    IDC_GS_WATCH = 1033,
};

struct PLAYER_CHOICE {
    int member = 0;
    std::u16string name;
};

struct GAME_SETTINGS_DIALOG {
    GAME_ID_INFO work;                    // written back only when confirmed
    std::optional<GAME_ID_INFO> stored;   // the entry being edited; none for a new game
    bool newGame = true;
    bool restoreOld = false;              // a temporary game left from before is taken over
    bool freeHandicap = false;            // "自由置碁": stored as handicap 0
    bool protectionCleared = false;
    bool handicapGame = false;            // "置碁" is checked, else "互先など"
    int boardMode = 16;                   // the calling board's working mode
    bool wholePointKomi = false;          // the integer-komi setting
    int recordEntries = 0;                // entries of the edited game's main record
    std::vector<PLAYER_CHOICE> players;   // every member, for both player lists
    std::u16string statusText;            // 1022: the result of the game
    std::u16string alert;                 // 1024
};

// What the window shows.
struct GAME_SETTINGS_VIEW {
    std::u16string placeLabel;            // 1180: "メール件名：" or "対局場所："
    int kindButton = IDC_GS_PLAY;
    bool subjectEnabled = false;
    bool handicapListEnabled = false;
    bool komiListEnabled = true;
    int handicapRow = -1;
    std::u16string handicapText;          // "自由%d子" when the stored count is not in the list
    int komiRow = -1;
    int blackLevelRow = -1;
    int whiteLevelRow = -1;
    int blackRow = -1;                    // rows of the player lists
    int whiteRow = -1;
    bool protectEnabled = false;
    bool cloudCheckEnabled = false;
    bool cloudChecked = false;
    bool cloudButtonEnabled = false;
};

bool isExternalEntry(const GAME_ID_INFO& game);
// Only protection may change: an external record, or a protected game whose
// protection was not cleared in this dialog.
bool settingsLocked(const GAME_SETTINGS_DIALOG& d);

// The dialog for a new game: the next number of the group, today, the players
// (looked up by name; a name not found becomes a new member, with message 11805),
// handicap and komi given; the kind from the board's mode.
struct NEW_GAME_REQUEST {
    std::u16string name;
    std::u16string black;
    std::u16string white;
    int handicap = 0;
    float komi = 0;
    bool smallBoard = false;
};
GAME_SETTINGS_DIALOG newGameSettings(const NEW_GAME_REQUEST& request, int nextNumber, MEMBER_TABLE& members,
                                     int boardMode, bool wholePointKomi);
// The dialog for an existing game.
GAME_SETTINGS_DIALOG editedGameSettings(const GAME_ID_INFO& stored, MEMBER_TABLE& members, int boardMode,
                                        bool wholePointKomi, int recordEntries);

GAME_SETTINGS_VIEW gameSettingsView(const GAME_SETTINGS_DIALOG& d);

// --- Controls -----------------------------------------------------------------------
void chooseSmallBoard(GAME_SETTINGS_DIALOG& d, bool on);
void choosePlayer(GAME_SETTINGS_DIALOG& d, bool black, int member);
void chooseLevel(GAME_SETTINGS_DIALOG& d, bool black, int level);
// A member was added or changed from the dialog ("新規対局者...", "修正..."): the player
// lists are made again and the member becomes that side's player.
void takeEditedMember(GAME_SETTINGS_DIALOG& d, MEMBER_TABLE& members, bool black, int member);
// "置碁" with the handicap list's value; "互先など" with the komi list's value.
void chooseHandicapGame(GAME_SETTINGS_DIALOG& d, int handicapValue);
void chooseEvenGame(GAME_SETTINGS_DIALOG& d, int komiValue);
// True when changing the handicap to value first needs the question whether the
// record may be cleared (an edited game with a record).
bool handicapChangeNeedsQuestion(const GAME_SETTINGS_DIALOG& d, int value);
// A handicap list choice; ignored for a locked entry.
void chooseHandicap(GAME_SETTINGS_DIALOG& d, int value);
// The handicap row to show again after the question was answered No.
int previousHandicapRow(const GAME_SETTINGS_DIALOG& d);
void chooseKomi(GAME_SETTINGS_DIALOG& d, int value);
void chooseKind(GAME_SETTINGS_DIALOG& d, int button);
void chooseProtected(GAME_SETTINGS_DIALOG& d, bool on);
// "クラウドを利用": true when the cloud settings dialog is to open at once (no file chosen yet).
bool chooseCloudUse(GAME_SETTINGS_DIALOG& d, bool on);
// After the cloud settings dialog: a chosen file turns the cloud on, none turns it off.
void cloudEntryChosen(GAME_SETTINGS_DIALOG& d);
// The file chosen in this dialog only (released when the dialog is cancelled), or 0.
int32_t cloudEntryOfDialogOnly(const GAME_SETTINGS_DIALOG& d);
// After every command: the alert line goes unless the entry is locked.
void afterSettingsCommand(GAME_SETTINGS_DIALOG& d);

// --- Confirming ---------------------------------------------------------------------
// Takes the typed name (trimmed, at most 200 characters) and subject; on a failed
// check the alert line holds its message and false is returned.
bool confirmGameSettings(GAME_SETTINGS_DIALOG& d, MEMBER_TABLE& members, std::u16string name,
                         const std::u16string& subject);

// What an edit changed in the stored entry.
struct GAME_SETTINGS_CHANGES {
    bool any = false;
    bool renamed = false;
    bool handicap = false;
    bool boardSize = false;
    bool cloudOn = false;
};
// Copies what the user changed into the stored entry (only protection for a
// locked entry).
GAME_SETTINGS_CHANGES applyEditedSettings(const GAME_SETTINGS_DIALOG& d, GAME_ID_INFO& entry);

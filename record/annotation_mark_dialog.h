// What the mark dialog proposes and accepts. The dialog only shows this state and
// feeds the user's choices into these functions; the state lasts while the program
// runs and is shared by all boards, so a new letter mark proposes the next letter.
#pragma once

#include <string>
#include <string_view>

// The 27 entries of the two letter lists; index 0 is the blank "nothing chosen".
inline constexpr std::u16string_view kCapitalLetterList = u" ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u16string_view kSmallLetterList = u" abcdefghijklmnopqrstuvwxyz";

struct MARK_DIALOG_STATE {
    int lastType = 0;      // 0 none, 1-4 shapes, 5 capital, 6 small, 20/21 sign label
    int capitalIndex = 0;  // 0-26 into kCapitalLetterList, 0 = none chosen
    int smallIndex = 0;    // 0-26 into kSmallLetterList
    char16_t letter = 0;   // the proposed (then chosen) letter, 0 = none
    std::u16string text;   // sign-label text
    std::u16string proposedText;
};

// The answer of the dialog: type 0 means cancelled.
struct MARK_CHOICE {
    int type = 0;
    char16_t letter = 0;
    std::u16string text;
    bool textChanged = false;
};

// The program-wide state.
MARK_DIALOG_STATE& markDialogState();

// Fills the proposal before the dialog opens. currentType 0 asks for a new mark;
// otherwise letter and text are those of the mark being changed.
void proposeMark(MARK_DIALOG_STATE& state, int currentType, char16_t letter, std::u16string_view text);

// The letter lists are usable only while a letter type is chosen.
bool markLettersEnabled(const MARK_DIALOG_STATE& state);
// Index in a letter list of the entry to select, or 0.
int proposedListIndex(const MARK_DIALOG_STATE& state);

// User events.
void chooseMarkShape(MARK_DIALOG_STATE& state, int type);  // 1-4
void chooseLetterMarks(MARK_DIALOG_STATE& state);
void chooseCapitalLetter(MARK_DIALOG_STATE& state, int index);
void chooseSmallLetter(MARK_DIALOG_STATE& state, int index);
void chooseSmallCharacters(MARK_DIALOG_STATE& state, bool small);

// OK: false keeps the dialog open (no type, a letter type without a letter, a
// sign label without text); otherwise fills the choice.
bool acceptMarkDialog(MARK_DIALOG_STATE& state, MARK_CHOICE& choice);

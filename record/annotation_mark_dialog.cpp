/*
 * Holds the choices behind the mark dialog, apart from any window code. proposeMark sets the
 * starting state, the choose functions change it as the user picks, and acceptMarkDialog checks it
 * and fills the result. One static state can serve successive dialogs, which is how a new letter
 * mark continues from the last one. Types 5 and 6 are capital and small letters, 20 and 21 text
 * labels, and 0 means nothing chosen.
 */
#include "record/annotation_mark_dialog.h"

namespace {

// Index 0 means no letter chosen, so letters run from 1 to 26.
constexpr int kLastLetterIndex = 26;

bool isSignLabelType(int type)
{
    return type == 20 || type == 21;
}

}  // namespace

MARK_DIALOG_STATE& markDialogState()
{
    static MARK_DIALOG_STATE state;
    return state;
}

void proposeMark(MARK_DIALOG_STATE& state, int currentType, char16_t letter, std::u16string_view text)
{
    state.text.clear();
    state.proposedText.clear();
    if (currentType != 0) {
        state.lastType = currentType;
        // Opening on an existing mark restarts both sequences: the next proposal for an empty
        // point begins at index 1.
        state.capitalIndex = 0;
        state.smallIndex = 0;
        state.letter = letter;
        if (isSignLabelType(currentType)) state.text = state.proposedText = std::u16string(text);
        return;
    }
    state.letter = 0;
    if (state.lastType == 5) {
        // After index 2 the next proposal is 3; at 26 it stays 26 instead of wrapping.
        if (state.capitalIndex < kLastLetterIndex) ++state.capitalIndex;
        state.letter = kCapitalLetterList[static_cast<size_t>(state.capitalIndex)];
        state.smallIndex = 0;
    } else if (state.lastType == 6) {
        if (state.smallIndex < kLastLetterIndex) ++state.smallIndex;
        state.letter = kSmallLetterList[static_cast<size_t>(state.smallIndex)];
        state.capitalIndex = 0;
    } else if (!isSignLabelType(state.lastType)) {
        // Only letters and text labels carry over to the next mark; another shape has to be chosen
        // anew.
        state.lastType = 0;
        state.capitalIndex = 0;
        state.smallIndex = 0;
    }
}

bool markLettersEnabled(const MARK_DIALOG_STATE& state)
{
    return state.lastType == 5 || state.lastType == 6;
}

int proposedListIndex(const MARK_DIALOG_STATE& state)
{
    // Without a letter the first list entry is proposed, as it is for a letter the list lacks.
    if (state.letter == 0 || state.letter == u' ') return 0;
    const std::u16string_view list = state.lastType == 6 ? kSmallLetterList : kCapitalLetterList;
    const size_t at = list.find(state.letter);
    return at == std::u16string_view::npos ? 0 : static_cast<int>(at);
}

void chooseMarkShape(MARK_DIALOG_STATE& state, int type)
{
    state.lastType = type;
}

void chooseLetterMarks(MARK_DIALOG_STATE& state)
{
    // The index is kept, so while it is 0 acceptMarkDialog still refuses until a letter is picked.
    state.lastType = 5;
}

void chooseCapitalLetter(MARK_DIALOG_STATE& state, int index)
{
    if (index < 1 || index > kLastLetterIndex) return;
    state.lastType = 5;
    state.capitalIndex = index;
    state.smallIndex = 0;
}

void chooseSmallLetter(MARK_DIALOG_STATE& state, int index)
{
    if (index < 1 || index > kLastLetterIndex) return;
    state.lastType = 6;
    state.smallIndex = index;
    state.capitalIndex = 0;
}

void chooseSmallCharacters(MARK_DIALOG_STATE& state, bool small)
{
    state.lastType = small ? 21 : 20;
}

bool acceptMarkDialog(MARK_DIALOG_STATE& state, MARK_CHOICE& choice)
{
    const int type = state.lastType;
    if (type == 0) return false;
    if (type == 5 && state.capitalIndex == 0) return false;
    if (type == 6 && state.smallIndex == 0) return false;
    if (isSignLabelType(type) && state.text.empty()) return false;
    // Written only after every check has passed, so a refused dialog leaves the caller's choice
    // untouched.
    choice = MARK_CHOICE{};
    choice.type = type;
    if (type == 5) state.letter = kCapitalLetterList[static_cast<size_t>(state.capitalIndex)];
    if (type == 6) state.letter = kSmallLetterList[static_cast<size_t>(state.smallIndex)];
    choice.letter = type == 5 || type == 6 ? state.letter : 0;
    if (isSignLabelType(type)) {
        choice.text = state.text;
        // An existing label accepted as it was gives false; a new one gives true, since its
        // proposed text was empty.
        choice.textChanged = state.text != state.proposedText;
    }
    return true;
}

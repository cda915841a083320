/*
 * Works out whether a command is enabled, checked and shown from a COMMAND_FACTS snapshot, without
 * changing anything. commandState wraps the facts in Terms, which names the conditions many rules
 * share, and stateOf picks the rule by command id. Rules overwrite just the fields they care
 * about, so the rest keep the defaults enabled, unchecked and shown. effectiveCommandState is the
 * step that also asks the registry, and it can only take enabling away. The surface matters where
 * a bar button and the menu item differ.
 */
#include "shell/command_rules.h"

#include "resources/resource.h"
#include "shell/modes.h"

#include <algorithm>
#include <array>

namespace {

// A command can have a rule below without being listed here, such as IDM_OPEN_SHARED_FILE;
// isMaintainedCommand answers false for it.
constexpr std::array kMaintained = {
    IDM_OPEN_FILE,          IDM_DROP_RECEIVE,     IDM_PASTE_RECORD,        IDM_OPEN_AUTOSAVED,
    IDM_NEW_GAME,           IDM_SAVE_STATE,       IDM_SAVE_SGF,            IDM_PRINT,
    IDM_CLEAR_RECORD,       IDM_REVERT_GAME,      IDM_ANIMATION_PLAY,      IDM_ANIMATION_STOP,
    IDM_EDIT_GAME_INFO,     IDM_TAKE_BACK,        IDM_PASS,                IDM_SHOW_START,
    IDM_BRANCH_FIRST,       IDM_BACK_ACROSS_BRANCHES, IDM_BACK,            IDM_FORWARD,
    IDM_FORWARD_INTO_BRANCH, IDM_BRANCH_LAST,     IDM_TERRITORY,           IDM_SHOW_END,
    IDM_EDIT_COMMENT,       IDM_NEW_BRANCH,       IDM_BRANCH_AFTER_LAST,   IDM_COPY_TO_BRANCH,
    IDM_DELETE_BRANCH,      IDM_CORRECT_RECORD,   IDM_MAIL_RECEIVE,        IDM_MAIL_SEND,
    IDM_MAIL_REFERENCE,     IDM_MAIL_SEND_FILE,   IDM_CLOUD_WRITE,         IDM_OPEN_CLOUD_FILE,
    IDM_MODE_MAIL,          IDM_MODE_PLAY,        IDM_MODE_VIEW,           IDM_FINISHED_GROUP,
    IDM_MOVE_TO_FINISHED,   IDM_MOVE_NUMBERS,     IDM_BRANCH_NUMBERS_FROM_ONE, IDM_REVIEW_WINDOW,
    IDM_GAME_LIST,          IDM_FUNCTION_SETTINGS, IDM_REGISTER_SGF,       IDM_SEARCH,
};

// Keeps a reference, so the facts must outlive it. busy covers territory counting and animation;
// locked adds a shown go book entry, so a rule using busy still allows its command during one.
struct Terms {
    const COMMAND_FACTS& f;
    bool busy() const { return f.territoryOn || f.animationRunning; }
    bool locked() const { return busy() || f.goBookEntryShown; }
    bool editable() const { return f.gameShown && !f.gameProtected; }
    // numberOffset counts too, so a record with no moves of its own passes when the offset is
    // above 0.
    bool hasMoves() const { return f.gameShown && (f.moveCount + f.numberOffset > 0 || f.viewMove > 0); }
    // A viewMove of -1 stands for the end of the record, whatever its length; 0 is the start.
    bool atEnd() const { return f.viewMove == -1 || f.viewMove == f.moveCount; }
    bool inVariation() const { return f.pathDepth > 0; }
    int shownNumber() const { return f.viewMove == -1 ? f.moveCount : f.viewMove; }
    // A move to send: more than one, or the first without fixed handicap stones before it.
    bool mailMovesToSend() const
    {
        return f.moveCount > 1 || (f.moveCount == 1 && f.handicapCount < 2) || f.nonStandardHandicap;
    }
    bool mailFileToSend() const
    {
        // Stricter than mailMovesToSend: a single move is not enough here, even without handicap
        // stones, unless the handicap is non-standard.
        return !locked() && (f.moveCount > 1 || f.nonStandardHandicap) && f.gameShown && f.mode == kModeMailGo;
    }
};

// A running animation skips the position tests but not the variation test at the end. Otherwise
// the record needs two or more moves and viewMove must be -1 or at least 2. In a variation
// starting at 31, move 31 passes and move 30 is refused; from there backAcrossEnabled takes over.
// A viewMove of -1 is not held back by the variation test.
bool backEnabled(const Terms& t)
{
    const COMMAND_FACTS& f = t.f;
    const bool possible = f.animationRunning || (!f.territoryOn && f.moveCount > 1 && t.hasMoves() &&
                                                 (f.viewMove == -1 || f.viewMove >= 2));
    if (!possible) return false;
    // Inside a variation the way back stops at its first move.
    return !(t.inVariation() && f.viewMove > 0 && f.viewMove < f.shownFirstNumber);
}

bool backAcrossEnabled(const Terms& t)
{
    const COMMAND_FACTS& f = t.f;
    // Last move that still counts as lying before the variation: 30 for one starting at 31. For a
    // reference sequence its own first number is included, so 31.
    const int limit = f.shownIsReference ? f.shownFirstNumber : f.shownFirstNumber - 1;
    return !f.territoryOn && t.inVariation() && f.viewMove >= 2 && f.viewMove <= limit;
}

COMMAND_STATE stateOf(int command, CommandSource surface, const Terms& t)
{
    const COMMAND_FACTS& f = t.f;
    // Both bars share one set of rules; only the menu differs.
    const bool bar = surface != CommandSource::Menu;
    COMMAND_STATE s;
    switch (command) {
    case IDM_OPEN_FILE: case IDM_OPEN_AUTOSAVED: case IDM_DROP_RECEIVE: case IDM_OPEN_SHARED_FILE:
    case IDM_OPEN_HANDED_FILE: case IDM_GAME_LIST:
        s.enabled = !t.locked();
        break;
    case IDM_NEW_GAME:
        // From a bar, only the main board may start a new game; the menu item has no such limit.
        s.enabled = !t.locked() && (!bar || f.mainBoard);
        break;
    case IDM_PASTE_RECORD:
        s.enabled = !t.locked() && f.mode == kModeViewing;
        break;
    case IDM_SAVE_STATE:
        s.enabled = !f.territoryOn;
        break;
    case IDM_SAVE_SGF:
        s.enabled = !f.goBookEntryShown;
        break;
    case IDM_PRINT:
        s.enabled = !t.locked() && f.hasGameNumber && f.mainRecordHasEntry;
        break;
    case IDM_CLEAR_RECORD:
        s.enabled = !t.locked() && t.editable() && (!bar || f.moveCount > 0);
        break;
    case IDM_REVERT_GAME:
        s.enabled = !t.locked() && f.modificationCount > 0 && (!bar || f.mainBoard);
        break;
    case IDM_ANIMATION_PLAY:
        s.enabled = !f.territoryOn && !f.goBookEntryShown;
        break;
    case IDM_ANIMATION_STOP:
        s.enabled = f.animationRunning;
        break;
    case IDM_EDIT_GAME_INFO:
        s.enabled = f.gameShown && !t.locked();
        break;
    case IDM_TAKE_BACK:
        s.enabled = !t.locked() && t.atEnd() && f.moveCount > 0 && f.moveCount >= f.undoLimit && t.hasMoves() &&
                    t.editable() && !(f.keepsFirstEntry && f.moveCount <= 1);
        break;
    case IDM_PASS:
        s.enabled = !t.locked() && t.atEnd() && f.moveCount > 0 && t.hasMoves() && t.editable();
        break;
    case IDM_SHOW_START:
        // While a go book entry is shown the bar button still works but the menu item is grayed.
        s.enabled = (bar ? !t.busy() : !t.locked()) && t.hasMoves() && f.moveCount > 0 && f.viewMove != 0;
        break;
    case IDM_BRANCH_FIRST:
        s.enabled = !t.busy() && t.inVariation();
        break;
    case IDM_BACK_ACROSS_BRANCHES:
        s.enabled = backAcrossEnabled(t);
        break;
    case IDM_BACK:
        s.enabled = backEnabled(t);
        break;
    case IDM_FORWARD:
        s.enabled = f.animationRunning ||
                    (!f.territoryOn && t.hasMoves() && f.viewMove >= 0 && f.viewMove < f.moveCount);
        break;
    case IDM_FORWARD_INTO_BRANCH:
        // Variations at the shown move are enough even at the end, where the range test fails.
        s.enabled = !f.territoryOn && ((f.viewMove > 0 && f.viewMove < f.moveCount) || f.variationsAtShownMove);
        break;
    case IDM_BRANCH_LAST:
        // The surfaces differ only at viewMove 0, which the menu accepts; both refuse -1.
        s.enabled = !t.busy() && (bar ? f.viewMove > 0 : f.viewMove >= 0) && t.inVariation();
        break;
    case IDM_SHOW_END:
        s.enabled = !t.busy() && ((f.viewMove > 0 && f.viewMove < f.moveCount) || t.inVariation());
        break;
    case IDM_TERRITORY:
        // Neither busy nor locked is used, as both include territoryOn and would gray the command
        // while counting is on. The first position that qualifies is move 41, and at the end the
        // move count stands in for viewMove.
        s.enabled = !f.animationRunning && !f.goBookEntryShown && t.shownNumber() > 40 &&
                    (!bar || f.mode != kModeSearch);
        s.checked = f.territoryOn;
        break;
    case IDM_EDIT_COMMENT:
        s.enabled = !t.locked() && f.selectedNumber > 0 && t.editable() && t.hasMoves();
        break;
    case IDM_NEW_BRANCH:
        s.enabled = !t.locked() && f.viewMove < f.moveCount && t.editable();
        break;
    case IDM_BRANCH_AFTER_LAST:
        s.enabled = !t.locked() && f.moveCount >= 1 && t.editable();
        break;
    case IDM_COPY_TO_BRANCH:
        // With 10 moves, selections 2 to 9 pass; the first and the last move do not.
        s.enabled = !t.locked() && f.selectedNumber > 1 && f.selectedNumber < f.moveCount && t.editable();
        break;
    case IDM_DELETE_BRANCH:
        s.enabled = !t.locked() && t.inVariation() && t.editable();
        break;
    case IDM_CORRECT_RECORD:
        s.enabled = !t.locked() && t.editable() && (f.mode == kModePlay || f.mode == kModeViewing);
        break;
    case IDM_MAIL_RECEIVE:
        if (!bar) {
            s.enabled = !t.busy() && f.mode == kModeMailGo && f.groupHasMailGame &&
                        (f.clipboardHadText || f.groupUsesCloud);
        } else if (f.mainBoard) {
            // The bar button is hidden outside mail mode, so the mode is left out of its enabled
            // test; the menu item above stays visible and tests it instead.
            s.shown = f.mode == kModeMailGo;
            s.enabled = !t.busy() && (f.clipboardHadText || f.groupUsesCloud);
        } else {
            // On the review board the button opens the record search.
            s.enabled = !t.locked() && f.groupOpen && f.mode != kModeProblems && f.mode != kModeGoBook &&
                        f.mode != kModeSearch;
        }
        break;
    case IDM_MAIL_SEND:
        if (bar) {
            s.shown = f.mode == kModeMailGo;
            s.enabled = !t.locked() && f.gameShown && f.shownGameIsMail && t.mailMovesToSend();
        } else {
            s.enabled = !t.busy() && f.gameShown && f.mode == kModeMailGo && t.mailMovesToSend();
        }
        break;
    case IDM_MAIL_REFERENCE:
        s.enabled = !t.locked() && t.inVariation() && f.gameShown && f.mode == kModeMailGo;
        break;
    case IDM_MAIL_SEND_FILE:
        s.enabled = t.mailFileToSend();
        break;
    case IDM_CLOUD_WRITE:
        s.enabled = t.mailFileToSend() && f.gameHasCloudId;
        break;
    case IDM_OPEN_CLOUD_FILE:
        s.enabled = !t.locked() && f.mode == kModeMailGo;
        break;
    case IDM_MODE_MAIL: case IDM_MODE_PLAY: case IDM_MODE_VIEW: {
        const int mode = modeOfSwitchCommand(command);
        const bool available = mode == kModeMailGo ? f.mailModeAvailable
                               : mode == kModePlay ? f.playModeAvailable
                                                   : f.viewModeAvailable;
        // The menu item stays enabled even when no group offers the mode.
        s.enabled = !bar || available;
        s.checked = f.mode == mode;
        break;
    }
    case IDM_FINISHED_GROUP:
        if (bar) {
            s.shown = !f.goBookEntryShown && f.mode != kModeViewing && f.mode != kModeGoBook;
            s.enabled = !t.locked() && f.finishedCounterpartExists;
        } else {
            // The conditions that hide the bar button gray the menu item instead.
            s.enabled = !f.goBookEntryShown && f.finishedCounterpartExists && f.mode != kModeViewing &&
                        f.mode != kModeGoBook;
        }
        s.checked = isFinishedMode(f.mode);
        break;
    case IDM_MOVE_TO_FINISHED:
        s.enabled = !t.locked() && f.mayMoveToFinished;
        if (bar)
            s.shown = f.mainBoard && (f.mode == kModeMailGo || f.mode == kModePlay) && !f.goBookEntryShown;
        break;
    case IDM_REVIEW_WINDOW:
        s.checked = f.reviewWindowShown;
        break;
    case IDM_FUNCTION_SETTINGS:
        s.enabled = !t.busy();
        break;
    case IDM_REGISTER_SGF:
        s.checked = f.sgfRegistered;
        break;
    case IDM_SEARCH:
        s.enabled = f.mode == kModeViewing;
        break;
    case IDM_MOVE_NUMBERS:
        s.checked = f.showMoveNumbers;
        break;
    case IDM_BRANCH_NUMBERS_FROM_ONE:
        s.checked = f.branchNumbersFromOne;
        break;
    default:
        break;
    }
    return s;
}

}  // namespace

std::span<const int> maintainedCommands()
{
    return kMaintained;
}

bool isMaintainedCommand(int command)
{
    return std::find(kMaintained.begin(), kMaintained.end(), command) != kMaintained.end();
}

COMMAND_STATE commandState(int command, CommandSource surface, const COMMAND_FACTS& facts)
{
    return stateOf(command, surface, Terms{facts});
}

COMMAND_STATE effectiveCommandState(int command, CommandSource surface, const COMMAND_FACTS& facts,
                                    const CommandRegistry& registry)
{
    COMMAND_STATE s = commandState(command, surface, facts);
    // The has test is needed because extraRuleAllows answers true for a command nobody registered.
    // The checked and shown fields stay as the rule gave them.
    if (!registry.has(command) || !registry.extraRuleAllows(command, facts)) s.enabled = false;
    return s;
}

/*
 * Sorts window commands by what has to happen to the animation and the analysis before they run.
 * commandEffect names the exceptions first and leaves the rest to its default, which asks
 * commandReplacesRecord whether the analysis must end too. The functions only answer; acting on
 * the result is up to the caller.
 */
#include "board/board_window_rules.h"

#include "board/igo_board_base.h"
#include "resources/resource.h"

CommandEffect commandEffect(int command)
{
    switch (command) {
    case IDM_BACK:
    case IDM_FORWARD:
    case IDM_SHOW_START:
    case IDM_SHOW_END:
    case IDM_BRANCH_FIRST:
    case IDM_BRANCH_LAST:
    case IDM_BACK_ACROSS_BRANCHES:
    case IDM_FORWARD_INTO_BRANCH:
        return CommandEffect::PauseAnimation;
    case IDM_ANIMATION_PLAY:
    case IDM_ANIMATION_STOP:  // stops by itself
    case IDM_MOVE_NUMBERS:
    case IDM_BRANCH_NUMBERS_FROM_ONE:
    case IDM_ABOUT:
    case IDM_CONTEXT_HELP:
    case IDM_HELP_CONTENTS:
    case IDM_WINDOW_SIZE:
    case IDM_REVIEW_WINDOW:
    case IDM_REVIEW_BAR:
    case IDM_BRING_FORWARD:
    case IDM_TERRITORY:  // starts or ends the analysis itself
    case IDM_TERRITORY_RECOUNT:
    case IDM_TERRITORY_STORE_RESULT:
    case IDM_TERRITORY_DETECTION:
    case IDC_PUT_BLACK:
    case IDC_PUT_WHITE:
    case IDC_SELECT_FALSE_EYES:
    case IDC_RIGHT_OTHER_COLOUR:
    case IDC_ALTERNATE_COLOURS:
    case IDC_TERRITORY_HELP:
        return CommandEffect::None;
    // These end the analysis as well, yet commandReplacesRecord is false for them, so they do not
    // count as opening another game.
    case IDM_TAKE_BACK:
    case IDM_PASS:
    case IDM_CORRECT_RECORD:
        return CommandEffect::StopAll;
    default:
        // A command listed nowhere still stops the animation. A new one that should leave it
        // running needs a case above; one that loads a record belongs in commandReplacesRecord.
        return commandReplacesRecord(command) ? CommandEffect::StopAll : CommandEffect::StopAnimation;
    }
}

bool commandReplacesRecord(int command)
{
    switch (command) {
    case IDM_OPEN_FILE:
    case IDM_OPEN_AUTOSAVED:
    case IDM_PASTE_RECORD:
    case IDM_DROP_RECEIVE:
    case IDM_OPEN_CLOUD_FILE:
    case IDM_OPEN_HANDED_FILE:
    case IDM_OPEN_SHARED_FILE:
    case IDM_NEW_GAME:
    case IDM_CLEAR_RECORD:
    case IDM_REVERT_GAME:
    case IDM_MAIL_RECEIVE:
    case IDM_MODE_MAIL:
    case IDM_MODE_PLAY:
    case IDM_MODE_VIEW:
    case IDM_FINISHED_GROUP:
    case IDM_GAME_LIST:
    case IDM_LOAD_SAMPLES:
    case IDC_GAME_LIST_BOX:
        return true;
    default:
        return false;
    }
}

bool pointCommandsAllowed(const CIgoBoardBase& board)
{
    return !board.gameProtected && !board.territoryShown && !board.freePlacementActive;
}

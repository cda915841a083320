// Commands of the board window: the animation, the territory count and its panel,
// and the board popup's commands on the clicked point.
#include "app/command_modules.h"
#include "board/board_window_rules.h"
#include "board/position_fix.h"
#include "board/ui/board_window.h"
#include "board/ui/igo_board.h"
#include "platform/texts.h"
#include "resources/resource.h"

namespace {

constexpr int kCannotMoveText = 16104;
constexpr int kOccupiedText = 16105;
constexpr int kCollidesText = 16106;
constexpr int kPointCommandRefusedText = 16107;
constexpr int kMovedText = 16108;

// The clicked point of the board popup, when its commands may change the record there.
bool popupPoint(CIgoBoard& board, int& x, int& y)
{
    CBoardWindow& view = *board.boardView;
    // While the animation runs, the command only stops it and leaves the record alone; it has to
    // be given again to take effect.
    if (view.animation.running()) {
        view.animation.stopAnimation();
        return false;
    }
    if (!pointCommandsAllowed(board)) {
        board.setStatusText(0, loadTextCopy(kPointCommandRefusedText));
        return false;
    }
    // x and y are meant for use only when the result is true, so callers return or skip their edit
    // on false.
    return view.popupPointOnBoard(x, y);
}

void fixPositionAtPopup(CIgoBoard& board)
{
    int x = 0;
    int y = 0;
    if (!popupPoint(board, x, y)) return;
    CBoardWindow& view = *board.boardView;
    // The trial replay of a refused fix must not flash its own rule message.
    view.muteRuleMessages = true;
    const PositionFixResult result = fixPosition(board, x, y, nullptr);
    // Unmuted before the result is handled, so that rule messages work again whatever the outcome.
    view.muteRuleMessages = false;
    switch (result) {
    // Only a successful move renews the game texts; the refusals just explain themselves in the
    // status line.
    case PositionFixResult::Moved:
        board.showGameTexts();
        board.setStatusText(0, loadTextCopy(kMovedText));
        break;
    case PositionFixResult::NotMovable: board.setStatusText(0, loadTextCopy(kCannotMoveText)); break;
    case PositionFixResult::Occupied: board.setStatusText(0, loadTextCopy(kOccupiedText)); break;
    case PositionFixResult::Collides: board.setStatusText(0, loadTextCopy(kCollidesText)); break;
    }
}

void registerAnimation(CIgoBoard& board)
{
    board.commands.add(IDM_ANIMATION_PLAY, [&board](const COMMAND_CALL&) {
        board.boardView->syncRenderOptions();
        board.boardView->animation.startAnimation(board.shell.settings.replaySpeed);
        board.boardView->syncRenderOptions();
    });
    board.commands.add(IDM_ANIMATION_STOP, [&board](const COMMAND_CALL&) { board.stopAnimation(); });
}

void registerTerritory(CIgoBoard& board)
{
    // One command switches both ways: it ends the analysis when the territory is shown and starts
    // it otherwise. The board is redrawn in both cases.
    board.commands.add(IDM_TERRITORY, [&board](const COMMAND_CALL&) {
        if (board.territoryShown) board.endAnalysis(true);
        else board.startAnalysis();
        board.refreshBoard();
    });
    // Ignored while no territory is shown, as are the detection and panel commands below.
    board.commands.add(IDM_TERRITORY_RECOUNT, [&board](const COMMAND_CALL&) {
        if (board.territoryShown) board.countTerritory();
    });
    board.commands.add(IDM_TERRITORY_DETECTION, [&board](const COMMAND_CALL&) {
        if (board.territoryShown) board.toggleDetection();
    });
    board.commands.add(IDM_TERRITORY_STORE_RESULT, [&board](const COMMAND_CALL&) { board.storeResult(); });
    // The panel's commands share one handler. command is captured by value because the loop
    // variable is gone by the time a handler runs.
    for (int command : {IDC_PUT_BLACK, IDC_PUT_WHITE, IDC_SELECT_FALSE_EYES, IDC_RIGHT_OTHER_COLOUR,
                        IDC_ALTERNATE_COLOURS})
        board.commands.add(command, [&board, command](const COMMAND_CALL&) {
            if (board.territoryShown) board.territoryPanelCommand(command);
        });
}

void registerPointCommands(CIgoBoard& board)
{
    board.commands.add(IDM_PLACE_STONE, [&board](const COMMAND_CALL&) {
        int x = 0;
        int y = 0;
        if (!popupPoint(board, x, y)) return;
        // The popup state is cleared before the move is played, so playMove() already runs without
        // it.
        board.popupKind = POPUP_NONE;
        board.playMove(x, y);
    });
    board.commands.add(IDM_FIX_POSITION, [&board](const COMMAND_CALL&) { fixPositionAtPopup(board); });
    // Both colours share one handler, and the captured command id decides which setup stone is
    // placed.
    for (int command : {IDM_SETUP_BLACK, IDM_SETUP_WHITE})
        board.commands.add(command, [&board, command](const COMMAND_CALL&) {
            int x = 0;
            int y = 0;
            if (popupPoint(board, x, y))
                board.placeSetupStone(command == IDM_SETUP_BLACK ? KIFU_SETUP_BLACK : KIFU_SETUP_WHITE, x, y);
        });
    board.commands.add(IDM_REMOVE_SETUP, [&board](const COMMAND_CALL&) {
        int x = 0;
        int y = 0;
        if (popupPoint(board, x, y)) board.removeSetupStone(x, y);
    });
}

}  // namespace

// The handlers hold a reference to board, so they must not outlive it. Without a window nothing is
// registered, since the animation and point handlers use boardView without checking it.
void registerBoardWindowCommands(CIgoBoard& board)
{
    if (!board.boardView) return;
    registerAnimation(board);
    registerTerritory(board);
    registerPointCommands(board);
}

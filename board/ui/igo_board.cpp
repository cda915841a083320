/*
 * Joins one board to its windows: it creates the frame dialog with two bars and the board view,
 * runs commands, and keeps menus, buttons, game list and titles in step with the state. doCommand
 * checks a command's rule, runs its handler and then refreshes the states; popup choices, posted
 * commands and the frame's controls go to the host window as WM_COMMAND. Layout computes all
 * rectangles in one pass and hands them to the bars and the view. Construction makes no windows;
 * createWindows must follow, and many methods skip parts that do not exist yet.
 */
#include "board/ui/igo_board.h"

#include "app/app_state.h"
#include "app/button_box.h"
#include "board/ui/board_window.h"
#include "platform/platform.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/frame_layout.h"
#include "shell/command_facts_of.h"
#include "shell/game_list_rows.h"
#include "shell/modes.h"
#include "shell/window_texts.h"

#include <commctrl.h>

// The board is still being constructed when this runs, because shell is one of its members, so
// nothing here may call into it.
CWindowShell::CWindowShell(CIgoBoard& window, SETTINGS_INFO& settingsIn)
    : CBoardShell(window, settingsIn), window_(window)
{
}

void CWindowShell::stopBoardActivity()
{
    window_.stopAnimation();
    if (window_.territoryShown) window_.endAnalysis(true);
    // Cleared so that a later command does not act on a popup of the game being left.
    window_.popupKind = POPUP_NONE;
}

void CWindowShell::gameOpened()
{
    window_.refreshGameList();
    window_.showGameTexts();
    window_.listElapsedTimes = window_.shell.settings.showElapsedTimes != 0;
    window_.refreshMoveList();
    window_.refreshBoard();
    // Last, so the states are worked out from the game and record now open.
    window_.updateCommandStates();
}

CIgoBoard::CIgoBoard(HWND host, bool mainBoard, SETTINGS_INFO& settings) : shell(*this, settings), host_(host)
{
    isMainBoard = mainBoard;
    createMainRecord();
}

CIgoBoard::~CIgoBoard()
{
    // The bars are released while the frame they were created in still exists.
    mainBar_.reset();
    recordBar_.reset();
    if (popups_) DestroyMenu(popups_);
    // The frame still points to this board, and messages sent during its destruction reach
    // frameMessage. boardView is a member and is destroyed only after this body, so it can still
    // answer them.
    if (frame_) DestroyWindow(frame_);
}

bool CIgoBoard::createWindows(HINSTANCE resources)
{
    resources_ = resources;
    // The board travels as the init parameter; frameProc stores it in the window at WM_INITDIALOG.
    frame_ = CreateDialogParamW(resources, MAKEINTRESOURCEW(IDD_BOARD_FRAME), host_, frameProc,
                                reinterpret_cast<LPARAM>(this));
    if (!frame_) return false;
    ShowWindow(frame_, SW_SHOW);
    boardView = std::make_unique<CBoardWindow>(*this);
    boardView->create(frame_, resources);

    mainBar_ = std::make_unique<CMainBottons>(*this, isMainBoard ? IDD_MAIN_BAR : IDD_REVIEW_BAR);
    recordBar_ = std::make_unique<CSubButtons>(*this);
    // Only the default margin is taken from this input. The bars start at provisional places, and
    // layout moves them once their sizes are known.
    const FRAME_LAYOUT_INPUT probe = {};
    mainBar_->create(resources, frame_, probe.margin, probe.margin);
    recordBar_->create(resources, frame_, probe.margin + mainBar_->width() + kBarGap, probe.margin);
    loadButtonTables();
    layout(0);
    return true;
}

// --- Commands ------------------------------------------------------------------------

CommandSource CIgoBoard::sourceOf(HWND sender) const
{
    // A message that names no control counts as the menu, and so does a control outside both bars.
    if (!sender) return CommandSource::Menu;
    if (mainBar_ && GetParent(sender) == mainBar_->window()) return CommandSource::MainBar;
    if (recordBar_ && GetParent(sender) == recordBar_->window()) return CommandSource::RecordBar;
    return CommandSource::Menu;
}

// True means that the id has a handler, not that it ran: a disabled command returns true as well.
bool CIgoBoard::doCommand(HWND sender, WPARAM full)
{
    COMMAND_CALL call;
    // For full = 0x00019C41 the command is 0x9C41 = 40001 and the notification code is 1.
    call.command = LOWORD(full);
    call.notifyCode = HIWORD(full);
    call.sender = reinterpret_cast<WindowRef>(sender);
    call.source = sourceOf(sender);
    // Done before the handler check, so even an unknown id clears the last board message.
    setStatusText(0, u"");
    if (!commands.has(call.command)) return false;
    // Comes before the state is asked, because stopping the animation changes animationRunning,
    // one of the facts the rules get.
    beforeCommand(call.command);
    // A posted command or a key is refused while its rule says disabled, as a
    // click on a grayed item would be.
    if (stateOf(call.command, call.source).enabled) {
        // Commands can nest, since a message box in a handler dispatches messages. When an inner
        // command returns, the depth falls from 2 to 1 and the board stays alive for the outer
        // one.
        ++commandDepth_;
        commands.run(call);
        --commandDepth_;
    }
    // The window was closed inside the command (from a message box's loop): the
    // board goes now that nothing of the command is left on the stack.
    if (destroyWhenIdle_ && commandDepth_ == 0) {
        // No member may be touched after this, and the caller must not use the board again on the
        // strength of the true result.
        delete this;
        return true;
    }
    // An outer command is still running; its doCommand deletes the board, so refreshing the states
    // would be wasted.
    if (destroyWhenIdle_) return true;
    updateCommandStates();
    // Reset only now, because the handler may need to know which popup it came from.
    popupKind = POPUP_NONE;
    return true;
}

// The board must come from new. The caller has to drop its pointer in either case, as it is not
// told whether the deletion was put off.
void CIgoBoard::destroyBoard(CIgoBoard* board)
{
    if (!board) return;
    if (board->commandDepth_ > 0) board->destroyWhenIdle_ = true;
    else delete board;
}

void CIgoBoard::postCommand(int command)
{
    // Posting returns at once, so the command runs after the current message; lParam 0 means that
    // no control sent it.
    PostMessageW(host_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

COMMAND_STATE CIgoBoard::stateOf(int command, CommandSource surface) const
{
    return effectiveCommandState(command, surface, commandFacts(), commands);
}

// Gathered afresh on every call. Code that needs many states takes the facts once and passes them
// on, as updateCommandStates does, while stateOf collects them for a single command.
COMMAND_FACTS CIgoBoard::commandFacts() const
{
    COMMAND_FACTS f = boardCommandFacts(*this);
    // Reading a game entry may load its list page; nothing the states show changes.
    CBoardShell& s = const_cast<CWindowShell&>(shell);
    fillShellCommandFacts(s, f);
    f.animationRunning = isAnimationRunning();
    f.clipboardHadText = app().clipboardHadText;
    // A review board always reports false here, even while its window is visible.
    f.reviewWindowShown = isMainBoard && reviewWindowShown();
    return f;
}

void CIgoBoard::applyMenuStates()
{
    HMENU menu = GetMenu(host_);
    if (!menu) return;
    const COMMAND_FACTS facts = commandFacts();
    // Every item of the menu bar: maintained commands by their rule, the others
    // by whether anybody handles them.
    std::vector<HMENU> pending = {menu};
    // Submenus wait on a stack instead of being visited by recursion; the order does not matter,
    // as items are set by command id.
    while (!pending.empty()) {
        HMENU popup = pending.back();
        pending.pop_back();
        const int count = GetMenuItemCount(popup);
        for (int i = 0; i < count; ++i) {
            if (HMENU sub = GetSubMenu(popup, i)) {
                pending.push_back(sub);
                continue;
            }
            const int command = static_cast<int>(GetMenuItemID(popup, i));
            // Separators have id 0 and a failed query gives -1; neither is a command.
            if (command <= 0) continue;
            COMMAND_STATE state = effectiveCommandState(command, CommandSource::Menu, facts, commands);
            if (command == IDM_ABOUT || command == IDM_EXIT) state.enabled = true;  // the main window's own
            const auto known = appliedMenuStates_.find(command);
            // Only changed states reach the menu. The map holds what was last set here, so code
            // that enables or checks these items elsewhere would leave it out of date.
            if (known != appliedMenuStates_.end() && known->second == state) continue;
            appliedMenuStates_[command] = state;
            // MF_BYCOMMAND searches the submenus too, so the handle of the menu bar is enough.
            EnableMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
            CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
        }
    }
}

void CIgoBoard::updateCommandStates()
{
    if (isMainBoard) applyMenuStates();
    const COMMAND_FACTS facts = commandFacts();
    for (CButtonBox* bar : {static_cast<CButtonBox*>(mainBar_.get()), static_cast<CButtonBox*>(recordBar_.get())}) {
        // Before createWindows has loaded the tables there are no buttons to set.
        if (!bar || bar->loadedTable().empty()) continue;
        const CommandSource surface = bar == mainBar_.get() ? CommandSource::MainBar : CommandSource::RecordBar;
        for (const BUTTON_ENTRY& entry : bar->loadedTable()) {
            if (entry.kind >= kButtonTableEnd) break;
            const int command = commandOf(entry);
            // Commands a bar handles by itself are not put to the rules and keep the default
            // state.
            COMMAND_STATE state = isBarOwnCommand(command) ? COMMAND_STATE{}
                                                           : effectiveCommandState(command, surface, facts, commands);
            // The table has the last word: a button hidden there stays hidden even if its rule
            // would show it.
            if (entry.kind == kButtonHidden) state.shown = false;
            bar->setButtonState(command, state);
            // An image of 0 leaves the button's picture alone; the second argument tells whether
            // the button's mode is the current one.
            if (const int image = modeButtonImage(command, facts.mode == modeOfSwitchCommand(command)))
                bar->setButtonImage(command, image);
        }
        bar->setButtonImage(IDM_MOVE_NUMBERS, showMoveNumbers ? kImageNumbersOn : kImageNumbersOff);
        bar->setButtonImage(IDM_BRANCH_NUMBERS_FROM_ONE,
                            branchNumbersFromOne ? kImageBranchNumbersOn : kImageBranchNumbersOff);
    }
}

// --- Mode, group and game ------------------------------------------------------------------

void CIgoBoard::reportFailedSave()
{
    // Silent unless saveFailed is set, so a switch refused for another reason brings no notice.
    if (shell.saveFailed) showNotice(loadTextCopy(IDS_SAVE_FAILED_STAY), loadTextCopy(kTextAutoSaveTitle));
}

bool CIgoBoard::changeMode(int newMode)
{
    const bool changed = shell.changeMode(newMode);
    if (!changed) reportFailedSave();
    else helpContext.enterMode(shell.mode);
    // Runs after a refused switch too, so the bars show the mode that is really in force.
    loadButtonTables();
    updateCommandStates();
    return changed;
}

// Follows the steps of changeMode but leaves the help context as it is.
bool CIgoBoard::toggleFinished()
{
    const bool changed = shell.toggleFinished();
    if (!changed) reportFailedSave();
    loadButtonTables();
    updateCommandStates();
    return changed;
}

void CIgoBoard::loadButtonTables()
{
    if (!mainBar_ || !recordBar_) return;
    // The mode chooses the table only on the main board; a review board has one fixed table.
    mainBar_->loadTable(isMainBoard ? mainBarTable(shell.mode) : reviewMainBarTable());
    recordBar_->loadTable(recordBarTable(!isMainBoard));
    const int labelId = modeLabelId(shell.mode);
    // A mode without a text resource has label id 0 and takes its label from modeLabelText.
    const std::u16string label = labelId ? loadTextCopy(labelId) : modeLabelText(shell.mode);
    recordBar_->setModeLabel(toWide(label));
}

void CIgoBoard::refreshGameList()
{
    if (!recordBar_ || shell.mode == kModeGoBook) return;
    HWND list = recordBar_->gameList();
    if (!list) return;
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const std::vector<GAME_LIST_ROW> rows = gameListRows(shell.games, shell.mode);
    // Stays -1 when the selection is switched off or the current game is not listed; LB_SETCURSEL
    // with -1 then clears the selection.
    int selected = -1;
    for (const GAME_LIST_ROW& row : rows) {
        const std::wstring text = toWide(row.name);
        const LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // LB_ERR and LB_ERRSPACE are negative; a row that could not be added is left out and the
        // others keep their own numbers.
        if (index < 0) continue;
        SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(index), row.gameNumber);
        if (shell.settings.showGameSelection && row.gameNumber == shell.games.currentGame)
            selected = static_cast<int>(index);
    }
    // The current game is found by its number: two games may share a name.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int CIgoBoard::selectedGameListNumber() const
{
    HWND list = recordBar_ ? recordBar_->gameList() : nullptr;
    // A missing list is treated like a list without a selection, and both end in -1.
    const LRESULT index = list ? SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (index == LB_ERR) return -1;
    return static_cast<int>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void CIgoBoard::showGameTexts()
{
    // Without an open game the title is built from an empty name and field 1 is cleared.
    const GAME_ID_INFO* game = shell.currentGame();
    const std::u16string product = loadTextCopy(IDS_PRODUCT_NAME);
    if (isMainBoard)
        SetWindowTextW(host_, toWide(windowTitle(game ? game->gameName : std::u16string(), product)).c_str());
    setStatusText(1, game ? gameStatusText(*game, shell.members) : std::u16string());
}

// --- Status bar -------------------------------------------------------------------------------

void CIgoBoard::setStatusText(int part, const std::u16string& text)
{
    // The status bar belongs to the main board, so texts from a review board are dropped here and
    // callers need not check.
    if (!isMainBoard) return;
    HWND bar = GetDlgItem(app().mainWindow ? app().mainWindow : host_, IDC_STATUS_BAR);
    if (!bar) return;
    const std::wstring wide = toWide(text);
    SendMessageW(bar, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(wide.c_str()));
}

void CIgoBoard::showRuleMessage(const std::u16string& text)
{
    // Muting holds back the status text and the beep as well as the message window.
    if (boardView && boardView->muteRuleMessages) return;
    setStatusText(0, text);
    MessageBeep(MB_ICONEXCLAMATION);
    if (boardView) boardView->showRuleMessage(text);
}

// --- Layout and timer -----------------------------------------------------------------------------

void CIgoBoard::layout(int /*reason*/)
{
    if (!frame_) return;
    RECT client;
    GetClientRect(host_, &client);
    if (isMainBoard && boardView) boardView->checkMinimumSize(host_, workingMode);
    int statusHeight = 0;
    if (HWND bar = isMainBoard ? GetDlgItem(host_, IDC_STATUS_BAR) : nullptr) {
        RECT r;
        GetWindowRect(bar, &r);
        // The bar lies inside the host's client area, so its height is taken off: a client 600
        // high with a bar of 22 leaves 578 for the frame.
        statusHeight = r.bottom - r.top;
    }
    FRAME_LAYOUT_INPUT in;
    in.clientWidth = client.right;
    in.clientHeight = client.bottom - statusHeight;
    in.mainBarWidth = mainBar_ ? mainBar_->width() : 0;
    in.mainBarHeight = mainBar_ ? mainBar_->height() : 0;
    in.recordBarWidth = recordBar_ ? recordBar_->width() : 0;
    in.recordBarHeight = recordBar_ ? recordBar_->height() : 0;
    // Each board keeps the ratio of its own image (a 13x13 review board beside a 19x19 one).
    if (boardView) boardView->imageSize(in.imageWidth, in.imageHeight);
    const FRAME_LAYOUT out = computeFrameLayout(in);
    // The frame fills that area from its corner, so the computed rectangles can be used directly
    // as positions inside the frame.
    MoveWindow(frame_, 0, 0, in.clientWidth, in.clientHeight, TRUE);
    if (mainBar_ && mainBar_->window())
        SetWindowPos(mainBar_->window(), nullptr, out.mainBar.left, out.mainBar.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (recordBar_ && recordBar_->window())
        SetWindowPos(recordBar_->window(), nullptr, out.recordBar.left, out.recordBar.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Stored before place runs, so code that asks for these areas during the placing gets the new
    // ones.
    boardArea_ = out.board;
    sidePanel_ = out.sidePanel;
    if (boardView)
        boardView->place(out.board.left, out.board.top, out.board.width, out.board.height, out.sidePanel.left,
                         out.sidePanel.top, out.sidePanel.width, out.sidePanel.height);
    InvalidateRect(frame_, nullptr, TRUE);
}

void CIgoBoard::timerTick()
{
    if (boardView) boardView->timerTick();
    if (mailTimerTick) mailTimerTick();
}

// --- Popups ------------------------------------------------------------------------------------------

void CIgoBoard::openPopup(int index, POINT at)
{
    // TrackPopupMenu runs its own message loop, in which another request could arrive; it is
    // ignored while a popup is open.
    if (popupOpen_) return;
    stopAnimation();
    if (!popups_) popups_ = LoadMenuW(resources_, MAKEINTRESOURCEW(IDR_POPUP_MENUS));
    HMENU popup = popups_ ? GetSubMenu(popups_, index) : nullptr;
    if (!popup) return;
    popupOpen_ = true;
    HWND owner = app().mainWindow ? app().mainWindow : host_;
    // With TPM_RETURNCMD the chosen id comes back as the result, 0 when the menu was dismissed,
    // and the owner gets no WM_COMMAND from the menu itself.
    const int command = TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                       at.x, at.y, 0, owner, nullptr);
    // Reset before the command is sent, so the command may open a popup of its own.
    popupOpen_ = false;
    // At once, so the command still sees what opened the popup (popupKind and its point).
    if (command > 0) SendMessageW(host_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

bool CIgoBoard::reviewWindowShown() const
{
    return app().reviewWindow && IsWindowVisible(app().reviewWindow);
}

// --- Rendering and input ---------------------------------------------------------------------------------

void CIgoBoard::mouseWheel(int delta)
{
    if (boardView) boardView->mouseWheel(delta);
}

bool CIgoBoard::frameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The board view has the first claim on a message; only what it leaves is looked at here.
    if (boardView && boardView->frameMessage(message, wParam, lParam, result)) return true;
    switch (message) {
    case WM_COMMAND:
        // The frame's own controls speak to the host's dispatcher.
        result = SendMessageW(host_, WM_COMMAND, wParam, lParam);
        return true;
    default:
        return false;
    }
}

INT_PTR CALLBACK CIgoBoard::frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        return TRUE;
    }
    auto* board = reinterpret_cast<CIgoBoard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no board is stored yet, and
    // get the default handling.
    if (!board) return FALSE;
    LRESULT result = 0;
    if (!board->frameMessage(message, wParam, lParam, result)) return FALSE;
    // A dialog procedure's return value only says that the message was handled; the sender's
    // result goes through DWLP_MSGRESULT. Only window is used here, because a forwarded command
    // may have deleted the board.
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

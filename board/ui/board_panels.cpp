// The side panels beside the board (players, territory count, free placement), shown
// one at a time through the board's registry, and the red rule-message strip that
// blinks over the first field of the status bar.
#include "board/ui/board_window.h"

#include "app/app_state.h"
#include "board/ui/igo_board.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

// Ids of format texts: the two names take a string, the turn and prisoner texts a number.
constexpr int kBlackNameText = 16100;
constexpr int kWhiteNameText = 16101;
constexpr int kBlackTurnText = 16102;
constexpr int kWhiteTurnText = 16103;
constexpr int kPrisonersText = 12603;
constexpr UINT_PTR kBlinkTimer = 1;
constexpr UINT kBlinkMs = 500;
// Ten ticks of 500 ms give the strip a life of five seconds.
constexpr int kBlinkTicks = 10;

WindowRef refOf(HWND window)
{
    return reinterpret_cast<WindowRef>(window);
}

}  // namespace

// Shared by the panels. The owner arrives as the lParam of WM_INITDIALOG and is kept in the
// window's user data; messages that come earlier find null and get the default handling. Clicks
// are posted, not sent, so this procedure has returned before the command runs and possibly hides
// the panel.
INT_PTR CALLBACK CBoardWindow::panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        return TRUE;
    }
    auto* self = reinterpret_cast<CBoardWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Other notifications, such as those of edit fields or focus changes, must not turn into
    // commands.
    if (!self || message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    // The panels' buttons are commands of the board window's dispatcher.
    PostMessageW(self->board_.hostWindow(), WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0), 0);
    return TRUE;
}

// The players and territory panels use the same control ids for shared fields, so one call fills
// both, including the hidden one. A panel that lacks the control is skipped.
void CBoardWindow::setPanelText(int control, const std::u16string& text)
{
    const std::wstring wide = toWide(text);
    for (HWND panel : {playersPanel_, territoryPanel_})
        if (panel && GetDlgItem(panel, control))
            SetDlgItemTextW(panel, control, wide.c_str());
}

// The panel to fall back to when the free placement or territory panel closes. Hiding the others
// first keeps the registry to one panel at a time.
void CBoardWindow::showPlayersPanel()
{
    panels.hideShowingWindowAll();
    if (playersPanel_)
        panels.addShowingWindow(refOf(playersPanel_));
}

void CBoardWindow::showPlayersInfo()
{
    GAME_ID_INFO* game = board_.shell.currentGame();
    std::u16string black;
    std::u16string white;
    // Without a game the names stay empty, but the fields are still written, so names of a closed
    // game do not linger.
    if (game) {
        black = memberName(board_.shell.members, game->blackMember);
        white = memberName(board_.shell.members, game->whiteMember);
    }
    setPanelText(IDC_PANEL_BLACK_NAME, formatText(loadTextCopy(kBlackNameText), black.c_str()));
    setPanelText(IDC_PANEL_WHITE_NAME, formatText(loadTextCopy(kWhiteNameText), white.c_str()));
    showTurn(board_.nextMoveNumber());
    showPrisoners(COLOUR_WHITE, board_.prisonersOfWhite);
    showPrisoners(COLOUR_BLACK, board_.prisonersOfBlack);
}

// The colour comes from the real move number and the displayed number from the shifted one. With
// numberOffset -1, next move 2 is White's and shows 1; next move 1 would give 0 and is raised to
// 1.
void CBoardWindow::showTurn(int nextMoveNumber)
{
    const bool black = nextMoveNumber % 2 == 1;
    // With handicap stones White's first move is move 2 and is called 1.
    const int shown = std::max(1, nextMoveNumber + board_.numberOffset);
    setPanelText(IDC_PANEL_TURN, formatText(loadTextCopy(black ? kBlackTurnText : kWhiteTurnText), shown));
}

void CBoardWindow::showPrisoners(int colour, int count)
{
    // Any colour other than black goes to the white field, so callers must pass one of the two
    // stone colours.
    setPanelText(colour == COLOUR_BLACK ? IDC_PANEL_BLACK_PRISONERS : IDC_PANEL_WHITE_PRISONERS,
                 formatText(loadTextCopy(kPrisonersText), count));
}

void CBoardWindow::showFreePlacementBox(bool shown)
{
    if (!shown) {
        showPlayersPanel();
        return;
    }
    panels.hideShowingWindowAll();
    if (freePlacementBox_)
        panels.addShowingWindow(refOf(freePlacementBox_));
    // Needed on this path because the box has just become the visible panel and has to be given
    // its place.
    board_.layout(0);
}

void CBoardWindow::showFreePlacementCount(const std::u16string& text)
{
    if (freePlacementBox_)
        SetDlgItemTextW(freePlacementBox_, IDC_FREE_PLACEMENT_COUNT, toWide(text).c_str());
}

void CBoardWindow::showTerritoryPanel(bool shown)
{
    if (!shown) {
        showPlayersPanel();
        return;
    }
    panels.hideShowingWindowAll();
    if (territoryPanel_) {
        panels.addShowingWindow(refOf(territoryPanel_));
        // The review board has no game of its own to store a result into.
        EnableWindow(GetDlgItem(territoryPanel_, IDM_TERRITORY_STORE_RESULT), board_.isMainBoard);
    }
    // Writes the names, turn and prisoners again, so the panel opens with current values in the
    // fields it shares with the players panel.
    showPlayersInfo();
}

void CBoardWindow::showTerritoryPanelState(const TERRITORY_PANEL& panel)
{
    if (!territoryPanel_)
        return;
    HWND p = territoryPanel_;
    SetDlgItemTextW(p, IDC_TERRITORY_WHITE, toWide(panel.whiteScore).c_str());
    SetDlgItemTextW(p, IDC_TERRITORY_BLACK, toWide(panel.blackScore).c_str());
    SetDlgItemTextW(p, IDC_TERRITORY_BOARD_RESULT, toWide(panel.boardResult).c_str());
    SetDlgItemTextW(p, IDC_TERRITORY_KOMI_RESULT, toWide(panel.komiResult).c_str());
    // An empty caption means no change: the button keeps the text it has.
    if (!panel.detectionButton.empty())
        SetDlgItemTextW(p, IDM_TERRITORY_DETECTION, toWide(panel.detectionButton).c_str());
    // Every click mode other than white stone and false eye selects the black button.
    const int mode = panel.clickMode == kClickWhiteStone  ? IDC_PUT_WHITE
                     : panel.clickMode == kClickFalseEye ? IDC_SELECT_FALSE_EYES
                                                         : IDC_PUT_BLACK;
    // Clears all buttons with ids from the first to the last given before checking one, so the
    // three mode ids must lie in that range and no unrelated button may be put there.
    CheckRadioButton(p, IDC_PUT_BLACK, IDC_SELECT_FALSE_EYES, mode);
    CheckDlgButton(p, IDC_RIGHT_OTHER_COLOUR, panel.rightButtonOtherColour ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(p, IDC_ALTERNATE_COLOURS, panel.alternateColours ? BST_CHECKED : BST_UNCHECKED);
}

// --- Rule message strip (dialog 260) ---------------------------------------------------------

void CBoardWindow::showRuleMessage(const std::u16string& text)
{
    HWND main = app().mainWindow;
    HWND statusBar = main ? GetDlgItem(main, IDC_STATUS_BAR) : nullptr;
    if (!statusBar)
        return;
    // Longer texts are cut to 511 characters before they are stored for painting.
    ruleText_ = text.size() > 511 ? text.substr(0, 511) : text;
    // One strip serves all messages: while it exists, a new message replaces the text and the
    // window is used again.
    if (!ruleMessage_) {
        // A child of the status bar: it moves with it and never floats over other windows.
        ruleMessage_ = CreateDialogParamW(resources_, MAKEINTRESOURCEW(IDD_RULE_MESSAGE), statusBar, ruleMessageProc,
                                          reinterpret_cast<LPARAM>(this));
        if (!ruleMessage_)
            return;
        ruleTicks_ = 0;
        SetTimer(ruleMessage_, kBlinkTimer, kBlinkMs, nullptr);
    }
    placeRuleMessage();
    // Shows the strip without activating it, so the keyboard focus stays where it was. It also
    // brings back a strip that the blinking has just hidden.
    ShowWindow(ruleMessage_, SW_SHOWNA);
    InvalidateRect(ruleMessage_, nullptr, TRUE);
    // Paints at once instead of waiting until the message queue is empty.
    UpdateWindow(ruleMessage_);
}

// The status bar returns the rectangle of its first field in its own client coordinates. The strip
// is its child, so these can be used without conversion.
void CBoardWindow::placeRuleMessage()
{
    if (!ruleMessage_)
        return;
    HWND statusBar = GetParent(ruleMessage_);
    RECT field{};
    SendMessageW(statusBar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&field));
    SetWindowPos(ruleMessage_, HWND_TOP, field.left, field.top, field.right - field.left, field.bottom - field.top,
                 SWP_NOACTIVATE);
}

INT_PTR CALLBACK CBoardWindow::ruleMessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        return TRUE;
    }
    auto* self = reinterpret_cast<CBoardWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return FALSE;
    switch (message) {
    case WM_TIMER:
        if (wParam != kBlinkTimer)
            return FALSE;
        // Shown and hidden by turns for about five seconds, then gone.
        ++self->ruleTicks_;
        // At tick 10 the window goes away; WM_DESTROY then does the clearing up, and self must not
        // expect ruleMessage_ to be set after this call.
        if (self->ruleTicks_ >= kBlinkTicks) {
            DestroyWindow(window);
            return TRUE;
        }
        // Odd ticks hide and even ticks show: hidden at 0.5 s, back at 1 s, and so on up to tick
        // 9.
        ShowWindow(window, self->ruleTicks_ % 2 == 1 ? SW_HIDE : SW_SHOWNA);
        return TRUE;
    case WM_DESTROY:
        KillTimer(window, kBlinkTimer);
        // Forgetting the handle lets the next showRuleMessage create a new strip. This also runs
        // when the status bar is destroyed and takes its child with it.
        if (self->ruleMessage_ == window) {
            self->ruleMessage_ = nullptr;
            self->ruleText_.clear();
        }
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(window, &ps);
        RECT r;
        GetClientRect(window, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        // Created at the first paint and kept for later strips, since ruleFont_ belongs to the
        // board window and not to the dialog.
        if (!self->ruleFont_)
            self->ruleFont_ = CreateFontW(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                          L"MS Shell Dlg");
        HGDIOBJ old = SelectObject(dc, self->ruleFont_);
        SetTextColor(dc, RGB(230, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        r.left += 2;
        r.bottom -= 2;
        const std::wstring text = toWide(self->ruleText_);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, old);
        EndPaint(window, &ps);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

/*
 * Shows a modeless dialog that turns, mirrors and edits a game record, and passes its buttons to
 * CRecordCorrection. The single g_window holds the correction, its board and the dialog handle:
 * opening fills it, endDialog empties it, and the functions the board calls answer from it. After
 * a handled button the controls are enabled anew from what the correction reports. The correction
 * must exist before the dialog is created, because WM_INITDIALOG arrives inside CreateDialogParamW
 * and reads it.
 */
#include "board/ui/correction_dialog.h"

#include "app/app_state.h"
#include "board/record_correction.h"
#include "board/ui/igo_board.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr int kTextHandicapChoices = 10005;

// The correction, board and dialog are set and cleared together; place outlives them, so a
// reopened dialog returns to its last position.
struct CORRECTION_WINDOW {
    std::unique_ptr<CRecordCorrection> correction;
    CIgoBoard* board = nullptr;
    HWND dialog = nullptr;
    std::optional<RECT> place;  // where the user last moved it in this run
};
CORRECTION_WINDOW g_window;

// The item texts of the handicap list, from the choice list of the game settings.
std::wstring handicapText(int value)
{
    const std::u16string all = loadTextCopy(kTextHandicapChoices);
    size_t start = 0;
    // Passes one comma per step, so value counts entries from 0: in "a,b,c" the value 2 passes two
    // commas and starts at "c".
    for (int i = 0; i < value; ++i) {
        const size_t comma = all.find(u',', start);
        // A list with too few entries gets a built text instead, such as 自由7子 for 7.
        if (comma == std::u16string::npos) return L"自由" + std::to_wstring(value) + L"子";
        start = comma + 1;
    }
    // For the last entry find gives npos; the length is then far too large and substr stops at the
    // end of the text.
    return toWide(all.substr(start, all.find(u',', start) - start));
}

// Finds the row by the number stored with it, not by its position; without a match row 0 is
// selected. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not come back as a handicap change.
void selectHandicap(HWND dialog, int value)
{
    const HWND list = GetDlgItem(dialog, IDC_CORR_HANDICAP);
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    int row = 0;
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(SendMessageW(list, CB_GETITEMDATA, i, 0)) == value) row = i;
    SendMessageW(list, CB_SETCURSEL, row, 0);
}

void showState(HWND dialog)
{
    if (!g_window.correction) return;
    const CORRECTION_CONTROLS c = g_window.correction->controls();
    const std::pair<int, bool> states[] = {
        {IDC_CORR_ROTATE_180, c.rotate180},        {IDC_CORR_ROTATE_RIGHT_90, c.rotateRight90},
        {IDC_CORR_MIRROR_TOP_BOTTOM, c.mirrors},   {IDC_CORR_MIRROR_LEFT_RIGHT, c.mirrors},
        {IDC_CORR_HANDICAP, c.handicapList},       {IDC_CORR_DELETE_TWO, c.deleteTwo},
        {IDC_CORR_INSERT_TWO, c.insertTwo},        {IDC_CORR_CANCEL, c.cancel},
    };
    for (const auto& [id, enabled] : states) EnableWindow(GetDlgItem(dialog, id), enabled);
    SetDlgItemTextW(dialog, IDC_CORR_PROMPT, toWide(g_window.correction->prompt()).c_str());
    if (g_window.board) g_window.board->updateCommandStates();
}

void initialise(HWND dialog)
{
    const HWND list = GetDlgItem(dialog, IDC_CORR_HANDICAP);
    for (const int value : kCorrectionHandicapValues) {
        const int row = static_cast<int>(SendMessageW(list, CB_ADDSTRING, 0,
                                                      reinterpret_cast<LPARAM>(handicapText(value).c_str())));
        // The row comes from the insertion itself, so each number stays with its text wherever the
        // list put it.
        SendMessageW(list, CB_SETITEMDATA, row, value);
    }
    selectHandicap(dialog, g_window.correction->handicapSelection());
    showState(dialog);
}

void placeBesideBoard(HWND dialog, CIgoBoard& board)
{
    RECT own{};
    GetWindowRect(dialog, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Only the remembered corner is used; the size stays that of the dialog just created.
    if (g_window.place) {
        MoveWindow(dialog, g_window.place->left, g_window.place->top, width, height, FALSE);
        return;
    }
    RECT frame{};
    GetWindowRect(board.frameWindow(), &frame);
    RECT client{};
    GetClientRect(dialog, &client);
    // Aligned by the client width: a frame from 100 to 900 and a client 200 wide give 100 + 800 -
    // 200 = 700, so the dialog's borders reach past the frame's right edge.
    MoveWindow(dialog, frame.left + (frame.right - frame.left) - client.right, frame.top, width, height, FALSE);
}

// Empties g_window before DestroyWindow, so messages sent during the destruction find no
// correction and do nothing. Also cleans up when the dialog could not be created; its handle is
// then null.
void endDialog()
{
    const HWND dialog = g_window.dialog;
    if (g_window.correction) g_window.correction->close();
    g_window.correction.reset();
    g_window.dialog = nullptr;
    CIgoBoard* board = std::exchange(g_window.board, nullptr);
    if (dialog) DestroyWindow(dialog);
    // Refreshed last, when recordCorrectionOpen already answers false.
    if (board) {
        board->updateCommandStates();
        SetFocus(board->ownerWindow());
    }
}

void command(HWND dialog, int id, int code)
{
    // The caller has checked that a correction is open.
    CRecordCorrection& c = *g_window.correction;
    switch (id) {
    case IDC_CORR_ROTATE_180:
        c.applyMap(CorrectionMap::Rotate180);
        break;
    case IDC_CORR_ROTATE_RIGHT_90:
        c.applyMap(CorrectionMap::RotateRight90);
        break;
    case IDC_CORR_MIRROR_TOP_BOTTOM:
        c.applyMap(CorrectionMap::MirrorTopBottom);
        break;
    case IDC_CORR_MIRROR_LEFT_RIGHT:
        c.applyMap(CorrectionMap::MirrorLeftRight);
        break;
    case IDC_CORR_HANDICAP:
        // A combo box also notifies about focus and dropping down; only a new selection may change
        // the record.
        if (code == CBN_SELCHANGE) {
            const HWND list = GetDlgItem(dialog, IDC_CORR_HANDICAP);
            const int row = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
            const int value = static_cast<int>(SendMessageW(list, CB_GETITEMDATA, row, 0));
            // Refused (a later move on a new handicap point): the list shows the stones there are.
            if (!c.changeHandicap(value)) selectHandicap(dialog, g_window.board->mainRecord->handicapCount);
        }
        break;
    case IDC_CORR_DELETE_TWO:
        c.deleteTwoMoves();
        break;
    case IDC_CORR_INSERT_TWO:
        c.startInsert();
        // Inserting goes on with clicks on the board, so the focus leaves the dialog.
        SetFocus(g_window.board->ownerWindow());
        break;
    case IDC_CORR_CANCEL:
        c.cancel();
        selectHandicap(dialog, c.handicapSelection());
        break;
    case IDCANCEL:
        endDialog();
        // Returns past showState, since endDialog has destroyed both the dialog and the object c
        // refers to.
        return;
    default:
        return;
    }
    showState(dialog);
}

INT_PTR CALLBACK correctionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        initialise(dialog);
        return TRUE;
    case WM_COMMAND:
        if (g_window.correction) command(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_ACTIVATE:
        // The record may have changed while the board was active, so the controls are read anew.
        if (LOWORD(wParam) != WA_INACTIVE) showState(dialog);
        return FALSE;
    case WM_MOVE:
        // A position set while the dialog is hidden does not count as the user's choice.
        if (IsWindowVisible(dialog)) {
            RECT r{};
            GetWindowRect(dialog, &r);
            g_window.place = r;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void openRecordCorrection(CIgoBoard& board)
{
    if (g_window.dialog) {
        // A second request brings the open dialog forward, even when it comes from another board.
        SetForegroundWindow(g_window.dialog);
        return;
    }
    if (!board.mainRecord) return;
    g_window.board = &board;
    g_window.correction = std::make_unique<CRecordCorrection>(board);
    setActiveRecordCorrection(g_window.correction.get());
    const HINSTANCE resources = board.resourceModule() ? board.resourceModule() : GetModuleHandleW(nullptr);
    // g_window.dialog is still null while WM_INITDIALOG runs, so the handlers work with the handle
    // passed to them.
    g_window.dialog = CreateDialogParamW(resources, MAKEINTRESOURCEW(IDD_RECORD_CORRECTION), board.ownerWindow(),
                                         correctionProc, 0);
    if (!g_window.dialog) {
        endDialog();
        return;
    }
    placeBesideBoard(g_window.dialog, board);
    ShowWindow(g_window.dialog, SW_SHOW);
}

void closeRecordCorrection()
{
    if (g_window.correction) endDialog();
}

bool recordCorrectionOpen() { return g_window.correction != nullptr; }

// Only the board being corrected, and only in insert mode, gives its clicks away. The click is
// reported as taken whatever insertStone makes of it.
bool correctionTakesClick(CIgoBoard& board, int x, int y)
{
    if (!g_window.correction || g_window.board != &board || !g_window.correction->insertMode()) return false;
    g_window.correction->insertStone(x, y);
    if (g_window.dialog) showState(g_window.dialog);
    return true;
}

void placeCorrectionGhosts(CIgoBoard& board)
{
    if (g_window.correction && g_window.board == &board) g_window.correction->placeDeletedMoveGhosts();
}

void registerCorrectionCommands(CIgoBoard& board)
{
    if (!board.isMainBoard) return;
    // The handler refers to the board whose own registry holds it.
    board.commands.add(IDM_CORRECT_RECORD, [&board](const COMMAND_CALL&) { openRecordCorrection(board); });
}

/*
 * Prints the current game on a single page. printGame edits a copy of the remembered choices in
 * the options dialog, gets a device context from the printer dialog and passes both to printPage,
 * which plans and draws the page within one print job. Choices confirmed with OK stay in g_memory
 * for the rest of the run, even if the printer dialog is then cancelled. The globals g_printDialog
 * and g_printOutputPath can be replaced to supply another device context or send the output to a
 * file.
 */
#include "app/printing/print_command.h"

#include "app/app_state.h"
#include "app/printing/print_page.h"
#include "board/ui/igo_board.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/utf.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

constexpr int kTextFontFace = 10001;
constexpr int kTextPrintTitle = 17010;
constexpr int kTextPrintFailed = 17011;

// The choices last made in this run; the two scales start from the settings.
struct PRINT_MEMORY {
    // False until the first printGame that finds a game and a record; from then on the settings
    // are no longer consulted for the scales.
    bool used = false;
    PRINT_OPTIONS options;
};
PRINT_MEMORY g_memory;

HDC systemPrintDialog(HWND owner)
{
    PRINTDLGW pd = {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
    const ModalScope scope;
    const BOOL chosen = PrintDlgW(&pd);
    // The dialog's printer data is ours to free, whatever the answer.
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    // PD_RETURNDC makes the dialog create the device context, and printGame has to delete it. Null
    // means that the user cancelled or the dialog failed.
    return chosen ? pd.hDC : nullptr;
}

// Only 1 to 3 are valid, because the dialog uses the value less one as an index into its button
// tables. Anything else, such as 0, becomes 2, the 75 percent button.
int scaleChoice(int stored) { return stored >= 1 && stored <= 3 ? stored : 2; }

int checkedOf(HWND dialog, const int (&ids)[3])
{
    // Turns the button's position in the table into the stored value: the third button gives 3.
    // With no button checked the result is 1.
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(dialog, ids[i]) == BST_CHECKED) return i + 1;
    return 1;
}

// The order matters: entry n - 1 is the button for stored value n, both when the dialog is filled
// and when it is read.
constexpr int kBoardScales[3] = {IDC_PRINT_BOARD_100, IDC_PRINT_BOARD_75, IDC_PRINT_BOARD_50};
constexpr int kNumberScales[3] = {IDC_PRINT_NUMBER_100, IDC_PRINT_NUMBER_75, IDC_PRINT_NUMBER_50};

void enableControls(HWND dialog)
{
    const bool numbers = IsDlgButtonChecked(dialog, IDC_PRINT_NUMBERS) == BST_CHECKED;
    const bool distant = IsDlgButtonChecked(dialog, IDC_PRINT_DISTANT_MOVES) == BST_CHECKED;
    // A number field and its label are usable only while their check box is set; this runs when
    // the dialog opens and after each click on either box.
    EnableWindow(GetDlgItem(dialog, IDC_PRINT_FIRST_NUMBER), numbers);
    EnableWindow(GetDlgItem(dialog, IDC_PRINT_FIRST_LABEL), numbers);
    EnableWindow(GetDlgItem(dialog, IDC_PRINT_DISTANCE), distant);
    EnableWindow(GetDlgItem(dialog, IDC_PRINT_DISTANCE_LABEL), distant);
}

void fillNumbers(HWND combo, std::initializer_list<int> values, int current)
{
    for (const int v : values) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(v).c_str()));
    // The current value is set as text rather than as a selection, since it need not be one of the
    // listed numbers.
    SetWindowTextW(combo, std::to_wstring(current).c_str());
}

int numberIn(HWND dialog, int id, int fallback)
{
    wchar_t text[16] = {};
    GetDlgItemTextW(dialog, id, text, 16);
    wchar_t* end = nullptr;
    const long value = std::wcstol(text, &end, 10);
    // Accepts 1 to 9999. Digits before other characters count, so "12a" gives 12, while an empty
    // field, "0", "-5" or "10000" gives the fallback.
    return end != text && value > 0 && value < 10000 ? static_cast<int>(value) : fallback;
}

INT_PTR CALLBACK optionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the pointer passed by printGame. The options belong to
    // printGame and are written only on OK, so Cancel leaves them unchanged.
    auto* options = reinterpret_cast<PRINT_OPTIONS*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        options = reinterpret_cast<PRINT_OPTIONS*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        CheckRadioButton(dialog, IDC_PRINT_SHOWN, IDC_PRINT_MAIN, options->position == 2 ? IDC_PRINT_MAIN : IDC_PRINT_SHOWN);
        CheckDlgButton(dialog, IDC_PRINT_NUMBERS, options->moveNumbers ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, IDC_PRINT_DISTANT_MOVES, options->listDistantMoves ? BST_CHECKED : BST_UNCHECKED);
        fillNumbers(GetDlgItem(dialog, IDC_PRINT_FIRST_NUMBER), {1, 51, 101, 151, 201, 251}, options->firstNumberedMove);
        fillNumbers(GetDlgItem(dialog, IDC_PRINT_DISTANCE), {3, 4, 5, 6, 7, 8, 10}, options->distanceLimit);
        // Both sizes must be 1 to 3 here; scaleChoice ensures it for the first run and checkedOf
        // for later ones.
        CheckRadioButton(dialog, IDC_PRINT_BOARD_100, IDC_PRINT_BOARD_50, kBoardScales[options->diagramSize - 1]);
        CheckRadioButton(dialog, IDC_PRINT_NUMBER_100, IDC_PRINT_NUMBER_50, kNumberScales[options->numberSize - 1]);
        enableControls(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_PRINT_NUMBERS:
        case IDC_PRINT_DISTANT_MOVES:
            enableControls(dialog);
            return TRUE;
        case IDOK:
            options->position = IsDlgButtonChecked(dialog, IDC_PRINT_MAIN) == BST_CHECKED ? 2 : 1;
            options->moveNumbers = IsDlgButtonChecked(dialog, IDC_PRINT_NUMBERS) == BST_CHECKED;
            options->listDistantMoves = IsDlgButtonChecked(dialog, IDC_PRINT_DISTANT_MOVES) == BST_CHECKED;
            // An unusable first number falls back to 1, whereas an unusable distance keeps the
            // value the dialog opened with.
            options->firstNumberedMove = std::max(1, numberIn(dialog, IDC_PRINT_FIRST_NUMBER, 1));
            options->distanceLimit = std::max(1, numberIn(dialog, IDC_PRINT_DISTANCE, options->distanceLimit));
            options->diagramSize = checkedOf(dialog, kBoardScales);
            options->numberSize = checkedOf(dialog, kNumberScales);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// The one page of the job; false (with the message) when the printer refused it.
bool printPage(CIgoBoard& board, HDC dc, const GAME_ID_INFO& game, const PRINT_OPTIONS& options)
{
    const std::wstring face = toWide(loadTextCopy(kTextFontFace));
    // The job's name in the print queue; a game without a name uses the general print title.
    const std::wstring name = toWide(game.gameName.empty() ? loadTextCopy(kTextPrintTitle) : game.gameName);
    DOCINFOW doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = name.c_str();
    // A null output leaves the job to the printer of the device context; a path redirects it to
    // that file.
    doc.lpszOutput = g_printOutputPath.empty() ? nullptr : g_printOutputPath.c_str();
    if (StartDocW(dc, &doc) <= 0) return false;
    if (StartPage(dc) <= 0) {
        // Once StartDocW has succeeded, a failure has to end the job with AbortDoc; before that
        // there is no job to abort.
        AbortDoc(dc);
        return false;
    }
    const PRINT_PAGE page{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, LOGPIXELSY)};
    // Text is measured on the same device context and with the same face that drawPrintPage uses,
    // so the planned positions match the printed widths.
    const PRINT_PLAN plan = planPrintPage(board, game, board.shell.members, options, page,
                                          [dc, &face](const std::u16string& text, int height, bool bold) {
                                              return measurePrintText(dc, face, text, height, bold);
                                          });
    drawPrintPage(dc, plan, face);
    if (EndPage(dc) <= 0) {
        AbortDoc(dc);
        return false;
    }
    return EndDoc(dc) > 0;
}

}  // namespace

PrintDialogFn g_printDialog = systemPrintDialog;
std::wstring g_printOutputPath;

bool printGame(CIgoBoard& board)
{
    GAME_ID_INFO* game = board.shell.currentGame();
    if (!game || !board.mainRecord) return false;
    if (!g_memory.used) {
        g_memory.used = true;
        g_memory.options.moveNumbers = board.showMoveNumbers;
        g_memory.options.diagramSize = scaleChoice(app().settings.printBoardScale);
        g_memory.options.numberSize = scaleChoice(app().settings.printNumberScale);
    }
    // The dialog works on this copy, so a cancelled dialog leaves the remembered choices as they
    // were.
    PRINT_OPTIONS options = g_memory.options;
    const HINSTANCE resources = board.resourceModule() ? board.resourceModule() : GetModuleHandleW(nullptr);
    if (runModalDialog(resources, IDD_PRINT_OPTIONS, board.ownerWindow(), optionsProc,
                       reinterpret_cast<LPARAM>(&options)) != IDOK)
        return false;
    g_memory.options = options;
    const HDC dc = g_printDialog(board.ownerWindow());
    // Cancelling either dialog returns false without a notice; the failure notice appears only
    // when the print job itself fails.
    if (!dc) return false;
    const bool printed = printPage(board, dc, *game, options);
    DeleteDC(dc);
    if (!printed) showNotice(loadTextCopy(kTextPrintFailed), loadTextCopy(kTextPrintTitle));
    return printed;
}

void registerPrintCommands(CIgoBoard& board)
{
    // The handler keeps a reference to the board whose command table holds it, and printGame's
    // result is not needed there, since the user has already been told of a failure.
    board.commands.add(IDM_PRINT, [&board](const COMMAND_CALL&) { printGame(board); });
}

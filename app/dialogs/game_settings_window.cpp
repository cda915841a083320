/*
 * Shows the settings of one game in a modal dialog and hands the user's choices to a
 * GAME_SETTINGS_DIALOG model, which decides what they lead to. command reads the control used,
 * calls the matching model function, then afterSettingsCommand and showView, so the controls
 * follow the model after a change. The name, subject and date work differently: they stay in their
 * controls until confirm reads them. CBoardGameSettings ties the settings editor it derives from
 * to a board window, running this dialog for it and refreshing the window when asked.
 */
#include "app/dialogs/game_settings_window.h"
#include "app/dialogs/game_result_window.h"
#include "store/result_text.h"

#include "app/app_state.h"
#include "app/dialogs/member_windows.h"
#include "board/ui/igo_board.h"
#include "mailgo/cloud_store.h"
#include "mailgo/ui/cloud_settings_dialog.h"
#include "mailgo/ui/mail_window.h"
#include "platform/win32/dialog_text.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

constexpr int kTextSettingsTitle = 12202;
constexpr int kTextHandicapQuestion = 18557;

GAME_SETTINGS_WINDOW* stateOf(HWND window)
{
    return reinterpret_cast<GAME_SETTINGS_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
}

void fillList(HWND window, int id, const CHOICE_LIST& list)
{
    HWND combo = GetDlgItem(window, id);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const CHOICE_ENTRY& e : list) {
        // CB_ADDSTRING returns the row where the entry landed, so the value stays with its text
        // even if the list sorts itself.
        const LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(e.text).c_str()));
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(e.value));
    }
}

void fillPlayers(HWND window, int id, const std::vector<PLAYER_CHOICE>& players)
{
    HWND combo = GetDlgItem(window, id);
    // Emptying the list also drops its selection, so a refill has to be followed by showView,
    // which selects the player's row again.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const PLAYER_CHOICE& p : players) {
        const LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(p.name).c_str()));
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(p.member));
    }
}

int selectedValue(HWND window, int id)
{
    const LRESULT row = SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0);
    // With no selection CB_GETCURSEL gives -1, and the result is 0, the same as for an entry whose
    // value is 0.
    if (row < 0) return 0;
    return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

void enable(HWND window, int id, bool on) { EnableWindow(GetDlgItem(window, id), on ? TRUE : FALSE); }

// Everything the model decides, shown again after each change.
void showView(HWND window, const GAME_SETTINGS_DIALOG& d)
{
    // The view is worked out once from the model, so the states below all belong to the same
    // moment. Setting checks and selections from code sends no click or CBN_SELCHANGE, so showing
    // the model does not come back as a user choice.
    const GAME_SETTINGS_VIEW v = gameSettingsView(d);
    SetDlgItemTextW(window, IDC_GS_SUBJECT_LABEL, toWide(v.placeLabel).c_str());
    for (int id : {IDC_GS_MAIL_GAME, IDC_GS_ENGLISH_GAME, IDC_GS_PLAY_GAME, IDC_GS_WATCH_GAME})
        CheckDlgButton(window, id, id == v.kindButton ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, IDC_GS_HANDICAP_GAME, d.handicapGame ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, IDC_GS_EVEN_GAME, d.handicapGame ? BST_UNCHECKED : BST_CHECKED);
    // Only the low byte of gameOptions tells whether the small board is on; higher bits do not
    // count here.
    CheckDlgButton(window, IDC_GS_SMALL_BOARD, (d.work.gameOptions & 0xFF) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, IDC_GS_PROTECT, d.work.protectedFlag > 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, IDC_GS_CLOUD, v.cloudChecked ? BST_CHECKED : BST_UNCHECKED);
    enable(window, IDC_GS_SUBJECT, v.subjectEnabled);
    enable(window, IDC_GS_HANDICAP, v.handicapListEnabled);
    enable(window, IDC_GS_KOMI, v.komiListEnabled);
    enable(window, IDC_GS_PROTECT, v.protectEnabled);
    enable(window, IDC_GS_CLOUD, v.cloudCheckEnabled);
    enable(window, IDC_GS_CLOUD_BUTTON, v.cloudButtonEnabled);
    // The browse dialog comes with the game list; a result needs a stored game.
    enable(window, IDC_GS_BROWSE, false);
    enable(window, IDC_GS_RESULT, !d.newGame);
    const bool locked = settingsLocked(d);
    enable(window, IDC_GS_NEW_WHITE, !locked);
    enable(window, IDC_GS_NEW_BLACK, !locked);
    // Editing needs a chosen member, whose number is above 0; adding a new one only needs the
    // settings to be unlocked.
    enable(window, IDC_GS_EDIT_WHITE, !locked && d.work.whiteMember > 0);
    enable(window, IDC_GS_EDIT_BLACK, !locked && d.work.blackMember > 0);
    SendDlgItemMessageW(window, IDC_GS_HANDICAP, CB_SETCURSEL, static_cast<WPARAM>(v.handicapRow), 0);
    // Row -1 clears the selection and its text, so the text for a handicap outside the list must
    // be set after CB_SETCURSEL.
    if (v.handicapRow < 0) SetDlgItemTextW(window, IDC_GS_HANDICAP, toWide(v.handicapText).c_str());
    SendDlgItemMessageW(window, IDC_GS_KOMI, CB_SETCURSEL, static_cast<WPARAM>(v.komiRow), 0);
    SendDlgItemMessageW(window, IDC_GS_BLACK_LEVEL, CB_SETCURSEL, static_cast<WPARAM>(v.blackLevelRow), 0);
    SendDlgItemMessageW(window, IDC_GS_WHITE_LEVEL, CB_SETCURSEL, static_cast<WPARAM>(v.whiteLevelRow), 0);
    SendDlgItemMessageW(window, IDC_GS_BLACK, CB_SETCURSEL, static_cast<WPARAM>(v.blackRow), 0);
    SendDlgItemMessageW(window, IDC_GS_WHITE, CB_SETCURSEL, static_cast<WPARAM>(v.whiteRow), 0);
    SetDlgItemTextW(window, IDC_GS_ALERT, toWide(d.alert).c_str());
}

void initialise(HWND window, GAME_SETTINGS_WINDOW& state)
{
    // Stored before anything else, because WM_COMMAND finds the state only through this pointer.
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    GAME_SETTINGS_DIALOG& d = *state.model;
    SetDlgItemTextW(window, IDC_GS_NUMBER, toWide(formatText(u"%d", d.work.gameNumber)).c_str());
    SetDlgItemTextW(window, IDC_GS_NAME, toWide(d.work.gameName).c_str());
    // The limit holds for typing only; a longer stored name set above is shown whole.
    SendDlgItemMessageW(window, IDC_GS_NAME, EM_LIMITTEXT, 200, 0);
    if (d.work.gameType == kGameTypeMailGo) SetDlgItemTextW(window, IDC_GS_SUBJECT, toWide(d.work.mailSubject).c_str());
    SetDlgItemTextW(window, IDC_GS_STATUS, toWide(d.statusText).c_str());
    fillPlayers(window, IDC_GS_WHITE, d.players);
    fillPlayers(window, IDC_GS_BLACK, d.players);
    fillList(window, IDC_GS_WHITE_LEVEL, levelChoices());
    fillList(window, IDC_GS_BLACK_LEVEL, levelChoices());
    fillList(window, IDC_GS_HANDICAP, handicapChoices());
    fillList(window, IDC_GS_KOMI, komiChoices(d.wholePointKomi));
    SYSTEMTIME date = {};
    // The date control refuses a month or day of 0, so each missing part gets its own default:
    // year 0, month 5, day 0 is shown as 1 May 2000.
    date.wYear = static_cast<WORD>(d.work.startDate.year > 0 ? d.work.startDate.year : 2000);
    date.wMonth = static_cast<WORD>(d.work.startDate.month > 0 ? d.work.startDate.month : 1);
    date.wDay = static_cast<WORD>(d.work.startDate.day > 0 ? d.work.startDate.day : 1);
    SendDlgItemMessageW(window, IDC_GS_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
    // The lists must be filled by now, since showView selects entries by row.
    showView(window, d);
}

void readDate(HWND window, GAME_SETTINGS_DIALOG& d)
{
    SYSTEMTIME date = {};
    // When the control holds no date or the call fails, the model keeps the start date it had.
    if (SendDlgItemMessageW(window, IDC_GS_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) != GDT_VALID)
        return;
    d.work.startDate = {static_cast<int16_t>(date.wYear), static_cast<int16_t>(date.wMonth),
                        static_cast<uint8_t>(date.wDay), 0};
}

void changeHandicap(HWND window, GAME_SETTINGS_DIALOG& d)
{
    const int value = selectedValue(window, IDC_GS_HANDICAP);
    if (handicapChangeNeedsQuestion(d, value) &&
        !askYesNoOwned(reinterpret_cast<WindowRef>(window), loadTextCopy(kTextHandicapQuestion),
                       loadTextCopy(kTextSettingsTitle))) {
        // The list already shows the new row when the question appears. After a "no" the model is
        // left alone and only the row is put back.
        SendDlgItemMessageW(window, IDC_GS_HANDICAP, CB_SETCURSEL, static_cast<WPARAM>(previousHandicapRow(d)), 0);
        return;
    }
    chooseHandicap(d, value);
}

// "新規対局者..." and "修正..." open the member settings dialog for that side.
void editPlayer(HWND window, GAME_SETTINGS_WINDOW& state, bool black, bool existing)
{
    GAME_SETTINGS_DIALOG& d = *state.model;
    const int current = black ? d.work.blackMember : d.work.whiteMember;
    if (existing && current <= 0) return;
    // -1 asks for a new member. A negative answer ends here without touching the model or the
    // lists.
    const int member = editMember(*app().board, window, existing ? current : -1);
    if (member < 0) return;
    takeEditedMember(d, *state.members, black, member);
    // Both lists are refilled, whichever side was edited, because they show the same players.
    fillPlayers(window, IDC_GS_WHITE, d.players);
    fillPlayers(window, IDC_GS_BLACK, d.players);
}

void confirm(HWND window, GAME_SETTINGS_WINDOW& state)
{
    GAME_SETTINGS_DIALOG& d = *state.model;
    // The date goes into the model before the checks, so it stays there even when they fail and
    // the dialog remains open.
    readDate(window, d);
    if (confirmGameSettings(d, *state.members, dialogItemText(window, IDC_GS_NAME), dialogItemText(window, IDC_GS_SUBJECT))) {
        // runGameSettingsWindow returns this flag, not the code given to EndDialog.
        state.confirmed = true;
        EndDialog(window, IDOK);
        return;
    }
    SetDlgItemTextW(window, IDC_GS_ALERT, toWide(d.alert).c_str());
    MessageBeep(MB_ICONEXCLAMATION);
}

void runCloudSettings(HWND window, GAME_SETTINGS_DIALOG& d)
{
    const auto resources = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    runCloudSettingsDialog(resources, window, programCloudRegistry(), d.work);
    cloudEntryChosen(d);
}

// A file chosen only in this dialog is let go again.
void releaseDialogCloudEntry(const GAME_SETTINGS_DIALOG& d)
{
    // Id 0 means there is no such entry. The registry is saved only when an entry was really
    // removed.
    if (const int32_t id = cloudEntryOfDialogOnly(d); id != 0 && unregisterCloudFile(programCloudRegistry(), id))
        saveCloudRegistry(programCloudRegistry());
}

std::u16string playerName(const GAME_SETTINGS_DIALOG& d, int member)
{
    for (const PLAYER_CHOICE& p : d.players)
        if (p.member == member) return p.name;
    // A member number that is not in the player list gives an empty name.
    return {};
}

// Dialog 149; the status line shows the new result at once.
void chooseResult(HWND window, GAME_SETTINGS_DIALOG& d)
{
    // The result goes straight into the working copy d.work. showView does not set the status
    // line, so it is updated here.
    if (!setGameResult(d.work, playerName(d, d.work.blackMember), playerName(d, d.work.whiteMember), window)) return;
    d.statusText = formatResultText(d.work);
    SetDlgItemTextW(window, IDC_GS_STATUS, toWide(d.statusText).c_str());
}

bool command(HWND window, GAME_SETTINGS_WINDOW& state, int id, int code)
{
    GAME_SETTINGS_DIALOG& d = *state.model;
    // Buttons ignore this flag; it matters for the combo boxes, which also send WM_COMMAND when
    // they open, close or get the focus. For those messages the cases below return at once,
    // without choosing again or redrawing.
    const bool selection = code == CBN_SELCHANGE;
    switch (id) {
    case IDC_GS_OK: confirm(window, state); return true;
    case IDC_GS_CANCEL:
        // Done on cancel only; after OK the confirmed game keeps its cloud entry.
        releaseDialogCloudEntry(d);
        EndDialog(window, IDCANCEL);
        return true;
    case IDC_GS_CLOUD:
        // Ticking the box can require a file first: the cloud settings open only when
        // chooseCloudUse returns true.
        if (chooseCloudUse(d, IsDlgButtonChecked(window, id) == BST_CHECKED)) runCloudSettings(window, d);
        break;
    case IDC_GS_CLOUD_BUTTON: runCloudSettings(window, d); break;
    case IDC_GS_RESULT: chooseResult(window, d); break;
    case IDC_GS_HELP:
        if (HWND owner = GetWindow(window, GW_OWNER)) PostMessageW(owner, WM_COMMAND, IDM_CONTEXT_HELP, 0);
        return true;
    case IDC_GS_NEW_WHITE: editPlayer(window, state, false, false); break;
    case IDC_GS_NEW_BLACK: editPlayer(window, state, true, false); break;
    case IDC_GS_EDIT_WHITE: editPlayer(window, state, false, true); break;
    case IDC_GS_EDIT_BLACK: editPlayer(window, state, true, true); break;
    case IDC_GS_SMALL_BOARD: chooseSmallBoard(d, IsDlgButtonChecked(window, id) == BST_CHECKED); break;
    case IDC_GS_BLACK: case IDC_GS_WHITE:
        if (!selection) return true;
        choosePlayer(d, id == IDC_GS_BLACK, selectedValue(window, id));
        break;
    case IDC_GS_BLACK_LEVEL: case IDC_GS_WHITE_LEVEL:
        if (!selection) return true;
        chooseLevel(d, id == IDC_GS_BLACK_LEVEL, selectedValue(window, id));
        break;
    // The row now selected in the handicap list goes along with the switch, or 0 if there is none;
    // the even game does the same with the komi list.
    case IDC_GS_HANDICAP_GAME: chooseHandicapGame(d, selectedValue(window, IDC_GS_HANDICAP)); break;
    case IDC_GS_EVEN_GAME: chooseEvenGame(d, selectedValue(window, IDC_GS_KOMI)); break;
    case IDC_GS_HANDICAP:
        if (!selection) return true;
        changeHandicap(window, d);
        break;
    case IDC_GS_KOMI:
        if (!selection) return true;
        chooseKomi(d, selectedValue(window, id));
        break;
    case IDC_GS_MAIL_GAME: case IDC_GS_ENGLISH_GAME: case IDC_GS_PLAY_GAME: case IDC_GS_WATCH_GAME:
        chooseKind(d, id);
        break;
    case IDC_GS_PROTECT: chooseProtected(d, IsDlgButtonChecked(window, id) == BST_CHECKED); break;
    default: return false;
    }
    // Cases that break arrive here. The model is brought up to date before it is shown, otherwise
    // the controls would lag one command behind.
    afterSettingsCommand(d);
    showView(window, d);
    return true;
}

}  // namespace

INT_PTR CALLBACK gameSettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initialise(window, *reinterpret_cast<GAME_SETTINGS_WINDOW*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // Messages that arrive before WM_INITDIALOG find no state and are left to the default
        // handling.
        if (GAME_SETTINGS_WINDOW* state = stateOf(window))
            return command(window, *state, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        return FALSE;
    default:
        return FALSE;
    }
}

bool runGameSettingsWindow(HINSTANCE resources, HWND owner, GAME_SETTINGS_DIALOG& model, MEMBER_TABLE& members)
{
    // Registers the date picker class; without it the dialog could not create that control.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    // The state can live on the stack because the dialog is modal. confirmed starts false, so
    // cancelling or failing to open both return false.
    GAME_SETTINGS_WINDOW state{&model, &members};
    runModalDialog(resources, IDD_GAME_SETTINGS, owner, gameSettingsProc, reinterpret_cast<LPARAM>(&state));
    return state.confirmed;
}

// The base class is built before the window member is set, so it is given windowIn and parts of
// its shell.
CBoardGameSettings::CBoardGameSettings(CIgoBoard& windowIn)
    : CGameSettingsEditor(windowIn, windowIn.shell.settings, windowIn.shell.groups, windowIn.shell.games,
                          windowIn.shell.members),
      window(windowIn)
{
}

bool CBoardGameSettings::runGameSettingsDialog(GAME_SETTINGS_DIALOG& dialog)
{
    return runGameSettingsWindow(window.resourceModule(), window.ownerWindow(), dialog, members);
}

void CBoardGameSettings::saveCurrentGame() { window.shell.saveBeforeLeaving(false); }

void CBoardGameSettings::showGameChanged()
{
    window.refreshGameList();
    window.showGameTexts();
    window.refreshBoard();
    window.updateCommandStates();
}

void CBoardGameSettings::boardSizeChanged()
{
    // The layout comes first, so that the redraw uses the positions for the new board size.
    window.layout(0);
    window.refreshBoard();
}

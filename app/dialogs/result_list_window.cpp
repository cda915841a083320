/*
 * Runs two modal dialogs over the stored game results: a list of result groups with their entries,
 * and a form that adds or edits one entry. Both reach their state through DWLP_USER, and that
 * state lives on the stack of the function that opens the dialog. A change of group goes through
 * showGroup, which saves the old list, loads the new one and refills players, rows, totals and
 * details. The row-to-slot map made by fillRows serves selection, editing, deletion and export, so
 * it has to be rebuilt whenever the list changes. Edits and deletions are written at once, and the
 * current list and the group table are written again on closing.
 */
#include "app/dialogs/result_list_window.h"

#include "app/command_modules.h"
#include "app/dialogs/game_list_window.h"
#include "board/ui/igo_board.h"
#include "platform/win32/dialog_text.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "store/choice_lists.h"
#include "store/result_csv.h"
#include "store/result_entry_form.h"
#include "store/result_files.h"
#include "store/result_list_view.h"
#include "store/results_texts.h"

#include <commctrl.h>
#include <commdlg.h>

#include <set>

namespace {

constexpr int kTextDeleteEntry = 19110;
constexpr int kTextDeleteResultGroup = 19111;
// Becomes the group's name when the name box is left empty.
constexpr int kTextNewResultGroup = 19112;

// The group number is both the index into groups.slots and the number passed to the file
// functions. Slots in either table can be empty, because a deletion leaves a hole instead of
// moving later slots down.
struct RESULT_LIST_STATE {
    CIgoBoard& board;
    RESULT_GROUP_TABLE groups;
    int group = -1;                 // the group shown
    RESULT_LIST list;
    // Row n of the list view shows list.slots[shown[n]]: with shown = {0, 2, 5}, row 1 is slot 2.
    std::vector<int> shown;         // slots in row order
};

// The list is the caller's own, so the duplicate check sees its present entries. The form never
// writes to it; editEntry stores the accepted entry after IDOK.
struct RESULT_ENTRY_STATE {
    CIgoBoard& board;
    const RESULT_LIST& list;
    int editing = -1;               // slot, -1 for a new entry
    RESULT_ENTRY_FORM form;
    std::vector<std::u16string> places;
    RESULT_ENTRY entry;             // what OK accepted
};

// Gives null until WM_INITDIALOG has stored the pointer. Windows sends a dialog some messages
// before that one, so both procedures test the result.
template <class S>
S* stateOf(HWND dialog)
{
    return reinterpret_cast<S*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void setText(HWND dialog, int id, const std::u16string& text) { SetDlgItemTextW(dialog, id, toWide(text).c_str()); }

// --- Dialog 186 ---------------------------------------------------------------------------------------

void fillChoices(HWND dialog, int id, const CHOICE_LIST& list, int value)
{
    HWND box = GetDlgItem(dialog, id);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const CHOICE_ENTRY& e : list) {
        const LRESULT row = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(e.text).c_str()));
        // The value goes with the row as item data, so chosenValue can read it back without the
        // list and whatever the row order is.
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(row), e.value);
    }
    // A negative result from choiceRow is raised to 0, which selects the first choice instead of
    // clearing the selection.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(std::max(choiceRow(list, value), 0)), 0);
}

// With nothing selected CB_GETCURSEL gives -1, and the result is then 0.
int chosenValue(HWND dialog, int id)
{
    const LRESULT row = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
    return row < 0 ? 0 : static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

// Year 0 stands for no date. The picker then opens on today's local date, and dateOf reads that
// back like a date the user chose.
void setDate(HWND dialog, int id, const PACKED_DATE& d)
{
    SYSTEMTIME t{};
    if (d.year != 0) {
        t.wYear = static_cast<WORD>(d.year);
        t.wMonth = static_cast<WORD>(d.month);
        t.wDay = d.day;
    } else {
        GetLocalTime(&t);
    }
    SendDlgItemMessageW(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
}

// If the picker holds no valid date, the result is all zeros, the same year 0 that setDate takes
// as no date.
PACKED_DATE dateOf(HWND dialog, int id)
{
    SYSTEMTIME t{};
    if (SendDlgItemMessageW(dialog, id, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID) return {};
    return {static_cast<int16_t>(t.wYear), static_cast<int16_t>(t.wMonth), static_cast<uint8_t>(t.wDay), 0};
}

// Derives what can be edited from the radio buttons alone: winStatusEnabled decides from the
// winner (0 when none is checked), and the points box also needs the counted button. Disabling a
// control keeps its check or text, and readForm reads it all the same.
void updateStatusButtons(HWND dialog)
{
    int winner = 0;
    if (IsDlgButtonChecked(dialog, IDC_RE_BLACK_WINS)) winner = kResultBlackWins;
    if (IsDlgButtonChecked(dialog, IDC_RE_WHITE_WINS)) winner = kResultWhiteWins;
    if (IsDlgButtonChecked(dialog, IDC_RE_DRAW)) winner = kResultDraw;
    const bool on = winStatusEnabled(winner);
    EnableWindow(GetDlgItem(dialog, IDC_RE_RESIGNED), on);
    EnableWindow(GetDlgItem(dialog, IDC_RE_COUNTED), on);
    EnableWindow(GetDlgItem(dialog, IDC_RE_POINTS), on && IsDlgButtonChecked(dialog, IDC_RE_COUNTED));
}

void showForm(HWND dialog, const RESULT_ENTRY_FORM& f)
{
    setText(dialog, IDC_RE_GAME_NAME, f.gameName);
    setText(dialog, IDC_RE_BLACK, f.blackName);
    setText(dialog, IDC_RE_WHITE, f.whiteName);
    // An empty place is shown as the prompt text. confirmEntry turns exactly that text back into
    // an empty place, so both must load the same id.
    setText(dialog, IDC_RE_PLACE, f.place.empty() ? loadTextCopy(kTextPlacePrompt) : f.place);
    setDate(dialog, IDC_RE_START, f.startDate);
    setDate(dialog, IDC_RE_END, f.endDate);
    fillChoices(dialog, IDC_RE_HANDICAP, handicapChoices(), f.handicap);
    fillChoices(dialog, IDC_RE_KOMI, komiChoices(false), f.komiTenths);
    // CheckRadioButton clears the buttons from the first id to the last before checking the third.
    // The black-wins id must therefore lie between the other two, and 0 matches no button and
    // leaves all three clear.
    CheckRadioButton(dialog, IDC_RE_WHITE_WINS, IDC_RE_DRAW,
                     f.winner == kResultBlackWins   ? IDC_RE_BLACK_WINS
                     : f.winner == kResultWhiteWins ? IDC_RE_WHITE_WINS
                     : f.winner == kResultDraw      ? IDC_RE_DRAW
                                                    : 0);
    CheckRadioButton(dialog, IDC_RE_RESIGNED, IDC_RE_COUNTED,
                     f.status == WinStatus::Resignation ? IDC_RE_RESIGNED
                     : f.status == WinStatus::Counted   ? IDC_RE_COUNTED
                                                        : 0);
    setText(dialog, IDC_RE_POINTS, f.pointsText);
    setText(dialog, IDC_RE_COMMENT, f.comment);
    // Has to follow both radio groups, since it reads their checks to enable the status and points
    // controls.
    updateStatusButtons(dialog);
}

// Collects the controls without judging them; checkResultEntry does that later. Winner and status
// keep the form's defaults when no button is checked, and the place may still be the prompt text.
RESULT_ENTRY_FORM readForm(HWND dialog)
{
    RESULT_ENTRY_FORM f;
    f.gameName = dialogItemText(dialog, IDC_RE_GAME_NAME);
    f.blackName = dialogItemText(dialog, IDC_RE_BLACK);
    f.whiteName = dialogItemText(dialog, IDC_RE_WHITE);
    f.place = dialogItemText(dialog, IDC_RE_PLACE);
    f.startDate = dateOf(dialog, IDC_RE_START);
    f.endDate = dateOf(dialog, IDC_RE_END);
    f.handicap = chosenValue(dialog, IDC_RE_HANDICAP);
    f.komiTenths = chosenValue(dialog, IDC_RE_KOMI);
    if (IsDlgButtonChecked(dialog, IDC_RE_BLACK_WINS)) f.winner = kResultBlackWins;
    if (IsDlgButtonChecked(dialog, IDC_RE_WHITE_WINS)) f.winner = kResultWhiteWins;
    if (IsDlgButtonChecked(dialog, IDC_RE_DRAW)) f.winner = kResultDraw;
    if (IsDlgButtonChecked(dialog, IDC_RE_RESIGNED)) f.status = WinStatus::Resignation;
    if (IsDlgButtonChecked(dialog, IDC_RE_COUNTED)) f.status = WinStatus::Counted;
    f.pointsText = dialogItemText(dialog, IDC_RE_POINTS);
    f.comment = dialogItemText(dialog, IDC_RE_COMMENT);
    return f;
}

// Turns a stored entry back into what the form shows, so that an existing result can be edited.
RESULT_ENTRY_FORM formOf(const RESULT_ENTRY& e)
{
    RESULT_ENTRY_FORM f;
    f.gameName = e.gameName;
    f.blackName = blackName(e);
    f.whiteName = whiteName(e);
    f.place = e.place;
    f.startDate = e.startDate;
    f.endDate = e.endDate;
    f.handicap = e.handicap;
    f.komiTenths = komiTenths(e.komi);
    f.winner = e.winner;
    // The margin holds either points or a code for how the game was won. The on-time limit must be
    // tested first, or an on-time win would also pass the resignation test. Only values below both
    // limits are points.
    if (e.winner == kResultBlackWins || e.winner == kResultWhiteWins) {
        if (e.margin >= kMarginOnTime) f.status = WinStatus::OnTime;
        else if (e.margin >= kMarginResignation) f.status = WinStatus::Resignation;
        else {
            f.status = WinStatus::Counted;
            // One decimal is always written, so a margin of 7 appears as 7.0.
            f.pointsText = formatText(u"%0.1f", static_cast<double>(e.margin));
        }
    }
    f.comment = e.comment;
    return f;
}

// "対局を選択": a finished game chosen in the game list fills the form.
void chooseGame(HWND dialog, RESULT_ENTRY_STATE& s)
{
    std::vector<int> chosen;
    // A false return or an empty choice leaves the form as it was. Only the first chosen game is
    // used.
    if (!openGameList(s.board, dialog, &chosen, false, true) || chosen.empty()) return;
    CBoardShell& shell = s.board.shell;
    const GAME_ID_INFO* game = getGameInfo(shell.games, chosen.front(), false);
    if (!game) return;
    RESULT_ENTRY_FORM f = resultFormFromGame(*game, memberName(shell.members, game->blackMember),
                                             memberName(shell.members, game->whiteMember));
    // showForm overwrites every field, so the place already in the box is carried over first. If
    // that is still the prompt text, it goes back unchanged.
    f.place = dialogItemText(dialog, IDC_RE_PLACE);
    showForm(dialog, f);
}

// Checks the form in up to two passes. The first may answer AskDuplicate; if the user agrees, the
// second repeats the check with the duplicate allowed, and a refusal returns to the open form.
void confirmEntry(HWND dialog, RESULT_ENTRY_STATE& s)
{
    RESULT_ENTRY_FORM form = readForm(dialog);
    if (form.place == loadTextCopy(kTextPlacePrompt)) form.place.clear();
    RESULT_ENTRY_CHECK check = checkResultEntry(form, s.list, s.editing, false);
    if (check.outcome == EntryCheck::AskDuplicate) {
        if (!askYesNo(loadTextCopy(kTextDuplicateResult), loadTextCopy(kTextResultRecordTitle))) return;
        check = checkResultEntry(form, s.list, s.editing, true);
    }
    // Messages are shown whatever the outcome, but only Accepted closes the dialog. Otherwise it
    // stays open with the input kept.
    for (int message : check.messages) showNotice(loadTextCopy(message), loadTextCopy(kTextResultRecordTitle));
    if (check.outcome != EntryCheck::Accepted) return;
    s.entry = check.entry;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK resultEntryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto& s = *reinterpret_cast<RESULT_ENTRY_STATE*>(lParam);
        // The state belongs to editEntry's stack frame, which lasts until the modal dialog has
        // ended.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        for (const std::u16string& place : s.places)
            SendDlgItemMessageW(dialog, IDC_RE_PLACE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(place).c_str()));
        showForm(dialog, s.form);
        return TRUE;
    }
    auto* s = stateOf<RESULT_ENTRY_STATE>(dialog);
    if (!s || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: confirmEntry(dialog, *s); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_RE_CHOOSE: chooseGame(dialog, *s); return TRUE;
    case IDC_RE_BLACK_WINS:
    case IDC_RE_WHITE_WINS:
    case IDC_RE_DRAW:
    case IDC_RE_RESIGNED:
    case IDC_RE_COUNTED: updateStatusButtons(dialog); return FALSE;
    default: return FALSE;
    }
}

// --- Dialog 185 ---------------------------------------------------------------------------------------

HWND listOf(HWND dialog) { return GetDlgItem(dialog, IDC_RL_LIST); }

// Row 0 is the entry for all players, so it gives an empty name just as no selection does.
// fillPlayers must keep that entry first.
std::u16string filterPlayer(HWND dialog)
{
    const LRESULT row = SendDlgItemMessageW(dialog, IDC_RL_PLAYER, CB_GETCURSEL, 0, 0);
    if (row <= 0) return {};
    const LRESULT length = SendDlgItemMessageW(dialog, IDC_RL_PLAYER, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
    // CB_GETLBTEXTLEN leaves out the terminating null, but CB_GETLBTEXT writes one. The buffer has
    // one character more and is cut back afterwards.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendDlgItemMessageW(dialog, IDC_RL_PLAYER, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return fromWide(text);
}

// Maps the first selected row to its slot: with shown = {0, 2, 5}, row 2 gives 5. No selection or
// a row outside the map gives -1, which callers must test before indexing.
int selectedSlot(HWND dialog, RESULT_LIST_STATE& s)
{
    const int row = ListView_GetNextItem(listOf(dialog), -1, LVNI_SELECTED);
    return row >= 0 && row < static_cast<int>(s.shown.size()) ? s.shown[static_cast<size_t>(row)] : -1;
}

// Runs on each item change in the list view and at the end of fillRows. Without a selected entry
// it blanks the fields and disables Edit and Delete.
void showDetails(HWND dialog, RESULT_LIST_STATE& s)
{
    const int slot = selectedSlot(dialog, s);
    const RESULT_ENTRY* e = slot >= 0 && s.list.slots[static_cast<size_t>(slot)] ? &*s.list.slots[static_cast<size_t>(slot)] : nullptr;
    setText(dialog, IDC_RL_END_DATE, e ? formatResultDate(e->endDate) : u"");
    setText(dialog, IDC_RL_PLACE, e ? e->place : u"");
    // Group numbers start at 0 inside and at 1 on screen, so group 0 reads G1.
    setText(dialog, IDC_RL_GROUP, e ? formatText(u"G%d", s.group + 1) : u"");
    setText(dialog, IDC_RL_GAME_NAME, e ? e->gameName : u"");
    setText(dialog, IDC_RL_COMMENT, e ? e->comment : u"");
    EnableWindow(GetDlgItem(dialog, IDC_RL_EDIT), e != nullptr);
    EnableWindow(GetDlgItem(dialog, IDC_RL_DELETE), e != nullptr);
}

void fillRows(HWND dialog, RESULT_LIST_STATE& s)
{
    HWND list = listOf(dialog);
    ListView_DeleteAllItems(list);
    const std::u16string player = filterPlayer(dialog);
    // Each slot listed here must hold an entry, because the loop below dereferences it unchecked.
    // Without a group the map is empty and the totals are taken over no rows.
    s.shown = s.group >= 0 ? shownResultSlots(s.list, player) : std::vector<int>{};
    for (int slot : s.shown) {
        const RESULT_ROW r = resultRow(*s.list.slots[static_cast<size_t>(slot)]);
        const std::u16string texts[] = {r.date, r.gameName, r.black, r.white, r.terms, r.result};
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        // Inserting at the current count appends the row, which keeps row n in step with shown[n].
        // selectedSlot depends on that, so the list view must not sort itself.
        item.iItem = ListView_GetItemCount(list);
        item.lParam = slot;
        // Held in a variable because item.pszText points into it until the insertion is done.
        const std::wstring first = toWide(texts[0]);
        item.pszText = const_cast<wchar_t*>(first.c_str());
        const int row = ListView_InsertItem(list, &item);
        for (int c = 1; c < 6; ++c) {
            const std::wstring text = toWide(texts[c]);
            ListView_SetItemText(list, row, c, const_cast<wchar_t*>(text.c_str()));
        }
    }
    // Totals cover the shown rows only, so they change with the player filter.
    const RESULT_TOTALS t = resultTotals(s.list, s.shown, player);
    setText(dialog, IDC_RL_WINS, formatText(u"%d", t.wins));
    setText(dialog, IDC_RL_LOSSES, formatText(u"%d", t.losses));
    setText(dialog, IDC_RL_DRAWS, formatText(u"%d", t.draws));
    const BOOL group = s.group >= 0 ? TRUE : FALSE;
    for (int id : {IDC_RL_ADD, IDC_RL_EXPORT, IDC_RL_DELETE_GROUP}) EnableWindow(GetDlgItem(dialog, id), group);
    // The rows were just rebuilt and none is selected, so this clears the details of the former
    // selection.
    showDetails(dialog, s);
}

// Puts the selection back on all players. CB_SETCURSEL sends no CBN_SELCHANGE, so the caller must
// run fillRows afterwards for the rows to match.
void fillPlayers(HWND dialog, RESULT_LIST_STATE& s)
{
    HWND box = GetDlgItem(dialog, IDC_RL_PLAYER);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(loadTextCopy(kTextAllBlackPlayers)).c_str()));
    for (const std::u16string& name : resultPlayerNames(s.list))
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(name).c_str()));
    SendMessageW(box, CB_SETCURSEL, 0, 0);
}

// The list being left goes back to its file first.
void showGroup(HWND dialog, RESULT_LIST_STATE& s, int group)
{
    // Here s.group still names the old group. A caller whose old list must not be written sets it
    // to -1 first, as deleteGroup does.
    if (s.group >= 0) saveResultList(s.group, s.list);
    s.group = group;
    // Emptied before loading, so that nothing of the old group can remain under the new number.
    s.list = {};
    if (group >= 0) loadResultList(group, s.list);
    fillPlayers(dialog, s);
    fillRows(dialog, s);
}

// Empty slots get no row, so a row number is not a slot number: with slots 0 and 2 in use there
// are two rows, carrying 0 and 2 as item data. Call it after showGroup, since s.group decides
// which row is selected.
void fillGroups(HWND dialog, RESULT_LIST_STATE& s)
{
    HWND box = GetDlgItem(dialog, IDC_RL_GROUPS);
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (size_t slot = 0; slot < s.groups.slots.size(); ++slot) {
        if (!s.groups.slots[slot]) continue;
        const LRESULT row = SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(s.groups.slots[slot]->name).c_str()));
        SendMessageW(box, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(slot));
        if (static_cast<int>(slot) == s.group) SendMessageW(box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
}

void initialiseList(HWND dialog, RESULT_LIST_STATE& s)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
    HWND list = listOf(dialog);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(list, &client);
    static const wchar_t* headings[] = {L"対局日", L" 対局名", L"黒番", L"白番", L"手合割", L"勝敗"};
    static const int widths[] = {16, 26, 13, 13, 11, 20};   // hundredths of the width
    for (int c = 0; c < 6; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        // The shares add up to 99, so the columns stay just inside the list. At 600 pixels they
        // are 96, 156, 78, 78, 66 and 120, together 594.
        col.cx = client.right * widths[c] / 100;
        col.pszText = const_cast<wchar_t*>(headings[c]);
        ListView_InsertColumn(list, c, &col);
    }
    // Finds the lowest slot in use, or leaves -1 when there are no groups.
    int first = -1;
    for (size_t slot = 0; slot < s.groups.slots.size() && first < 0; ++slot)
        if (s.groups.slots[slot]) first = static_cast<int>(slot);
    // Keeps showGroup from saving the still empty list over a group's file.
    s.group = -1;
    showGroup(dialog, s, first);
    fillGroups(dialog, s);
}

// The set drops repeated places and returns the rest sorted, ready for the form's drop-down list.
std::vector<std::u16string> knownPlaces(const RESULT_LIST& list)
{
    std::set<std::u16string> places;
    for (const auto& e : list.slots)
        if (e && !e->place.empty()) places.insert(e->place);
    return {places.begin(), places.end()};
}

// Adds or edits through the same form; slot -1 marks a new entry. Nothing in the list changes
// unless the form ends with IDOK.
void editEntry(HWND dialog, RESULT_LIST_STATE& s, bool adding)
{
    const int slot = adding ? -1 : selectedSlot(dialog, s);
    if (!adding && slot < 0) return;
    RESULT_ENTRY_STATE e{s.board, s.list, slot, {}, knownPlaces(s.list), {}};
    if (!adding) e.form = formOf(*s.list.slots[static_cast<size_t>(slot)]);
    if (runModalDialog(s.board.resourceModule(), IDD_RESULT_ENTRY, dialog, resultEntryProc,
                       reinterpret_cast<LPARAM>(&e)) != IDOK)
        return;
    if (adding) {
        addResultEntry(s.list, e.entry);
    } else {
        // The accepted entry takes the place of the old one, so its index must name that same
        // slot.
        e.entry.index = static_cast<int16_t>(slot);
        s.list.slots[static_cast<size_t>(slot)] = e.entry;
    }
    // At once: the log must not wait for the dialog to close.
    saveResultList(s.group, s.list);
    if (RESULT_GROUP* g = s.groups.slots[static_cast<size_t>(s.group)] ? &*s.groups.slots[static_cast<size_t>(s.group)] : nullptr)
        g->slotCount = static_cast<int16_t>(s.list.slots.size());
    saveResultGroups(s.groups);
    // An edit can bring in or remove a player name, so the names are rebuilt too, and the filter
    // returns to all players.
    fillPlayers(dialog, s);
    fillRows(dialog, s);
}

void deleteEntry(HWND dialog, RESULT_LIST_STATE& s)
{
    const int slot = selectedSlot(dialog, s);
    if (slot < 0) return;
    // This reference points into the slot, so it must not be used after the reset below.
    const RESULT_ENTRY& e = *s.list.slots[static_cast<size_t>(slot)];
    if (!askYesNo(loadTextCopy(kTextDeleteEntry), loadTextCopy(kTextResultRecordTitle), e.gameName)) return;
    // The slot is emptied, not erased, so later entries keep their slot numbers. Only the rows are
    // refilled, which leaves the player filter as chosen.
    s.list.slots[static_cast<size_t>(slot)].reset();
    saveResultList(s.group, s.list);
    fillRows(dialog, s);
}

void newGroup(HWND dialog, RESULT_LIST_STATE& s)
{
    std::u16string name = dialogItemText(dialog, IDC_RL_GROUP_NAME);
    if (name.empty()) name = loadTextCopy(kTextNewResultGroup);
    const int slot = addResultGroup(s.groups, name);
    // A negative slot means no group was added, and the typed name stays in the box.
    if (slot < 0) return;
    saveResultGroups(s.groups);
    showGroup(dialog, s, slot);
    fillGroups(dialog, s);
    setText(dialog, IDC_RL_GROUP_NAME, u"");
}

void deleteGroup(HWND dialog, RESULT_LIST_STATE& s)
{
    if (s.group < 0) return;
    const std::u16string name = s.groups.slots[static_cast<size_t>(s.group)]->name;
    if (!askYesNo(loadTextCopy(kTextDeleteResultGroup), loadTextCopy(kTextResultRecordTitle), name)) return;
    deleteResultFile(s.group);
    s.groups.slots[static_cast<size_t>(s.group)].reset();
    saveResultGroups(s.groups);
    // Without this showGroup would save the list still in memory and bring back the file just
    // deleted.
    s.group = -1;
    // The lowest remaining group is shown next. If there is none, -1 leaves an empty list and
    // disables the buttons that need a group.
    int next = -1;
    for (size_t slot = 0; slot < s.groups.slots.size() && next < 0; ++slot)
        if (s.groups.slots[slot]) next = static_cast<int>(slot);
    showGroup(dialog, s, next);
    fillGroups(dialog, s);
}

bool askWithSaveDialog(HWND owner, std::u16string& path)
{
    // The zero-filled buffer begins as an empty string, so the dialog suggests no file name.
    std::wstring file(MAX_PATH, L'\0');
    std::wstring filter;
    const std::vector<FILE_FILTER> filters = csvFileFilters();
    // The filter is a run of null-terminated pairs closed by one more null: name CSV with pattern
    // *.csv becomes CSV\0*.csv\0\0.
    for (const FILE_FILTER& f : filters) filter += toWide(f.name) + L'\0' + toWide(f.pattern) + L'\0';
    filter += L'\0';
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"csv";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&ofn)) return false;
    // c_str() cuts the path at its first null; the string itself still has MAX_PATH characters.
    path = fromWide(file.c_str());
    return true;
}

// Writes the rows as shown, so the player filter limits the file too. The status text appears only
// if the export succeeds.
void exportRows(HWND dialog, RESULT_LIST_STATE& s)
{
    if (s.group < 0) return;
    std::u16string path;
    if (!g_askCsvPath(dialog, path)) return;
    if (exportResultCsv(path, s.groups.slots[static_cast<size_t>(s.group)]->name, s.list, s.shown))
        s.board.setStatusText(0, csvDoneText(path));
}

INT_PTR CALLBACK resultListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initialiseList(dialog, *reinterpret_cast<RESULT_LIST_STATE*>(lParam));
        return TRUE;
    }
    auto* s = stateOf<RESULT_LIST_STATE>(dialog);
    if (!s) return FALSE;
    if (message == WM_NOTIFY) {
        const auto& h = *reinterpret_cast<const NMHDR*>(lParam);
        if (h.idFrom == IDC_RL_LIST && h.code == LVN_ITEMCHANGED) showDetails(dialog, *s);
        // A double click with no row selected does nothing, as editEntry returns on slot -1.
        if (h.idFrom == IDC_RL_LIST && h.code == NM_DBLCLK) editEntry(dialog, *s, false);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
    // Both keys simply close the window; changes are already in the files, so there is nothing to
    // cancel.
    case IDCANCEL: EndDialog(dialog, IDOK); return TRUE;
    case IDC_RL_GROUPS:
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            const LRESULT row = SendDlgItemMessageW(dialog, IDC_RL_GROUPS, LB_GETCURSEL, 0, 0);
            // The slot comes from the item data, because rows skip empty slots.
            if (row >= 0)
                showGroup(dialog, *s, static_cast<int>(SendDlgItemMessageW(dialog, IDC_RL_GROUPS, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
        }
        return TRUE;
    case IDC_RL_PLAYER:
        if (HIWORD(wParam) == CBN_SELCHANGE) fillRows(dialog, *s);
        return TRUE;
    case IDC_RL_ADD: editEntry(dialog, *s, true); return TRUE;
    case IDC_RL_EDIT: editEntry(dialog, *s, false); return TRUE;
    case IDC_RL_DELETE: deleteEntry(dialog, *s); return TRUE;
    case IDC_RL_NEW_GROUP: newGroup(dialog, *s); return TRUE;
    case IDC_RL_DELETE_GROUP: deleteGroup(dialog, *s); return TRUE;
    case IDC_RL_EXPORT: exportRows(dialog, *s); return TRUE;
    default: return FALSE;
    }
}

}  // namespace

CsvPathPicker g_askCsvPath = askWithSaveDialog;

void openResultList(CIgoBoard& board)
{
    RESULT_LIST_STATE state{board, {}, -1, {}, {}};
    loadResultGroups(state.groups);
    runModalDialog(board.resourceModule(), IDD_RESULT_LIST, board.ownerWindow(), resultListProc,
                   reinterpret_cast<LPARAM>(&state));
    // If the dialog never opened, the group is still -1 and no list is written.
    if (state.group >= 0) saveResultList(state.group, state.list);
    saveResultGroups(state.groups);
}

void registerResultListCommands(CIgoBoard& board)
{
    if (!board.isMainBoard) return;
    board.commands.add(IDM_RESULT_LIST, [&board](const COMMAND_CALL&) { openResultList(board); });
}

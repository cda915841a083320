/*
 * Brings game records to a board window from the open dialog, dropped files or text, the clipboard
 * and the demo folder, and shows the last game read. Files, text and the clipboard become import
 * items and pass through run, which imports them at once or keeps them in waiting_ while another
 * import or dialog is active. After an import the last game is opened in the mode of its group,
 * and then the waiting items are taken in. The drop-receive window is a single modeless dialog;
 * closeDropWindow ends it and shows the main window again.
 */
#include "formats/ui/board_import.h"

#include "board/ui/igo_board.h"
#include "formats/intake_guard.h"
#include "formats/ui/file_drop_target.h"
#include "formats/ui/import_dialog_window.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/modes.h"
#include "store/data_folder.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr size_t kOpenNameBuffer = 26000;
constexpr int kTextDropReady = 18520;
constexpr int kTextDropUnavailable = 18521;
constexpr UINT_PTR kDropSubclassId = 0x4D49;   // the frame's subclass for WM_DROPFILES

// Builds the list of label and pattern pairs, each ended by a zero, with one more zero to close
// the list. The explicit lengths keep the embedded zeros, at which a plain literal conversion
// would stop, so a changed text needs a changed length. The shorter SGF pair, for example, has 17
// + 1 + 5 + 1 = 24 characters.
std::wstring openFilter(bool autoSaved)
{
    std::wstring filter = autoSaved ? std::wstring(L"SGF files {*.sgf}\0*.sgf;*.sgf$\0", 31)
                                    : std::wstring(L"SGF files {*.sgf}\0*.sgf\0", 24);
    filter += std::wstring(L"UGF files {*.ugf;*.ugi}\0*.ugf;*.ugi\0All files\0*.*\0\0", 51);
    return filter;
}

std::vector<std::u16string> systemOpenDialog(HWND owner, bool autoSaved, const std::u16string& startFolder)
{
    std::wstring names(kOpenNameBuffer, L'\0');
    const std::wstring filter = openFilter(autoSaved);
    const std::wstring folder = toWide(startFolder);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = names.data();
    ofn.nMaxFile = static_cast<DWORD>(names.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // An empty result stands for a cancelled dialog and equally for a failed call, such as a
    // selection too long for the buffer.
    if (!GetOpenFileNameW(&ofn)) return {};
    // One name: the full path. Several: the folder, then each name, each ended by a zero.
    std::vector<std::wstring> parts;
    // Stops at the empty string that closes the list. The folder C:\games with a.sgf and b.sgf
    // gives three parts and two paths; a single selection gives one part, and the loop from 1 then
    // adds nothing.
    for (const wchar_t* p = names.c_str(); *p; p += wcslen(p) + 1) parts.emplace_back(p);
    std::vector<std::u16string> paths;
    if (parts.size() == 1) paths.push_back(fromWide(parts[0]));
    for (size_t i = 1; i < parts.size(); ++i) paths.push_back(fromWide(parts[0] + L"\\" + parts[i]));
    return paths;
}

std::u16string folderOfPath(const std::u16string& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(path), ec)) return path;
    const size_t cut = path.find_last_of(u"\\/");
    return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut);
}

std::u16string programFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L'\\') == std::wstring::npos ? 0 : folder.find_last_of(L'\\'));
    return fromWide(folder);
}

// The first matching flag decides, so a group with both kGroupMailGo and kGroupPlay gets
// kModeMailGo. Without a match the group is opened for viewing.
int modeOfGroupFlags(int flags)
{
    if (flags & kGroupMailGo) return kModeMailGo;
    if (flags & kGroupFinishedMailGo) return kModeMailGoFinished;
    if (flags & kGroupPlay) return kModePlay;
    if (flags & kGroupFinishedPlay) return kModePlayFinished;
    if (flags & kGroupProblems) return kModeProblems;
    return kModeViewing;
}

LRESULT CALLBACK frameDropProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (message != WM_DROPFILES) return DefSubclassProc(window, message, wParam, lParam);
    auto drop = reinterpret_cast<HDROP>(wParam);
    // The names are copied out before DragFinish frees the drop data they come from.
    const std::vector<std::wstring> names = droppedFileNames(drop);
    DragFinish(drop);
    std::vector<std::u16string> paths;
    for (const std::wstring& n : names) paths.push_back(fromWide(n));
    if (!paths.empty()) reinterpret_cast<CBoardImport*>(data)->openFiles(paths);
    return 0;
}

// --- Drop-receive window ---------------------------------------------------------------

struct DROP_WINDOW {
    CBoardImport* import = nullptr;
    // Set only when RegisterDragDrop succeeded, so closing revokes nothing that was never
    // registered.
    bool registered = false;
};

// The one open drop-receive window, or null when there is none.
HWND g_dropWindow = nullptr;

// Ends the window and frees its state. The drop target is revoked while its control still exists,
// and the state is deleted last because the steps before it read from it.
void closeDropWindow(HWND window)
{
    auto* state = reinterpret_cast<DROP_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
    if (state && state->registered) RevokeDragDrop(GetDlgItem(window, IDC_DROP_TEXT));
    if (state && state->import) ShowWindow(state->import->window.hostWindow(), SW_SHOW);
    if (g_dropWindow == window) g_dropWindow = nullptr;
    DestroyWindow(window);
    delete state;
}

INT_PTR CALLBACK dropWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto* state = reinterpret_cast<DROP_WINDOW*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
        // Taken out of the state here because the handler closes the window, which deletes the
        // state, before it opens the records.
        CBoardImport* import = state->import;
        // The handler closes this window first; the records then go to the main board.
        auto* target = new CFileDropTarget([window, import](const wchar_t* const* strings, int count) {
            closeDropWindow(window);
            if (count > 0) {
                std::vector<std::u16string> paths;
                for (int i = 0; i < count; ++i) paths.push_back(fromWide(strings[i]));
                import->openFiles(paths);
            } else if (strings && strings[0]) {
                import->openText(fromWide(strings[0]));
            }
        });
        // The count starts at 0, so this reference holds the target during registration. After the
        // Release below, only the registration keeps it alive; if that failed, the Release deletes
        // it.
        target->AddRef();
        OleInitialize(nullptr);
        state->registered = RegisterDragDrop(GetDlgItem(window, IDC_DROP_TEXT), target) == S_OK;
        target->Release();
        SetDlgItemTextW(window, IDC_DROP_TEXT,
                        toWide(loadTextCopy(state->registered ? kTextDropReady : kTextDropUnavailable)).c_str());
        // Focus on the button, so the guidance is not shown selected.
        SetFocus(GetDlgItem(window, IDCANCEL));
        // FALSE keeps the focus just set; with TRUE the dialog manager would set its own default
        // focus.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            closeDropWindow(window);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        closeDropWindow(window);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

OpenFilesFn g_chooseRecordFiles = systemOpenDialog;

CBoardImport::CBoardImport(CIgoBoard& windowIn)
    : CRecordImport(windowIn, windowIn.shell.settings, windowIn.shell.groups, windowIn.shell.games,
                    windowIn.shell.members),
      window(windowIn)
{
}

// True also means that the items were only queued. Otherwise the result is that of this batch
// alone, whatever becomes of waiting items taken in at the end.
bool CBoardImport::run(std::vector<IMPORT_ITEM> items)
{
    if (busy || intakeBlocked()) {
        // Waits until the open dialog closes.
        waiting_.insert(waiting_.end(), items.begin(), items.end());
        return true;
    }
    const bool ok = importItems(std::move(items));
    showLastImported();
    window.updateCommandStates();
    takeWaitingRecords();
    return ok;
}

void CBoardImport::takeWaitingRecords()
{
    // The queue is emptied before run is called, because run ends by calling this method again.
    // Items that arrive during that import form the next batch, and the chain stops when none are
    // left or the intake is blocked.
    if (waiting_.empty() || busy || intakeBlocked()) return;
    std::vector<IMPORT_ITEM> items = std::move(waiting_);
    waiting_.clear();
    run(std::move(items));
}

bool CBoardImport::openFiles(const std::vector<std::u16string>& paths)
{
    std::vector<IMPORT_ITEM> items;
    for (const std::u16string& p : paths) items.push_back({IMPORT_ITEM::Source::File, p, {}, false});
    // Only a single path is remembered here; for several, chooseRecordFiles has already stored
    // their folder.
    if (paths.size() == 1) recordFilePath = paths[0];
    return run(std::move(items));
}

bool CBoardImport::openText(const std::u16string& text)
{
    return run({{IMPORT_ITEM::Source::Text, {}, text, false}});
}

bool CBoardImport::openClipboard() { return run({IMPORT_ITEM{}}); }

bool CBoardImport::openSampleRecords()
{
    // The demo folder is looked for beside the executable, not in the current directory.
    const bool ok = loadDemoRecords(joinPath(programFolder(), kDemoFolderName));
    showLastImported();
    window.updateCommandStates();
    return ok;
}

void CBoardImport::askImportChoice(IMPORT_DIALOG& dialog)
{
    runImportDialog(window.resourceModule(), window.ownerWindow(), dialog);
}

bool CBoardImport::selectGroup(int group) { return window.shell.openGroup(group); }

// Every outcome but Failed lets the import go on.
bool CBoardImport::saveCurrentGame() { return window.shell.saveBeforeLeaving(true) != SaveOutcome::Failed; }

// The game read last is opened as any stored game is, in the mode of its group.
void CBoardImport::showLastImported()
{
    // The last outcome marked as imported wins: after two imported games and one that was not, the
    // second is shown. With none, or when its group is not found, the window stays as it is.
    const IMPORT_OUTCOME* last = nullptr;
    for (const IMPORT_OUTCOME& o : outcomes)
        if (o.imported) last = &o;
    if (!last) return;
    GROUP_INFO* group = findGroup(groups, last->group);
    if (!group) return;
    const int mode = modeOfGroupFlags(group->flags);
    // Set before the mode changes, since changeMode is given no game number. The same mode, or one
    // without a button set, opens the game directly instead.
    group->currentGame = last->game;
    groups.changed = true;
    if (mode != window.shell.mode && modeHasButtonSet(mode)) {
        rememberGroupForMode(settings, groups, mode, last->group);
        window.changeMode(mode);
    } else {
        window.shell.openGame(last->game);
    }
}

// False when nothing was chosen as well as when the import fails. For autoSaved the dialog starts
// in the SGF folder of the current group, which is created if needed; an error in creating it is
// ignored.
bool chooseRecordFiles(CBoardImport& import, bool autoSaved)
{
    std::u16string start = folderOfPath(import.recordFilePath);
    if (autoSaved) {
        start = joinPath(groupFolderPath(import.games.groupNumber), u"SGF");
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(start), ec);
    }
    const std::vector<std::u16string> paths = g_chooseRecordFiles(import.window.ownerWindow(), autoSaved, start);
    if (paths.empty()) return false;
    import.recordFilePath = paths.size() == 1 ? paths[0] : folderOfPath(paths[0]);
    return import.openFiles(paths);
}

// The subclass keeps the address of import, so import has to outlive the drops on this frame. A
// second call for the same frame replaces the stored import.
void acceptFileDrops(HWND frame, CBoardImport& import)
{
    if (!frame) return;
    DragAcceptFiles(frame, TRUE);
    SetWindowSubclass(frame, frameDropProc, kDropSubclassId, reinterpret_cast<DWORD_PTR>(&import));
}

HWND showDropReceiveWindow(CBoardImport& import)
{
    if (g_dropWindow) return g_dropWindow;
    auto* state = new DROP_WINDOW{&import};
    HWND window = CreateDialogParamW(import.window.resourceModule(), MAKEINTRESOURCEW(IDD_DROP_RECEIVE), nullptr,
                                     dropWindowProc, reinterpret_cast<LPARAM>(state));
    // Without a window there is no closeDropWindow call to free the state, so it is freed here.
    if (!window) {
        delete state;
        return nullptr;
    }
    g_dropWindow = window;
    ShowWindow(window, SW_SHOW);
    ShowWindow(import.window.hostWindow(), SW_HIDE);
    return window;
}

/*
 * Shows the program's help in one modeless window shared by the main and review boards. A request
 * arrives from a menu command, a dialog's help button or the F1 hook and ends in showHelpTopic,
 * which opens the data, makes sure of the window, moves the browser and shows its view. The state
 * sits in one static HELP_STATE; the browser decides what is visible and showView copies that into
 * the controls. The data must be open before the window is made, because the window's handlers use
 * the browser. Closing the window just hides it.
 */
#include "app/help_window.h"

#include "app/app_state.h"
#include "app/language_library.h"
#include "board/ui/igo_board.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/help_data.h"
#include "shell/window_place.h"
#include "store/data_folder.h"

#include <commctrl.h>

#include <memory>
#include <vector>

namespace {

// The help site (the support link's base and the product's path word on it).
constexpr char16_t kHelpSiteBase[] = u"https://morivo.example/help/";
constexpr char16_t kHelpSitePathWord[] = u"morivo";

constexpr int kMargin = 6;
constexpr int kButtonHeight = 24;
constexpr int kGap = 4;

struct HELP_STATE {
    CHelpData data;
    std::unique_ptr<CHelpBrowser> browser;
    HWND window = nullptr;
    CIgoBoard* owner = nullptr;   // the board whose window holds the help window
    CIgoBoard* active = nullptr;  // the board F1 asks
    std::vector<HTREEITEM> items; // per index entry, null outside the tree
    CHelpRequestGate gate;
    // Set while the code itself changes the tree, so that helpProc does not take the resulting
    // selection notices for the user's clicks.
    bool filling = false;
};

HELP_STATE& help()
{
    static HELP_STATE state;
    return state;
}

uint64_t creationTimeOf(const std::u16string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // A high half of 1 and a low half of 2 give 0x100000002. A file that cannot be read gives 0.
    return (uint64_t{data.ftCreationTime.dwHighDateTime} << 32) | data.ftCreationTime.dwLowDateTime;
}

// A failure is not remembered, so the next request tries again. The browser is made only after the
// data has opened, and it then serves for the rest of the run.
bool openHelpData()
{
    HELP_STATE& h = help();
    if (h.data.isOpen()) return true;
    const std::u16string index = joinPath(dataFolderPath(), kHelpIndexFile);
    if (!h.data.open(fromWide(programFolder()), index, creationTimeOf)) return false;
    h.browser = std::make_unique<CHelpBrowser>(h.data);
    return true;
}

CIgoBoard* boardOfWindow(HWND window)
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    // A window belongs to a board when it is the board's owner window or when its top-level parent
    // is the board's host window. The main board is tried first, and null means neither matched.
    for (CIgoBoard* board : {app().board, app().reviewBoard})
        if (board && root && (board->ownerWindow() == window || board->hostWindow() == root)) return board;
    return nullptr;
}

void placeButton(HWND window, int id, int x, int y, int width, bool shown)
{
    HWND button = GetDlgItem(window, id);
    SetWindowPos(button, nullptr, x, y, width, kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(button, shown ? SW_SHOWNA : SW_HIDE);
}

void storePlace(HWND window)
{
    // A minimised window reports a place off the screen, which must not replace the remembered
    // one.
    if (IsIconic(window)) return;
    RECT r;
    GetWindowRect(window, &r);
    app().settings.helpWindow = {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Arranges the controls bottom up: the navigation row, the command row above it, and the tree and
// text in the remaining height. In a client area of 800 by 600 the rows start at 570 and 542, the
// tree is 240 wide, and the text starts at 250 and is 544 wide. Without the tree the text starts
// at the margin, 6.
void layout(HWND window)
{
    HELP_STATE& h = help();
    const HELP_VIEW& view = h.browser->view();
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right, height = client.bottom;
    const int navY = height - kMargin - kButtonHeight;
    const int commandY = navY - kGap - kButtonHeight;
    const int treeWidth = view.treeShown ? width * 3 / 10 : 0;
    const int textX = kMargin + (treeWidth ? treeWidth + kGap : 0);
    const int textWidth = width - textX - kMargin;
    HWND tree = GetDlgItem(window, IDC_HELP_TREE);
    SetWindowPos(tree, nullptr, kMargin, kMargin, treeWidth, commandY - kGap - kMargin, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(tree, view.treeShown ? SW_SHOWNA : SW_HIDE);
    SetWindowPos(GetDlgItem(window, IDC_HELP_TEXT), nullptr, textX, kMargin, textWidth, commandY - kGap - kMargin,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    // Three command buttons and the link share the text's width. A width of 544 leaves 532 after
    // three gaps, so each gets 133. In a narrow window they stay at 60 and may run past the text's
    // edge.
    const int commandWidth = std::max(60, (textWidth - 3 * kGap) / 4);
    const int ids[] = {IDC_HELP_COMMAND_1, IDC_HELP_COMMAND_2, IDC_HELP_COMMAND_3};
    for (size_t i = 0; i < 3; ++i)
        placeButton(window, ids[i], textX + static_cast<int>(i) * (commandWidth + kGap), commandY, commandWidth,
                    i < view.buttons.size());
    placeButton(window, IDC_HELP_LINK, textX + 3 * (commandWidth + kGap), commandY, commandWidth,
                view.link != HelpLinkKind::None);

    const struct {
        int id, width;
    } nav[] = {{IDC_HELP_BACK_HISTORY, 44}, {IDC_HELP_FORWARD_HISTORY, 44}, {IDC_HELP_PREVIOUS, 72},
               {IDC_HELP_NEXT, 72},         {IDC_HELP_CONTENTS, 60}};
    // Each button starts one gap after the previous one: 6, 54, 102, 178 and 254.
    int x = kMargin;
    for (const auto& n : nav) {
        placeButton(window, n.id, x, navY, n.width, true);
        x += n.width + kGap;
    }
    placeButton(window, IDC_HELP_HIDE, width - kMargin - 60, navY, 60, true);
    InvalidateRect(window, nullptr, TRUE);
    storePlace(window);
}

void fillTree(HWND window)
{
    HELP_STATE& h = help();
    HWND tree = GetDlgItem(window, IDC_HELP_TREE);
    h.filling = true;
    TreeView_DeleteAllItems(tree);
    const auto& entries = h.data.index().entries;
    h.items.assign(entries.size(), nullptr);
    // Holds the latest item on each level. Levels 1 to 6 are used, and the spare slots keep the
    // index within bounds.
    HTREEITEM parents[8] = {};
    for (const HELP_INDEX_ENTRY& e : entries) {
        if (e.level < 1 || e.level > 6) continue;
        std::wstring title = toWide(h.data.title(e.index));
        TVINSERTSTRUCTW insert = {};
        HTREEITEM parent = TVI_ROOT;
        // Takes the nearest higher level that has an item, so a skipped level does not lose the
        // entry. For the levels 1, 3, 2 both later entries hang under the first.
        for (int level = e.level - 1; level >= 1; --level)
            if (parents[level]) {
                parent = parents[level];
                break;
            }
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = title.data();
        insert.item.lParam = e.index;
        HTREEITEM item = TreeView_InsertItem(tree, &insert);
        h.items[e.index] = item;
        parents[e.level] = item;
        // Deeper items belong to an earlier branch now; without clearing them, a later entry could
        // be attached to the wrong one.
        for (int deeper = e.level + 1; deeper < 8; ++deeper) parents[deeper] = nullptr;
        // Expanded only after the insertion, because an item without children cannot be expanded.
        if (parent != TVI_ROOT) TreeView_Expand(tree, parent, TVE_EXPAND);
    }
    h.filling = false;
}

// Puts the browser's view into the controls.
void showView(HWND window)
{
    HELP_STATE& h = help();
    const HELP_VIEW& view = h.browser->view();
    // The title is set off by a blank line, with the CR LF pairs that an edit control needs for
    // line breaks.
    SetDlgItemTextW(window, IDC_HELP_TEXT, toWide(view.title.empty() ? view.text : view.title + u"\r\n\r\n" + view.text).c_str());
    const int ids[] = {IDC_HELP_COMMAND_1, IDC_HELP_COMMAND_2, IDC_HELP_COMMAND_3};
    for (size_t i = 0; i < view.buttons.size() && i < 3; ++i)
        SetDlgItemTextW(window, ids[i], toWide(view.buttons[i].caption).c_str());
    SetDlgItemTextW(window, IDC_HELP_LINK, toWide(view.linkCaption).c_str());
    SetDlgItemTextW(window, IDC_HELP_CONTENTS, toWide(view.contentsCaption).c_str());
    EnableWindow(GetDlgItem(window, IDC_HELP_BACK_HISTORY), view.canGoBack);
    EnableWindow(GetDlgItem(window, IDC_HELP_FORWARD_HISTORY), view.canGoForward);
    EnableWindow(GetDlgItem(window, IDC_HELP_PREVIOUS), view.canPrevious);
    EnableWindow(GetDlgItem(window, IDC_HELP_NEXT), view.canNext);
    // While the tree is hidden the button stays enabled whatever the view says, so the tree can be
    // brought back.
    EnableWindow(GetDlgItem(window, IDC_HELP_CONTENTS), view.contentsEnabled || !view.treeShown);
    // An entry outside the list, or one that fillTree skipped, leaves the tree's selection
    // unchanged.
    if (view.entry >= 0 && static_cast<size_t>(view.entry) < h.items.size() && h.items[view.entry]) {
        h.filling = true;
        TreeView_SelectItem(GetDlgItem(window, IDC_HELP_TREE), h.items[view.entry]);
        h.filling = false;
    }
    // Comes last because the view decides whether the tree, the command buttons and the link are
    // shown and how much room the text gets.
    layout(window);
}

void runCommandButton(size_t index)
{
    HELP_STATE& h = help();
    const HELP_VIEW& view = h.browser->view();
    if (index >= view.buttons.size() || !h.owner) return;
    // Goes to the window of the board that holds the help window, which need not be the board F1
    // asks. Posting lets the button's own message finish first.
    PostMessageW(h.owner->hostWindow(), WM_COMMAND, MAKEWPARAM(view.buttons[index].command, 0), 0);
}

void followLink(HWND window)
{
    const std::optional<std::u16string> address = help().browser->followLink(kHelpSiteBase, kHelpSitePathWord);
    // The shell is called only when the browser gives an address; the view is shown again in
    // either case.
    if (address) g_shellExecute(window, L"open", toWide(*address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    showView(window);
}

// The cases that break have moved the browser and need showView afterwards. The others return
// directly because they handle their own display or change nothing in the view. The browser is
// used untested, since the window is not created before openHelpData has succeeded.
bool command(HWND window, int id)
{
    CHelpBrowser& browser = *help().browser;
    switch (id) {
    case IDC_HELP_BACK_HISTORY: browser.goBack(); break;
    case IDC_HELP_FORWARD_HISTORY: browser.goForward(); break;
    case IDC_HELP_PREVIOUS: browser.previous(); break;
    case IDC_HELP_NEXT: browser.next(); break;
    case IDC_HELP_CONTENTS: browser.toggleTree(); break;
    case IDC_HELP_COMMAND_1: runCommandButton(0); return true;
    case IDC_HELP_COMMAND_2: runCommandButton(1); return true;
    case IDC_HELP_COMMAND_3: runCommandButton(2); return true;
    case IDC_HELP_LINK: followLink(window); return true;
    case IDC_HELP_HIDE:
    case IDCANCEL: ShowWindow(window, SW_HIDE); return true;
    default: return false;
    }
    showView(window);
    return true;
}

INT_PTR CALLBACK helpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_SIZE:
        if (help().browser && wParam != SIZE_MINIMIZED) layout(window);
        return TRUE;
    case WM_EXITSIZEMOVE:
        // A plain move sends no WM_SIZE, so the place is stored here as well as in layout.
        storePlace(window);
        return TRUE;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {360, 240};
        return TRUE;
    case WM_COMMAND: return command(window, LOWORD(wParam));
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_HELP_TREE && header->code == TVN_SELCHANGEDW && !help().filling) {
            const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            help().browser->showEntry(static_cast<int>(change->itemNew.lParam));
            showView(window);
        }
        return TRUE;
    }
    case WM_CLOSE: ShowWindow(window, SW_HIDE); return TRUE;
    default: return FALSE;
    }
}

// The saved place, or the default one, fitted to the desktop as the main window is.
void placeWindow(HWND window)
{
    WINDOW_PLACE saved = app().settings.helpWindow;
    // Without a stored width the window keeps the place its dialog template gave it.
    if (saved.width <= 0) return;
    // A left edge of -1600 or less is taken as unusable and replaced by a fixed place, which still
    // goes through the fitting below.
    if (saved.left <= -1600) saved = {400, 64, 800, 768};
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const PLACE_RECT whole = {desktop.left, desktop.top, desktop.right, desktop.bottom};
    const WINDOW_PLACE place = fitMainWindowPlace(saved, whole, std::span<const PLACE_RECT>(&whole, 1));
    SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The navigation buttons' pictures beside their captions; a missing picture leaves the caption alone.
void setButtonPictures(HWND window, HINSTANCE module)
{
    const struct {
        int button, picture;
    } pictures[] = {{IDC_HELP_NEXT, IDB_HELP_NEXT},
                    {IDC_HELP_PREVIOUS, IDB_HELP_PREVIOUS},
                    {IDC_HELP_BACK_HISTORY, IDB_HELP_HISTORY_BACK},
                    {IDC_HELP_FORWARD_HISTORY, IDB_HELP_HISTORY_FORWARD}};
    // An image list with the face colour as its mask draws the disabled state as well.
    constexpr COLORREF kMask = RGB(0xC0, 0xC0, 0xC0);
    for (const auto& p : pictures) {
        HIMAGELIST list = ImageList_LoadImageW(module, MAKEINTRESOURCEW(p.picture), 16, 1, kMask, IMAGE_BITMAP, 0);
        // The program's own module is the second choice when the given one lacks the picture.
        if (!list)
            list = ImageList_LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(p.picture), 16, 1, kMask, IMAGE_BITMAP, 0);
        if (!list) continue;
        BUTTON_IMAGELIST images = {list, {2, 0, 2, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
        SendDlgItemMessageW(window, p.button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
    }
}

HWND ensureWindow(CIgoBoard& board)
{
    HELP_STATE& h = help();
    // The window goes with the window that held it.
    if (h.window && !IsWindow(h.window)) {
        h.window = nullptr;
        h.owner = nullptr;
    }
    // A hidden window held by another board is destroyed, so that a new one can be created under
    // this board's host window. A visible one is returned as it is and keeps its owner.
    if (h.window && h.owner != &board && !IsWindowVisible(h.window)) destroyHelpWindow();
    if (h.window) return h.window;
    HINSTANCE module = board.resourceModule() ? board.resourceModule() : GetModuleHandleW(nullptr);
    // A resource module without the help dialog is passed over in favour of the program's own.
    if (!FindResourceW(module, MAKEINTRESOURCEW(IDD_HELP), MAKEINTRESOURCEW(5))) module = GetModuleHandleW(nullptr);
    h.window = CreateDialogParamW(module, MAKEINTRESOURCEW(IDD_HELP), board.hostWindow(), helpProc, 0);
    if (!h.window) return nullptr;
    h.owner = &board;
    setButtonPictures(h.window, module);
    placeWindow(h.window);
    fillTree(h.window);
    return h.window;
}

LRESULT CALLBACK keyHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // Only a message being removed from the queue counts. A peek that leaves it there would
    // otherwise answer the same key press before its real retrieval.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
        msg->message = WM_NULL;  // taken here, in every window and every modal loop
        showContextHelp();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Called when a dialog opens and again when it closes, to push and pop its id on the help context
// of the board its owner belongs to. The main board stands in when the owner matches neither, and
// without one nothing happens.
void dialogScope(HWND owner, int dialogId, bool opening)
{
    CIgoBoard* board = boardOfWindow(owner);
    if (!board) board = app().board;
    if (!board) return;
    if (opening) pushHelpContext(*board, dialogId);
    else popHelpContext(*board);
}

}  // namespace

void showHelpTopic(CIgoBoard& board, int context, int topic)
{
    if (!openHelpData()) return;
    HWND window = ensureWindow(board);
    if (!window) return;
    HELP_STATE& h = help();
    // Only when both numbers are negative is it the contents; a context alone is enough for the
    // browser to look up.
    if (context < 0 && topic < 0) h.browser->showContents();
    else h.browser->show(context, topic);
    showView(window);
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
}

void showContextHelp()
{
    HELP_STATE& h = help();
    // The gate judges the request by the current tick count, and a refused one ends here without
    // any message.
    if (!h.gate.accept(GetTickCount64())) return;
    // A review board that has gone leaves the main board to ask.
    CIgoBoard* board = h.active && (h.active == app().board || h.active == app().reviewBoard) ? h.active : app().board;
    if (board) showHelpTopic(*board, board->helpContext.current(), -1);
}

void answerDialogHelpButton()
{
    showContextHelp();
}

void setActiveHelpBoard(CIgoBoard* board)
{
    HELP_STATE& h = help();
    // Null just clears the remembered board and leaves the window alone. Here the window is at
    // most destroyed; ensureWindow makes the new one at the next request.
    h.active = board;
    // A hidden help window of the other board's window moves to this one.
    if (board && h.window && h.owner != board && !IsWindowVisible(h.window)) destroyHelpWindow();
}

void pushHelpContext(CIgoBoard& board, int dialogId)
{
    // A failed push only brings up the notice; the caller is not told.
    if (!board.helpContext.push(dialogId))
        showNotice(loadTextCopy(IDS_HELP_CONTEXT_FULL), loadTextCopy(IDS_HELP_TITLE), board.isMainBoard ? 1 : 0);
}

void popHelpContext(CIgoBoard& board)
{
    board.helpContext.pop();
}

HWND helpWindow()
{
    return help().window;
}

// Leaves the data and the browser in place, so a window created later can go on with them. The
// tree items are dropped because their handles died with the tree; fillTree builds them anew.
void destroyHelpWindow()
{
    HELP_STATE& h = help();
    if (h.window && IsWindow(h.window)) DestroyWindow(h.window);
    h.window = nullptr;
    h.owner = nullptr;
    h.items.clear();
}

void installHelpHooks()
{
    // Registering the help commands of each board leads here, but the hook must be set once. It
    // watches the calling thread alone, so the first call has to come from the thread that runs
    // the windows.
    static bool installed = false;
    if (installed) return;
    installed = true;
    SetWindowsHookExW(WH_GETMESSAGE, keyHook, nullptr, GetCurrentThreadId());
    g_dialogScope = dialogScope;
}

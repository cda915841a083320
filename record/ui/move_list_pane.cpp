/*
 * Shows the board's move list in a tree control and hands the user's clicks and keys back to the
 * board. create() builds the windows, swaps in the window procedures, attaches the pane as the
 * list's view and then asks the board for a refresh. From then on the row methods carry changes
 * from the list to the tree, with items_ leading from row ids to tree items, while notify(),
 * paneProc() and treeProc() carry input the other way. programSelects_ is raised around selections
 * and deletions made here, so that the notices they cause are not taken for the user's.
 */
#include "record/ui/move_list_pane.h"

#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

namespace {

constexpr wchar_t kPaneClass[] = L"MorivoMoveList";
constexpr int kCheckHeight = 18;
constexpr int kCommentHeight = 72;
constexpr int kGap = 2;
// The order matters: create() adds the icons in this order, and a row's icon number is used
// unchanged as the index into the resulting image list.
constexpr int kIcons[] = {IDI_LIST_BLACK_MOVE, IDI_LIST_WHITE_MOVE, IDI_LIST_VARIATION, IDI_LIST_CIRCLE,
                          IDI_LIST_SQUARE,     IDI_LIST_TRIANGLE,   IDI_LIST_CROSS,     IDI_LIST_LETTER};

// Gives null for a window whose user data has not been set yet. Both the pane and the tree store
// the same CMoveListPane pointer there.
CMoveListPane* paneOf(HWND window)
{
    return reinterpret_cast<CMoveListPane*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The class outlives a single pane, so a later pane finds it already registered and must not
// register it again.
bool registerPaneClass(HINSTANCE instance)
{
    WNDCLASSEXW c{sizeof(c)};
    if (GetClassInfoExW(instance, kPaneClass, &c)) return true;
    c.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its pane
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A window class takes a system colour in place of a brush when the colour index is raised by
    // one.
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = kPaneClass;
    return RegisterClassExW(&c) != 0;
}

}  // namespace

CMoveListPane::CMoveListPane(CIgoBoardBase& board, HINSTANCE resources) : board_(board), resources_(resources) {}

// The view is cleared only if it is still this pane, so another view attached since then stays in
// place. The window goes before the image list and the font because its child controls use both
// until they are destroyed.
CMoveListPane::~CMoveListPane()
{
    if (board_.moveList.view == this) board_.moveList.view = nullptr;
    if (pane_) DestroyWindow(pane_);
    if (images_) ImageList_Destroy(images_);
    if (font_) DeleteObject(font_);
}

// The board's list learns of the pane only at the end, so a false return leaves the list
// unattached. Whatever was made up to that point stays in the members for the destructor to
// release.
bool CMoveListPane::create(HWND parent, const RECT& area)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!registerPaneClass(instance)) return false;
    pane_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, area.left,
                            area.top, area.right - area.left, area.bottom - area.top, parent, nullptr, instance, nullptr);
    if (!pane_) return false;
    // The pointer is stored before the procedure is swapped, so paneProc can find its pane from
    // the first message it gets. Messages sent during CreateWindowExW went to DefWindowProcW.
    SetWindowLongPtrW(pane_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(pane_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CMoveListPane::paneProc));

    // A negative height asks for a character height of 12 rather than a cell height of 12, which
    // would include the internal leading.
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"ＭＳ Ｐゴシック");
    // The 10 by 10 size is only a placeholder until layout() runs. For a child window the menu
    // argument carries the control id, which WM_COMMAND and the check box calls rely on.
    auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD exStyle = 0) {
        HWND w = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, pane_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return w;
    };
    variationsOnly_ = child(L"BUTTON", L"分岐表示", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_MOVE_LIST_VARIATIONS_ONLY);
    marks_ = child(L"BUTTON", L"マーク編集", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_MOVE_LIST_MARKS);
    tree_ = child(WC_TREEVIEWW, L"", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP,
                  IDC_MOVE_LIST_TREE, WS_EX_CLIENTEDGE);
    comment_ = child(L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, IDC_MOVE_LIST_COMMENT,
                     WS_EX_CLIENTEDGE);
    if (!tree_ || !comment_) return false;

    // Room for 8 images, one for each entry of kIcons, with no growth.
    images_ = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 8, 0);
    for (const int id : kIcons) {
        HICON icon = static_cast<HICON>(LoadImageW(resources_, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0));
        // The image list keeps its own copy of the picture, so the icon can be destroyed straight
        // away.
        ImageList_AddIcon(images_, icon);
        if (icon) DestroyIcon(icon);
    }
    TreeView_SetImageList(tree_, images_, TVSIL_NORMAL);
    // treeProc uses the pane without a null check, so the pointer has to be in place before the
    // procedure is swapped. The old procedure is kept because treeProc passes on to it whatever it
    // does not handle.
    SetWindowLongPtrW(tree_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    treeDefault_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tree_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CMoveListPane::treeProc)));
    // Setting a check this way sends no BN_CLICKED, so the board's flags are copied into the boxes
    // without being reported back as a change.
    CheckDlgButton(pane_, IDC_MOVE_LIST_VARIATIONS_ONLY, board_.moveList.variationsOnly ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(pane_, IDC_MOVE_LIST_MARKS, board_.moveList.showMarks ? BST_CHECKED : BST_UNCHECKED);
    layout();
    // Attached before the refresh, so that rows sent during it reach a tree that is ready for
    // them.
    board_.moveList.view = this;
    board_.refreshMoveList();
    return true;
}

void CMoveListPane::move(const RECT& area)
{
    if (pane_) MoveWindow(pane_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void CMoveListPane::layout()
{
    RECT r{};
    GetClientRect(pane_, &r);
    const int width = r.right;
    const int half = width / 2;
    MoveWindow(variationsOnly_, 2, 0, half - 2, kCheckHeight, TRUE);
    MoveWindow(marks_, half, 0, width - half, kCheckHeight, TRUE);
    // The comment box takes the bottom 72 pixels, but never starts above 60, which leaves the tree
    // 38. With a client height of 300 it starts at 228 and the tree gets 206; with a height of 100
    // it starts at 60 and is only 40 high.
    const int commentTop = std::max(kCheckHeight + kGap + 40, static_cast<int>(r.bottom) - kCommentHeight);
    MoveWindow(tree_, 0, kCheckHeight + kGap, width, commentTop - kGap - (kCheckHeight + kGap), TRUE);
    MoveWindow(comment_, 0, commentTop, width, r.bottom - commentTop, TRUE);
}

// Null means the tree has no item for this row; the row methods test for it before they touch an
// item.
HTREEITEM CMoveListPane::itemOf(MoveRowId id) const
{
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

void CMoveListPane::setCommentText(const std::u16string& text)
{
    if (comment_) SetWindowTextW(comment_, toWide(text).c_str());
}

// Called after the board has handled the input, so the callback sees the new state. The test is
// needed because calling an empty std::function throws.
void CMoveListPane::changed()
{
    if (afterChange) afterChange();
}

// --- What the list tells the control ---------------------------------------------------------

void CMoveListPane::rowsCleared()
{
    // Deleting items can move the selection, and notify() would otherwise pass that on to the
    // board as a choice by the user.
    programSelects_ = true;
    TreeView_DeleteAllItems(tree_);
    programSelects_ = false;
    items_.clear();
}

// The parent row must already be in the tree, or nothing is inserted and the result is false. An
// insertAfter row that is not known puts the new row last under its parent.
bool CMoveListPane::rowInserted(const MOVE_LIST_ROW& row, MoveRowId insertAfter)
{
    const std::wstring text = toWide(row.text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = row.parent == kNoRow ? TVI_ROOT : itemOf(row.parent);
    if (!insert.hParent) return false;
    insert.hInsertAfter = insertAfter == kNoRow ? TVI_FIRST : insertAfter == kAppendRow ? TVI_LAST : itemOf(insertAfter);
    if (!insert.hInsertAfter) insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.iImage = row.icon;
    insert.item.iSelectedImage = row.icon;
    // The row id travels with the item, so notify() and rowAtCursor() get from an item to its row
    // without searching items_.
    insert.item.lParam = static_cast<LPARAM>(row.id);
    HTREEITEM item = TreeView_InsertItem(tree_, &insert);
    if (!item) return false;
    items_[row.id] = item;
    return true;
}

void CMoveListPane::rowRemoved(MoveRowId id)
{
    HTREEITEM item = itemOf(id);
    if (!item) return;
    // When the selected item is deleted the control selects another one by itself; the flag keeps
    // that from reaching the board.
    programSelects_ = true;
    TreeView_DeleteItem(tree_, item);  // TVN_DELETEITEM forgets every item removed
    programSelects_ = false;
}

void CMoveListPane::rowChanged(const MOVE_LIST_ROW& row)
{
    HTREEITEM item = itemOf(row.id);
    if (!item) return;
    const std::wstring text = toWide(row.text);
    TVITEMW t{};
    t.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    t.hItem = item;
    t.pszText = const_cast<wchar_t*>(text.c_str());
    t.iImage = row.icon;
    // Both images are set alike, or the icon would change when the row is selected.
    t.iSelectedImage = row.icon;
    TreeView_SetItem(tree_, &t);
}

void CMoveListPane::rowExpanded(MoveRowId id, bool expanded)
{
    if (HTREEITEM item = itemOf(id)) TreeView_Expand(tree_, item, expanded ? TVE_EXPAND : TVE_COLLAPSE);
}

void CMoveListPane::rowSelected(MoveRowId id)
{
    programSelects_ = true;
    HTREEITEM item = itemOf(id);
    // A null item clears the selection, so an id without an item leaves nothing selected. Only a
    // real item can be scrolled into view.
    TreeView_SelectItem(tree_, item);
    if (item) TreeView_EnsureVisible(tree_, item);
    programSelects_ = false;
}

// --- What the control tells the board ----------------------------------------------------------

MoveRowId CMoveListPane::rowAtCursor(POINT* screen) const
{
    POINT at{};
    GetCursorPos(&at);
    // Stored before the hit test, so the caller has a place for the popup even when no row is
    // under the cursor.
    if (screen) *screen = at;
    TVHITTESTINFO hit{};
    hit.pt = at;
    ScreenToClient(tree_, &hit.pt);
    HTREEITEM item = TreeView_HitTest(tree_, &hit);
    if (!item) return kNoRow;
    TVITEMW t{};
    t.mask = TVIF_HANDLE | TVIF_PARAM;
    t.hItem = item;
    TreeView_GetItem(tree_, &t);
    return static_cast<MoveRowId>(t.lParam);
}

// Returning 1 for the clicks tells the tree to leave out its own handling, such as opening or
// closing a branch on a double click.
LRESULT CMoveListPane::notify(const NMHDR& header)
{
    if (header.hwndFrom != tree_) return 0;
    switch (header.code) {
    case TVN_SELCHANGEDW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        // Only the user's own choice of a row goes on: not selections made by the pane, not
        // changes while the list is being filled, and not a selection that has become empty.
        if (programSelects_ || board_.moveList.filling || !change.itemNew.hItem) return 0;
        board_.onRowSelected(static_cast<MoveRowId>(change.itemNew.lParam), change.action == TVC_BYKEYBOARD);
        changed();
        return 0;
    }
    case TVN_DELETEITEMW: {
        const auto& gone = reinterpret_cast<const NMTREEVIEWW&>(header);
        const auto it = items_.find(static_cast<MoveRowId>(gone.itemOld.lParam));
        // The handle is compared too. If the id has meanwhile been given to a newer item, the
        // notice for the old one must not remove the newer entry.
        if (it != items_.end() && it->second == gone.itemOld.hItem) items_.erase(it);
        return 0;
    }
    case NM_DBLCLK:
        if (const MoveRowId id = rowAtCursor(nullptr)) {
            board_.onRowDoubleClicked(id);
            changed();
        }
        return 1;
    case NM_RCLICK: {
        POINT at{};
        const MoveRowId id = rowAtCursor(&at);
        // The board is told even when no row was hit. It and afterChange run before the popup
        // opens, so the menu appears over the state the click has left.
        board_.onRowRightClicked(id);
        changed();
        if (openPopup) openPopup(at);
        return 1;
    }
    default:
        return 0;
    }
}

LRESULT CALLBACK CMoveListPane::paneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CMoveListPane* pane = paneOf(window);
    if (!pane) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        pane->layout();
        return 0;
    case WM_NOTIFY:
        return pane->notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED &&
            (LOWORD(wParam) == IDC_MOVE_LIST_VARIATIONS_ONLY || LOWORD(wParam) == IDC_MOVE_LIST_MARKS)) {
            // An automatic check box has already switched when BN_CLICKED arrives, so this reads
            // the new states. Both are passed whichever box was clicked.
            pane->board_.setMoveListView(IsDlgButtonChecked(window, IDC_MOVE_LIST_VARIATIONS_ONLY) == BST_CHECKED,
                                         IsDlgButtonChecked(window, IDC_MOVE_LIST_MARKS) == BST_CHECKED);
            pane->changed();
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
        // The read-only comment box reads as a text field, not as a grey label.
        if (reinterpret_cast<HWND>(lParam) == pane->comment_) return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK CMoveListPane::treeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CMoveListPane* pane = paneOf(window);
    switch (message) {
    case WM_GETDLGCODE:
        // Enter and the arrows belong to the list, not to a dialog around it.
        return DLGC_WANTALLKEYS | CallWindowProcW(pane->treeDefault_, window, message, wParam, lParam);
    // These four keys go to the board alone, so Left and Right do not fold branches by the
    // control's own rules. Other keys, such as Up and Down, reach the control, and the selection
    // they move comes back through TVN_SELCHANGED.
    case WM_KEYDOWN: {
        CIgoBoardBase::ListKey key{};
        switch (wParam) {
        case VK_LEFT: key = CIgoBoardBase::ListKey::Left; break;
        case VK_RIGHT: key = CIgoBoardBase::ListKey::Right; break;
        case VK_RETURN: key = CIgoBoardBase::ListKey::Enter; break;
        case VK_SPACE: key = CIgoBoardBase::ListKey::Space; break;
        default: return CallWindowProcW(pane->treeDefault_, window, message, wParam, lParam);
        }
        pane->board_.onMoveListKey(key);
        pane->changed();
        return 0;
    }
    case WM_CHAR:
        // The message loop still makes characters of the keys handled above. For Enter and Space
        // the character code equals the virtual key code, so the same constants fit.
        if (wParam == VK_RETURN || wParam == VK_SPACE) return 0;  // no beep
        break;
    default:
        break;
    }
    return CallWindowProcW(pane->treeDefault_, window, message, wParam, lParam);
}

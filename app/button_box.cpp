/*
 * Builds a bar of tool buttons from a dialog template and a button table, and turns clicks into
 * commands for the owning board. create makes the dialog and its tooltip control and must succeed
 * before loadTable, which fills buttons_ and places each control. Windows messages enter through
 * sharedProc, which looks up the box by window handle and passes them to handleMessage; clicks end
 * in the derived class's onButton. Later state and image changes are applied to the existing
 * buttons, found by command number.
 */
#include "app/button_box.h"

#include "board/ui/igo_board.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/bar_layout.h"

#include <commctrl.h>

#include <array>
#include <utility>

namespace {

// All bars share one dialog procedure, which finds its box here.
std::array<std::pair<HWND, CButtonBox*>, 8> g_boxes{};
// Set only while CreateDialogParamW runs, because WM_INITDIALOG arrives before that call has
// returned a handle to register.
CButtonBox* g_creating = nullptr;

CButtonBox* boxOf(HWND window)
{
    for (const auto& [dialog, box] : g_boxes)
        if (dialog == window) return box;
    return nullptr;
}

// Empties the box's slots, so that rememberBox can use them again and late messages no longer
// reach the box.
void forgetBox(const CButtonBox* box)
{
    for (auto& slot : g_boxes)
        if (slot.second == box) slot = {nullptr, nullptr};
}

// Takes the first free slot; false when all eight are in use.
bool rememberBox(HWND window, CButtonBox* box)
{
    for (auto& slot : g_boxes)
        if (!slot.first) {
            slot = {window, box};
            return true;
        }
    return false;
}

// Gives the index of the popup to open, or -1 for none. The mode button depends on the board's
// mode: 1 gives popup 3, 16 gives 4, 256 gives 5, and another mode opens nothing.
int popupOfCommand(int command, int mode)
{
    switch (command) {
    case IDB_MODE_POPUP:
        return mode == 1 ? 3 : mode == 16 ? 4 : mode == 256 ? 5 : -1;
    case IDB_FINISHED_POPUP: return 6;
    case IDB_FILE_POPUP: return 7;
    case IDB_GROUP_POPUP: return 8;
    case IDB_HELP_POPUP: return 2;
    default: return -1;
    }
}

// A faded copy of a picture, for a button whose table names no disabled image.
HBITMAP fadedCopy(HBITMAP source)
{
    BITMAP bm = {};
    // A null or unreadable source gives null, which the drawing code accepts as "no disabled
    // picture".
    if (!source || !GetObjectW(source, sizeof bm, &bm)) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for rows from top to bottom. The same header serves for reading and
    // writing, so the row order stays the same both ways.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
    HDC screen = GetDC(nullptr);
    HBITMAP faded = nullptr;
    if (GetDIBits(screen, source, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS) > 0) {
        // The low byte of a COLORREF is red; that one channel stands for the brightness of the
        // button face.
        const uint32_t face = GetSysColor(COLOR_BTNFACE) & 0xFF;
        for (uint32_t& p : pixels) {
            // The weights add up to 256, so after the shift the grey value stays within 0 to 255.
            const uint32_t l = (77 * ((p >> 16) & 0xFF) + 151 * ((p >> 8) & 0xFF) + 28 * (p & 0xFF)) >> 8;
            // Keeps 35 percent of the distance below the face colour: with face 240, a grey of 40
            // becomes 240 - 70 = 170. Lighter pixels become the face colour, which also keeps the
            // unsigned subtraction from wrapping.
            const uint32_t v = l > face ? face : face - (face - l) * 35 / 100;
            p = (v << 16) | (v << 8) | v;
        }
        faded = CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
        if (faded) SetDIBits(screen, faded, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
    }
    ReleaseDC(nullptr, screen);
    return faded;
}

// A picture button, drawn by the bar so its disabled picture shows as drawn.
void drawPictureButton(const DRAWITEMSTRUCT& item, HBITMAP picture)
{
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    // Face and edge are drawn before the picture is checked, so a button without a picture still
    // looks like a button.
    DrawEdge(item.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    BITMAP bm = {};
    if (!picture || !GetObjectW(picture, sizeof bm, &bm)) return;
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, picture);
    // A pressed button moves its picture one pixel right and down, along with the sunken edge.
    const int shift = pressed ? 1 : 0;
    const int x = (r.left + r.right - bm.bmWidth) / 2 + shift;
    const int y = (r.top + r.bottom - bm.bmHeight) / 2 + shift;
    BitBlt(item.hDC, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    // The old bitmap goes back first: a bitmap still selected into a device context cannot be
    // deleted by its owner later.
    SelectObject(memory, old);
    DeleteDC(memory);
}

}  // namespace

bool isBarOwnCommand(int command)
{
    return command == IDB_MODE_POPUP || command == IDB_FINISHED_POPUP || command == IDB_FILE_POPUP ||
           command == IDB_GROUP_POPUP || command == IDB_HELP_POPUP;
}

CButtonBox::CButtonBox(CIgoBoard& owner, int dialogId) : owner_(owner), dialogId_(dialogId) {}

// The order matters. releaseButtons still needs the tooltip and dialog handles, and the box is
// forgotten before the dialog is destroyed, so that messages sent during destruction find no box.
// IsWindow covers a dialog that has already gone together with its parent.
CButtonBox::~CButtonBox()
{
    releaseButtons();
    forgetBox(this);
    if (tooltip_) DestroyWindow(tooltip_);
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
}

bool CButtonBox::create(HINSTANCE resources, HWND parent, int left, int top)
{
    resources_ = resources;
    g_creating = this;
    dialog_ = CreateDialogParamW(resources, MAKEINTRESOURCEW(dialogId_), parent, sharedProc, 0);
    g_creating = nullptr;
    if (!dialog_) return false;
    // Normally sharedProc has registered the box during WM_INITDIALOG; this covers the case where
    // it has not.
    if (!boxOf(dialog_)) rememberBox(dialog_, this);
    SetWindowPos(dialog_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The dialog owns the tooltip window. If creation fails, tooltip_ stays null and setUpButton
    // leaves out the tooltip step.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog_, nullptr,
                               resources, nullptr);
    ShowWindow(dialog_, SW_SHOW);
    return true;
}

// Zero while there is no dialog, since the rectangle starts empty.
int CButtonBox::width() const
{
    RECT r = {};
    if (dialog_) GetWindowRect(dialog_, &r);
    return r.right - r.left;
}

int CButtonBox::height() const
{
    RECT r = {};
    if (dialog_) GetWindowRect(dialog_, &r);
    return r.bottom - r.top;
}

// Removes the tooltip tools and deletes the bitmaps, which the box owns. The button windows belong
// to the dialog and stay, ready for the next table.
void CButtonBox::releaseButtons()
{
    for (BUTTON& b : buttons_) {
        if (tooltip_ && b.window) {
            TTTOOLINFOW ti = {};
            // The size has to be the one the control accepted when the tool was added.
            ti.cbSize = tooltipSize_ ? tooltipSize_ : sizeof ti;
            ti.hwnd = dialog_;
            ti.uId = reinterpret_cast<UINT_PTR>(b.window);
            SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        }
        if (b.image) DeleteObject(b.image);
        if (b.disabledImage) DeleteObject(b.disabledImage);
    }
    buttons_.clear();
}

void CButtonBox::loadTable(const BUTTON_TABLE& table)
{
    // Compares the address of the table, not its contents, and table_ goes on pointing into the
    // caller's storage. A table must therefore outlive the box and not be edited in place.
    if (!table_.empty() && table.data() == table_.data()) return;
    releaseButtons();
    table_ = table.first(buttonCount(table));
    auto loadBitmap = [this](int id) -> HBITMAP {
        return id ? static_cast<HBITMAP>(LoadImageW(resources_, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0)) : nullptr;
    };
    const BAR_GRID grid = barGridOf(dialogId_);
    buttons_.resize(table_.size());
    for (size_t i = 0; i < table_.size(); ++i) {
        BUTTON& b = buttons_[i];
        b.entry = table_[i];
        b.window = GetDlgItem(dialog_, b.entry.controlId);
        if (b.entry.kind == kButtonBitmap) {
            b.image = loadBitmap(b.entry.imageOrText);
            // An image number of 0 means the table has no disabled picture, so one is made from
            // the normal image.
            b.disabledImage = b.entry.disabledImage ? loadBitmap(b.entry.disabledImage) : fadedCopy(b.image);
        } else if (b.entry.kind == kButtonText) {
            b.text = toWide(loadTextCopy(b.entry.imageOrText));
        }
        if (b.entry.tooltip) b.tooltip = toWide(loadTextCopy(b.entry.tooltip));
        // The place follows from the position in the table, so a hidden entry still counts as a
        // position.
        const FRAME_RECT place = barButtonRect(grid, static_cast<int>(i));
        if (b.window)
            SetWindowPos(b.window, nullptr, place.left, place.top, place.width, place.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        setUpButton(b);
    }
    // The dialog is sized last, from the number of entries, and keeps its position.
    const FRAME_RECT size = barSize(grid, static_cast<int>(table_.size()));
    SetWindowPos(dialog_, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only a bar whose grid has a list width places the mode label and the game list, after the
    // buttons.
    if (grid.listWidth > 0) {
        const int count = static_cast<int>(table_.size());
        const FRAME_RECT label = barLabelRect(grid, count);
        const FRAME_RECT list = barListRect(grid, count);
        if (HWND w = GetDlgItem(dialog_, IDC_MODE_LABEL))
            SetWindowPos(w, nullptr, label.left, label.top, label.width, label.height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (HWND w = GetDlgItem(dialog_, IDC_GAME_LIST_BOX))
            SetWindowPos(w, nullptr, list.left, list.top, list.width, list.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Gives a button its first state, look and tooltip. A hidden entry returns early and gets no
// tooltip.
void CButtonBox::setUpButton(BUTTON& b)
{
    if (!b.window) return;
    const int command = commandOf(b.entry);
    b.state = owner_.stateOf(command, dialogId_ == IDD_RECORD_BAR ? CommandSource::RecordBar : CommandSource::MainBar);
    // The bar answers these commands itself, so the owner's answer is replaced by the default
    // state.
    if (isBarOwnCommand(command)) b.state = COMMAND_STATE{};
    b.stateKnown = true;
    switch (b.entry.kind) {
    case kButtonHidden:
        ShowWindow(b.window, SW_HIDE);
        return;
    case kButtonBitmap: {
        const LONG_PTR style = GetWindowLongPtrW(b.window, GWL_STYLE);
        // The type bits are one value, not separate flags, so they are cleared before the
        // owner-draw type is set. From then on Windows sends WM_DRAWITEM to the bar for this
        // button.
        SetWindowLongPtrW(b.window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
        InvalidateRect(b.window, nullptr, TRUE);
        break;
    }
    case kButtonText:
        SetWindowTextW(b.window, b.text.c_str());
        break;
    default:
        break;
    }
    ShowWindow(b.window, b.state.shown ? SW_SHOW : SW_HIDE);
    EnableWindow(b.window, b.state.enabled);
    if (!tooltip_) return;
    TTTOOLINFOW ti = {};
    ti.cbSize = tooltipSize_ ? tooltipSize_ : sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = dialog_;
    ti.uId = reinterpret_cast<UINT_PTR>(b.window);
    // Without a text the control asks for one by TTN_GETDISPINFOW, and handleMessage answers with
    // an empty string, so no tip appears.
    ti.lpszText = b.tooltip.empty() ? LPSTR_TEXTCALLBACKW : b.tooltip.data();
    if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) return;
    // An older tooltip control takes only the first version of the structure.
    ti.cbSize = TTTOOLINFOW_V1_SIZE;
    if (SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
        // Remembered, so the remaining buttons and releaseButtons use the accepted size straight
        // away.
        tooltipSize_ = TTTOOLINFOW_V1_SIZE;
        return;
    }
    showNotice(u"設定が失敗しました", u"ツールチップスの設定");
    // Dropping the control makes the remaining buttons skip this step, so the notice appears once
    // and the bar works without tooltips.
    DestroyWindow(tooltip_);
    tooltip_ = nullptr;
}

HWND CButtonBox::buttonOf(int command) const
{
    for (const BUTTON& b : buttons_)
        if (commandOf(b.entry) == command) return b.window;
    return nullptr;
}

int CButtonBox::commandOfControl(int controlId) const
{
    for (const BUTTON& b : buttons_)
        if (b.entry.controlId == controlId) return commandOf(b.entry);
    return 0;
}

// Changes the first button that has this command and a window. An unchanged state returns before
// any window call, which spares the button a needless repaint.
void CButtonBox::setButtonState(int command, const COMMAND_STATE& state)
{
    for (BUTTON& b : buttons_) {
        if (commandOf(b.entry) != command || !b.window) continue;
        if (b.stateKnown && b.state == state) return;
        const bool enabledChanged = !b.stateKnown || b.state.enabled != state.enabled;
        b.state = state;
        b.stateKnown = true;
        // Only a bitmap button swaps pictures when it is enabled or disabled, so only that kind is
        // redrawn in full.
        if (enabledChanged && b.entry.kind == kButtonBitmap) InvalidateRect(b.window, nullptr, TRUE);
        EnableWindow(b.window, state.enabled);
        // An entry the table marks as hidden stays hidden whatever the state says.
        ShowWindow(b.window, state.shown && b.entry.kind != kButtonHidden ? SW_SHOW : SW_HIDE);
        return;
    }
}

void CButtonBox::setButtonImage(int command, int imageId)
{
    for (BUTTON& b : buttons_) {
        if (commandOf(b.entry) != command || b.entry.kind != kButtonBitmap || !b.window) continue;
        if (b.entry.imageOrText == imageId) return;
        HBITMAP image = static_cast<HBITMAP>(LoadImageW(resources_, MAKEINTRESOURCEW(imageId), IMAGE_BITMAP, 0, 0, 0));
        // The new image is loaded before the old one is deleted, so a failed load leaves the
        // button as it was.
        if (!image) return;
        if (b.image) DeleteObject(b.image);
        b.image = image;
        // This changes the box's own copy of the entry, not the table. Loading the same table
        // again returns early, so the replaced image stays.
        b.entry.imageOrText = static_cast<uint16_t>(imageId);
        // A faded picture was made from the old image and has to be made again; a disabled picture
        // named by the table is kept.
        if (!b.entry.disabledImage) {
            if (b.disabledImage) DeleteObject(b.disabledImage);
            b.disabledImage = fadedCopy(image);
        }
        InvalidateRect(b.window, nullptr, TRUE);
        return;
    }
}

std::wstring CButtonBox::tooltipOf(int command) const
{
    for (const BUTTON& b : buttons_)
        if (commandOf(b.entry) == command) return b.tooltip;
    return {};
}

// Returns TRUE for what the bar has handled, and FALSE to leave the message to the dialog manager.
INT_PTR CButtonBox::handleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        for (const BUTTON& b : buttons_)
            if (b.window == item.hwndItem) {
                const bool disabled = (item.itemState & ODS_DISABLED) != 0;
                // Falls back to the normal image when a disabled button has no disabled picture.
                drawPictureButton(item, disabled && b.disabledImage ? b.disabledImage : b.image);
                return TRUE;
            }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOW) {
            reinterpret_cast<NMTTDISPINFOW*>(lParam)->szText[0] = L'\0';
            return TRUE;
        }
        return FALSE;
    }
    case WM_COMMAND: {
        const int control = LOWORD(wParam);
        int command = commandOfControl(control);
        if (command == 0) command = control;  // controls outside the table (the game list)
        onButton(command, HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Finds the box for a window. Messages that come before WM_INITDIALOG find none and get the
// default handling; WM_INITDIALOG itself ties the window to the box being created.
INT_PTR CALLBACK CButtonBox::sharedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CButtonBox* box = boxOf(window);
    if (!box && message == WM_INITDIALOG && g_creating) {
        box = g_creating;
        box->dialog_ = window;
        rememberBox(window, box);
    }
    return box ? box->handleMessage(window, message, wParam, lParam) : FALSE;
}

// Opens a popup for the bar's own commands and hands the others to the board with their
// notification code.
void CMainBottons::onButton(int command, int notifyCode, HWND control)
{
    const int popup = popupOfCommand(command, owner_.shell.mode);
    if (isBarOwnCommand(command)) {
        if (popup >= 0 && control) {
            RECT r;
            GetWindowRect(control, &r);
            // The popup opens at the button's lower left corner, in screen coordinates.
            owner_.openPopup(popup, POINT{r.left, r.bottom});
        }
    } else {
        owner_.doCommand(control, MAKEWPARAM(command, notifyCode));
    }
    // The clicked button has taken the focus; giving it back lets key presses reach the frame
    // window again.
    SetFocus(owner_.frameWindow());
}

HWND CSubButtons::gameList() const
{
    return GetDlgItem(dialog_, IDC_GAME_LIST_BOX);
}

void CSubButtons::setModeLabel(const std::wstring& label)
{
    SetDlgItemTextW(dialog_, IDC_MODE_LABEL, label.c_str());
}

void CSubButtons::onButton(int command, int notifyCode, HWND control)
{
    // A list box reports focus changes and other events as well; only a new selection counts as a
    // command.
    if (command == IDC_GAME_LIST_BOX && notifyCode != LBN_SELCHANGE) return;
    owner_.doCommand(control, MAKEWPARAM(command, notifyCode));
    // The game list keeps the focus so the arrow keys go on working in it, and the two review bar
    // commands leave the focus where their handler put it.
    if (command != IDC_GAME_LIST_BOX && command != IDM_REVIEW_BAR && command != IDM_REVIEW_BAR_END)
        SetFocus(owner_.frameWindow());
}

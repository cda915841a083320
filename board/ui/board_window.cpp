// The board window's own child windows inside the frame: the canvas (1000) and the
// coordinate strips (1006, 1007), their painting, the layout inside the board area,
// the one-time enlargement of a small main window, the timer and the animation's view.
#include "board/ui/board_window.h"

#include "app/app_state.h"
#include "app/button_box.h"
#include "board/coordinates.h"
#include "board/ui/igo_board.h"
#include "platform/text_cache.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/window_visibility.h"
#include "resources/resource.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kCanvasClass[] = L"MorivoBoardCanvas";
constexpr wchar_t kStripClass[] = L"MorivoCoordinateStrip";
// The timer is set on the frame window, so its id has to differ from any other timer there.
// frameMessage takes only this id and leaves the rest to its caller.
constexpr UINT_PTR kEnlargeTimer = 31;
constexpr UINT kEnlargeDelayMs = 1000;
constexpr int kFontFaceText = 10000;
constexpr COLORREF kStripColour = RGB(96, 96, 96);

// Both classes are registered from one structure, and only the fields that differ are changed in
// between. The static flag makes a later board window reuse them, since registering the same name
// again would fail.
void registerClasses(HINSTANCE instance, WNDPROC canvasProc, WNDPROC stripProc)
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    // Without CS_DBLCLKS Windows never sends WM_LBUTTONDBLCLK to the canvas.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = canvasProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kCanvasClass;
    RegisterClassExW(&wc);
    wc.style = 0;
    wc.lpfnWndProc = stripProc;
    // A class brush may be given as a system colour index plus one. The canvas class is registered
    // before this assignment and so has no background brush, while the strips get theirs erased
    // for them before they paint.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kStripClass;
    RegisterClassExW(&wc);
    registered = true;
}

// For a child window the menu argument carries the control id. The child starts with no size and
// stays that way until place() lays it out. self travels through the create parameters to
// fromCreate.
HWND createChild(const wchar_t* className, HWND parent, int id, HINSTANCE instance, void* self)
{
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, self);
}

// Finds the object that belongs to a window. WM_NCCREATE delivers the pointer given to
// CreateWindowExW, and it is kept in the window's user data for later messages. A message that
// arrives before that yields null, so callers must check.
template <class T>
T* fromCreate(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// r is relative to left, top. An empty rectangle hides the window, and the next non-empty one
// shows it again without activating it, so the layout doesn't take the focus.
void move(HWND window, int left, int top, const PIXEL_RECT& r)
{
    if (!window)
        return;
    if (r.empty()) {
        ShowWindow(window, SW_HIDE);
        return;
    }
    MoveWindow(window, left + r.left, top + r.top, r.width(), r.height(), TRUE);
    ShowWindow(window, SW_SHOWNA);
}

}  // namespace

// Images come from the board's resource module when it has one, else from the program itself. The
// animation gets this object as its view and draws through the methods at the end of the file.
CBoardWindow::CBoardWindow(CIgoBoard& board)
    : renderer(board, board.resourceModule() ? board.resourceModule() : GetModuleHandleW(nullptr)),
      animation(board, *this),
      panels(win32WindowVisibility()),
      board_(board)
{
}

CBoardWindow::~CBoardWindow()
{
    if (stripFont_)
        DeleteObject(stripFont_);
    if (stackedFont_)
        DeleteObject(stackedFont_);
    if (ruleFont_)
        DeleteObject(ruleFont_);
    // The handle can outlast its window, so it is checked before it is destroyed.
    if (ruleMessage_ && IsWindow(ruleMessage_))
        DestroyWindow(ruleMessage_);
}

// The window classes must exist before the children are created, and the players panel before the
// move list pane that is put into it. Only a missing canvas counts as failure: the layout skips
// strips and panels whose handle is null.
bool CBoardWindow::create(HWND frame, HINSTANCE resources)
{
    frame_ = frame;
    resources_ = resources;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClasses(instance, canvasProc, stripProc);
    canvas_ = createChild(kCanvasClass, frame, IDC_BOARD_CANVAS, instance, this);
    columnStrip_ = createChild(kStripClass, frame, IDC_COLUMN_STRIP, instance, this);
    rowStrip_ = createChild(kStripClass, frame, IDC_ROW_STRIP, instance, this);
    renderer.setCanvas(canvas_, 0, 0);
    const auto panel = [&](int id) {
        return CreateDialogParamW(resources, MAKEINTRESOURCEW(id), frame, panelProc, reinterpret_cast<LPARAM>(this));
    };
    playersPanel_ = panel(IDD_PLAYERS_PANEL);
    territoryPanel_ = panel(IDD_TERRITORY_PANEL);
    freePlacementBox_ = panel(IDD_FREE_PLACEMENT);
    board_.createMoveListPane(playersPanel_);
    showPlayersPanel();
    return canvas_ != nullptr;
}

// The null test matters because a child that was not created has a null handle too, and a null
// window would then match it.
bool CBoardWindow::isBoardSurface(HWND window) const
{
    return window && (window == frame_ || window == canvas_ || window == columnStrip_ || window == rowStrip_);
}

// Copies settings and board state into the renderer's options. Nothing is redrawn here, so a
// change becomes visible only with the next drawing.
void CBoardWindow::syncRenderOptions()
{
    const SETTINGS_INFO& s = board_.shell.settings;
    RENDER_OPTIONS& o = renderer.options;
    o.largeImages = s.largeBoardImages != 0;
    o.numberedMovesBeforeLast = s.numberedMovesBeforeLast;
    o.markCommentedStones = s.markCommentedStones != 0;
    o.animationRunning = animation.running();
    o.animationNumberOffset = animation.state.animationNumberOffset;
    // A start number of 31 is passed on as 31. A start number of 1 gives 0, which leaves the
    // numbering as it is.
    o.baseMove = board_.goBookDisplay && board_.goBookStartNumber > 1 ? board_.goBookStartNumber : 0;
    o.selectedMove = board_.selectedNumber > 0 ? board_.selectedNumber : 0;
    // Cleared first, so that a mark from an earlier position doesn't stay when the conditions
    // below fail.
    o.mailMarkX = o.mailMarkY = -1;
    if (board_.mail.isMailGame && board_.mail.lastReceivedMove > 0 && board_.mainRecord) {
        const int shown = board_.viewMove >= 0 ? board_.viewMove : board_.moveCount;
        const KIFU_REC* e = board_.mainRecord->getKifuDataByNumber(board_.mail.lastReceivedMove);
        // The mark needs the move to be on the board as shown. With move 40 received and the view
        // at move 25 there is none. The point must also still carry that move's number, which it
        // doesn't once a later move stands there.
        if (e && isStoneMove(*e) && e->number <= shown && board_.point(e->x, e->y).moveNumber == e->number) {
            o.mailMarkX = e->x;
            o.mailMarkY = e->y;
        }
    }
}

// Before the first refresh the renderer has no image, so the size comes from the specification.
// This lets the window be laid out before anything is drawn.
void CBoardWindow::imageSize(int& width, int& height)
{
    const BOARD_GEOMETRY& g = renderer.geometry();
    if (g.valid() && renderer.image()) {
        width = g.bitmapWidth;
        height = g.bitmapHeight;
        return;
    }
    const BOARD_IMAGE_SPEC spec = boardImageSpec(board_.isSmallBoard, board_.shell.settings.largeBoardImages != 0);
    width = spec.width;
    height = spec.height;
}

void CBoardWindow::place(int left, int top, int width, int height, int panelLeft, int panelTop, int panelWidth,
                         int panelHeight)
{
    int imageWidth = 0;
    int imageHeight = 0;
    imageSize(imageWidth, imageHeight);
    // The cast keeps the fraction: 600 by 800 gives 0.75, where integer division would give 0. A
    // width of 0 gives a ratio of 0 instead of a division by zero.
    const float ratio = imageWidth > 0 ? static_cast<float>(imageHeight) / static_cast<float>(imageWidth) : 0;
    const BOARD_CANVAS_PLACE p = placeBoardCanvas(width, height, ratio, coordinateSettings().hideCoordinates);
    move(canvas_, left, top, p.canvas);
    move(columnStrip_, left, top, p.columnStrip);
    move(rowStrip_, left, top, p.rowStrip);
    renderer.setCanvas(canvas_, p.canvas.width(), p.canvas.height());
    // The three panels are given the same rectangle, so they lie on top of each other when more
    // than one is visible.
    for (HWND panel : {playersPanel_, territoryPanel_, freePlacementBox_})
        if (panel)
            MoveWindow(panel, panelLeft, panelTop, std::max(0, panelWidth), std::max(0, panelHeight), TRUE);
    board_.placeMoveListPane();
    // InvalidateRect with a null window would repaint every window on the screen.
    if (canvas_)
        InvalidateRect(canvas_, nullptr, FALSE);
    placeRuleMessage();
}

// Measures what the client area lacks and starts a one-second timer that ends in
// enlargeMainWindow. The flag is set only when something is missing, so a window that is large
// enough is checked again on the next call, but an enlargement is started just once.
void CBoardWindow::checkMinimumSize(HWND mainWindow, int workingMode)
{
    if (enlargeTried_ || !mainWindow || IsIconic(mainWindow))
        return;
    RECT client;
    GetClientRect(mainWindow, &client);
    const MISSING_SIZE missing = missingClientSize(client.right, client.bottom, workingMode);
    if (!missing.any())
        return;
    enlargeTried_ = true;
    mainWindow_ = mainWindow;
    missing_ = missing;
    SetTimer(frame_, kEnlargeTimer, kEnlargeDelayMs, nullptr);
}

// Once, clamped to the work area; afterwards the window is laid out at whatever it got.
void CBoardWindow::enlargeMainWindow()
{
    // A window timer repeats until it is killed. It is stopped before the checks, so the attempt
    // ends here even when they fail.
    KillTimer(frame_, kEnlargeTimer);
    // The window may have been closed, minimised or maximised during the delay, and in those
    // states it is left alone.
    if (!mainWindow_ || !IsWindow(mainWindow_) || IsIconic(mainWindow_) || IsZoomed(mainWindow_))
        return;
    RECT w;
    GetWindowRect(mainWindow_, &w);
    MONITORINFO monitor = {sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(mainWindow_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& a = monitor.rcWork;
    const PIXEL_RECT r = enlargedWindowRect({w.left, w.top, w.right, w.bottom}, missing_, {a.left, a.top, a.right, a.bottom});
    SetWindowPos(mainWindow_, nullptr, r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns true when the message is dealt with and result holds the answer; on false the caller has
// to handle it.
bool CBoardWindow::frameMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_TIMER:
        if (wParam != kEnlargeTimer)
            return false;
        enlargeMainWindow();
        result = 0;
        return true;
    case WM_DROPFILES: {
        auto drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::u16string> paths;
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The length first: a long path is never cut to a fixed buffer.
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            // The length excludes the terminating null, hence one more character. A path of 12
            // characters needs a buffer of 13, and the call returns 12; any other return value
            // drops that path.
            std::wstring name(length + 1, L'\0');
            if (DragQueryFileW(drop, i, name.data(), length + 1) == length) {
                name.resize(length);
                paths.push_back(fromWide(name));
            }
        }
        // Frees the drop handle, so the names had to be copied out before this.
        DragFinish(drop);
        board_.beforeCommand(IDM_DROP_RECEIVE);
        if (board_.openRecordFile)
            for (const std::u16string& path : paths) board_.openRecordFile(path);
        result = 0;
        return true;
    }
    default:
        return false;
    }
}

// --- Canvas and strips --------------------------------------------------------------------

LRESULT CALLBACK CBoardWindow::canvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CBoardWindow* self = fromCreate<CBoardWindow>(window, message, lParam);
    // WM_NCCREATE must reach the default procedure, or the creation fails. It is passed on here
    // with window, because canvas_ is not assigned until CreateWindowExW has returned.
    if (!self || message == WM_NCCREATE)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->canvasMessage(message, wParam, lParam);
}

LRESULT CBoardWindow::canvasMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mouse coordinates are signed: a captured mouse left of the canvas is negative.
    const int mx = static_cast<short>(LOWORD(lParam));
    // A high word of 0xFFFB would read as 65531; the cast to short makes it -5.
    const int my = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(canvas_, &ps);
        renderer.paintCanvas(dc);
        EndPaint(canvas_, &ps);
        return 0;
    }
    // Claims the background as erased. The image is stretched over the canvas on paint, and
    // erasing first would make it flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        // The arrow keys step through the record only while the board has the focus.
        SetFocus(canvas_);
        // A click that activates the window is not a move.
        if (GetTickCount64() - app().lastActivation < kClickAfterActivationMs)
            return 0;
        leftClick(mx, my, wParam);
        return 0;
    // Windows sends an ordinary button-down before this message, so the first click of the pair
    // has already gone through the case above.
    case WM_LBUTTONDBLCLK:
        doubleClick(mx, my);
        return 0;
    case WM_RBUTTONDOWN:
        SetFocus(canvas_);
        rightClick(mx, my);
        return 0;
    case WM_MOUSEMOVE:
        mouseMove(mx, my);
        return 0;
    case WM_SETCURSOR:
        // The default handling would put back the arrow of the window class on each mouse move.
        if (LOWORD(lParam) == HTCLIENT && shownCursor_) {
            SetCursor(shownCursor_);
            return TRUE;
        }
        break;
    case WM_MOUSEWHEEL:
        mouseWheel(static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            board_.doCommand(nullptr, MAKEWPARAM(wParam == VK_LEFT ? IDM_BACK : IDM_FORWARD, 0));
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(canvas_, message, wParam, lParam);
}

LRESULT CALLBACK CBoardWindow::stripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CBoardWindow* self = fromCreate<CBoardWindow>(window, message, lParam);
    if (self && message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        self->paintStrip(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Paints either strip. The labels follow the renderer's geometry and canvas size, so they line up
// with the stretched image.
void CBoardWindow::paintStrip(HWND strip, HDC dc)
{
    const BOARD_GEOMETRY& g = renderer.geometry();
    if (!g.valid() || coordinateSettings().hideCoordinates)
        return;
    RECT client;
    GetClientRect(strip, &client);
    const bool columns = strip == columnStrip_;
    // For rows this is the cell height as seen on screen: a 40-pixel cell of a 900-pixel bitmap on
    // a 450-pixel canvas gives 20.
    const int cell = columns ? client.bottom : static_cast<int>(g.cellHeight * renderer.canvasHeight() / g.bitmapHeight);
    const int height = coordinateFontHeight(columns ? client.bottom - 4 : std::min(cell, kStripThickness) - 4);
    // The font is kept between paints and made anew only when the height changes.
    if (!stripFont_ || stripFontHeight_ != height) {
        if (stripFont_)
            DeleteObject(stripFont_);
        const std::u16string face = cachedText(kFontFaceText);
        stripFont_ = CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                                 reinterpret_cast<const wchar_t*>(face.c_str()));
        stripFontHeight_ = height;
    }
    HGDIOBJ old = SelectObject(dc, stripFont_);
    SetTextColor(dc, kStripColour);
    SetBkMode(dc, TRANSPARENT);
    const auto draw = [&](const std::u16string& text, RECT box) {
        DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    };
    if (columns) {
        for (const STRIP_LABEL& label : columnStripLabels(g, renderer.canvasWidth()))
            draw(label.text, {label.centre - 20, 0, label.centre + 20, client.bottom});
    } else {
        // Two stacked kanji share the row: each gets half of the room, in a smaller face.
        const int half = std::max(5, std::min(height, cell * 2 / 5));
        if (!stackedFont_ || stackedFontHeight_ != half) {
            if (stackedFont_)
                DeleteObject(stackedFont_);
            const std::u16string face = cachedText(kFontFaceText);
            stackedFont_ = CreateFontW(-half, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                                       reinterpret_cast<const wchar_t*>(face.c_str()));
            stackedFontHeight_ = half;
        }
        for (const STRIP_LABEL& label : rowStripLabels(g, renderer.canvasHeight())) {
            if (!label.stacked) {
                // A stacked label before this one may have left the smaller font selected.
                SelectObject(dc, stripFont_);
                draw(label.text, {0, label.centre - cell / 2, client.right, label.centre + cell / 2});
                continue;
            }
            SelectObject(dc, stackedFont_);
            // The halves meet at the centre: with centre 100 and half 12 they cover 88 to 100 and
            // 100 to 112.
            draw(label.text.substr(0, 1), {0, label.centre - half, client.right, label.centre});
            draw(label.text.substr(1, 1), {0, label.centre, client.right, label.centre + half});
        }
    }
    // The cached fonts must not stay selected, because DeleteObject fails on a font that a device
    // context still holds.
    SelectObject(dc, old);
}

// --- Timer ------------------------------------------------------------------------------

void CBoardWindow::timerTick()
{
    // The duties run only when step() reports true, while the animation advances on every tick.
    // Idle time is counted on the main board alone.
    if (seconds.step()) {
        if (board_.isMainBoard)
            ++idleSeconds;
        for (const auto& duty : secondDuties) duty();
    }
    animation.tick();
    if (idleSeconds >= kIdleSecondsWrap)
        idleSeconds = 0;
}

// --- Animation view ----------------------------------------------------------------------

void CBoardWindow::drawFadeFrame(int x, int y, bool white, int countdown)
{
    renderer.drawFadeFrame(x, y, white, countdown);
}

void CBoardWindow::restorePoint(int x, int y)
{
    renderer.erasePoint(x, y);
}

// Sets the same image on both bars, either of which may be absent. The renderer's flag is taken
// from the animation itself and not from play.
void CBoardWindow::showPlayImage(bool play)
{
    for (CButtonBox* bar : {static_cast<CButtonBox*>(board_.mainBar()), static_cast<CButtonBox*>(board_.recordBar())})
        if (bar)
            bar->setButtonImage(IDM_ANIMATION_PLAY, play ? IDB_BUTTON_PLAY : IDB_BUTTON_PAUSE);
    renderer.options.animationRunning = animation.running();
}

void CBoardWindow::showAnimationStatus(const std::u16string& text)
{
    board_.setStatusText(0, text);
}

void CBoardWindow::animationFinished()
{
    MessageBeep(MB_ICONASTERISK);
    board_.updateCommandStates();
}

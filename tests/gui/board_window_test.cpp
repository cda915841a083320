// The board window in the real main window: clicks at computed points play, the
// image read back shows what the record says, refusals show the red strip, the wheel
// steps, the animation runs and stops, the territory panel counts.
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/review_window.h"
#include "board/ui/board_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "resources/resource.h"
#include "board/working_mode.h"
#include "store/game_list.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Drives the real main window with sent messages, then checks both the board's state and the
// pixels it drew. The fixture opens an empty game and offers helpers that turn board coordinates
// into positions: clicks are scaled from image to canvas pixels, while colour samples use the
// image's own pixels. image() must run before at(), stoneBody() or countInSquare(), because it
// stores the row width they index with, and the copy it returns does not follow later moves. The
// helpers that click or send commands also pump messages, so posted work can run before a test
// looks. The size test at the end builds its own window, as the fixture would resize it.
struct Pixel {
    int r, g, b;
    // Integer brightness from 0 to 255, weighted by channel. Pure red gives 299 * 255 / 1000 = 76,
    // so a red mark counts neither as black (below 70) nor as white (above 200) in the tests.
    int luminance() const { return (299 * r + 587 * g + 114 * b) / 1000; }
    // Bounds rather than one exact colour, so slightly blended pixels of a red mark still count.
    // The label colour (255, 200, 100) is kept out by its green.
    bool red() const { return r > 150 && g < 90 && b < 90; }
};

// The window is new for each test, but settings and stored games can outlive it. SetUp therefore
// puts the mode and the record into a known state instead of relying on defaults.
class BoardWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        // A fixed outer size makes the layout independent of the default placement. The pumping
        // that follows lets sizing and painting happen before any geometry is read.
        SetWindowPos(window, nullptr, 0, 0, 1100, 820, SWP_NOZORDER);
        pumpMessagesFor(100);
        board = app().board;
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->boardView, nullptr);
        // Play and record, whatever mode an earlier test left in the settings.
        if (board->shell.mode != kModePlay) board->changeMode(kModePlay);
        openNewGame(false);
    }
    // Runs after a failed SetUp too: IsWindow(nullptr) is false, so a window that was not created
    // is skipped. The review window goes first, while the main window still exists, and the last
    // messages are drained so that they do not reach the next test.
    void TearDown() override
    {
        destroyReviewWindow();
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }

    // Adds a game to the store and opens it by the number addGame returned, where a negative
    // number means failure. Komi is set here because the territory test's result depends on it.
    void openNewGame(bool small)
    {
        GAME_ID_INFO entry;
        entry.gameName = small ? u"十三路の対局" : u"テスト対局";
        entry.gameOptions = small ? 1 : 0;
        entry.komi = 6.5f;
        const int number = addGame(board->shell.games, board->shell.groups, entry);
        ASSERT_GE(number, 0);
        ASSERT_TRUE(board->shell.openGame(number));
        // A data file left by an earlier test under the same number: start empty anyway.
        if (board->moveCount != 0) {
            // The record is replaced before the counters are cleared, and the position is rebuilt
            // last because it is derived from them. A viewMove of -1 means the end of the game
            // rather than a chosen move.
            board->createMainRecord();
            board->moveCount = 0;
            board->viewMove = -1;
            board->handicapCount = 0;
            board->numberOffset = 0;
            board->rebuildPosition(false);
        }
        board->refreshBoard();
        pumpMessagesFor(50);
        // Clicks within 200 ms of an activation are ignored; these tests click later.
        app().lastActivation = GetTickCount64() - 1000;
    }

    CBoardWindow& view() { return *board->boardView; }
    const BOARD_GEOMETRY& geometry() { return view().renderer.geometry(); }

    // Geometry is in image pixels, but mouse messages need canvas pixels. Half a pixel is added to
    // aim at the pixel's middle before scaling: with a centre at 100 and a canvas half as wide as
    // the image, 100.5 * 0.5 = 50.25, so the click lands on 50.
    POINT canvasPoint(int x, int y)
    {
        const BOARD_GEOMETRY& g = geometry();
        const double scale = static_cast<double>(view().renderer.canvasWidth()) / g.bitmapWidth;
        return {static_cast<LONG>((g.centreX(x) + 0.5) * scale), static_cast<LONG>((g.centreY(y) + 0.5) * scale)};
    }

    // A click well after the last activation, which would swallow it.
    void click(int x, int y, UINT message = WM_LBUTTONDOWN)
    {
        app().lastActivation = GetTickCount64() - 1000;
        clickNow(x, y, message);
    }
    // Leaves lastActivation as it is, which lets a test check the refusal right after an
    // activation. SendMessageW returns after the canvas has handled the press, so the release
    // arrives in order; any message but WM_LBUTTONDOWN is paired with a right-button release.
    void clickNow(int x, int y, UINT message = WM_LBUTTONDOWN)
    {
        const POINT p = canvasPoint(x, y);
        SendMessageW(view().canvas(), message, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageW(view().canvas(), message == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, 0,
                     MAKELPARAM(p.x, p.y));
        pumpMessagesFor(10);
    }

    // Colours are not given: they follow from the turn, so in a game without handicap the first,
    // third and fifth pairs are Black's. A refused move would shift the colours after it, which is
    // why tests check moveCount afterwards.
    void play(std::initializer_list<std::pair<int, int>> moves)
    {
        for (auto [x, y] : moves) click(x, y);
    }

    // The high word of wParam is 0 and there is no control handle, the form in which a menu choice
    // arrives.
    void command(int id)
    {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        pumpMessagesFor(20);
    }

    // Copies the renderer's bitmap, not the screen, so windows lying over the board cannot change
    // the result. It also sets width_ for at().
    std::vector<uint32_t> image()
    {
        HBITMAP bitmap = view().renderer.image();
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        width_ = info.bmWidth;
        std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth * std::abs(info.bmHeight)));
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = info.bmWidth;
        // A negative height asks for rows from the top down, so that row 0 is the top one as in
        // the board geometry. At 32 bits a pixel the rows need no padding, and pixel (px, py) is
        // at py * width_ + px.
        bi.bmiHeader.biHeight = -std::abs(info.bmHeight);
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(std::abs(info.bmHeight)), pixels.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        return pixels;
    }
    Pixel at(const std::vector<uint32_t>& pixels, int px, int py) const
    {
        // GetDIBits stores blue in the lowest byte, then green, then red. There is no range check,
        // so the point must lie inside the image.
        const uint32_t v = pixels[static_cast<size_t>(py * width_ + px)];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
    }
    // Off the centre, where no number or mark is drawn.
    Pixel stoneBody(const std::vector<uint32_t>& pixels, int x, int y)
    {
        const BOARD_GEOMETRY& g = geometry();
        // Half a radius right and half a radius down is about 0.71 of the radius from the centre,
        // still inside the stone. With a radius of 16 that is 8 and 8 pixels, a distance of 11.3.
        return at(pixels, g.centreX(x) + g.stoneRadius / 2, g.centreY(y) + g.stoneRadius / 2);
    }
    template <class Test>
    int countInSquare(const std::vector<uint32_t>& pixels, int x, int y, Test test)
    {
        // The right and bottom edges are exclusive. Counting over the whole square lets tests ask
        // for a minimum number of pixels without knowing the exact shape of a digit or mark.
        const PIXEL_RECT r = stoneSquare(geometry(), x, y);
        int n = 0;
        for (int py = r.top; py < r.bottom; ++py)
            for (int px = r.left; px < r.right; ++px) n += test(at(pixels, px, py)) ? 1 : 0;
        return n;
    }
    std::wstring statusText(int part)
    {
        // SB_GETTEXTW is not told the buffer's size, so the text of the part must fit in 511
        // characters and the terminator.
        wchar_t text[512] = {};
        SendMessageW(GetDlgItem(window, IDC_STATUS_BAR), SB_GETTEXTW, static_cast<WPARAM>(part),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }

    HWND window = nullptr;
    // Borrowed from app(); the fixture does not delete it.
    CIgoBoard* board = nullptr;
    int width_ = 0;
};

TEST_F(BoardWindowTest, ClicksAtPointsPlayAndTheImageShowsStonesAndTheLastMove)
{
    saveScreenshot(window, L"board_fresh");
    play({{3, 3}, {15, 15}, {3, 15}});
    ASSERT_EQ(board->moveCount, 3);
    EXPECT_EQ(board->point(3, 3).colour, COLOUR_BLACK);
    EXPECT_EQ(board->point(15, 15).colour, COLOUR_WHITE);
    const std::vector<uint32_t> pixels = image();
    EXPECT_LT(stoneBody(pixels, 3, 3).luminance(), 70);
    EXPECT_GT(stoneBody(pixels, 15, 15).luminance(), 200);
    // The red mark belongs to the last move: it is on move 3 and no longer on move 2.
    EXPECT_GT(countInSquare(pixels, 3, 15, [](Pixel p) { return p.red(); }), 20);
    EXPECT_EQ(countInSquare(pixels, 15, 15, [](Pixel p) { return p.red(); }), 0);
    // The last move's number, white on its black stone.
    EXPECT_GT(countInSquare(pixels, 3, 15, [](Pixel p) { return p.luminance() > 200; }), 5);

    // Between two points, on an occupied point, and too soon after an activation: no move.
    const POINT between = canvasPoint(3, 3);
    // Half a cell in canvas pixels. With cells of 40 in an image 1000 wide, shown 500 wide, this
    // is 40 * 500 / 1000 / 2 = 10, which puts the click midway between (3, 3) and (4, 3).
    const int half = static_cast<int>(geometry().cellWidth * view().renderer.canvasWidth() / geometry().bitmapWidth / 2);
    // Sent without click(), but play() has already set the last activation back by a second, so
    // the position is what refuses this click and not the time.
    SendMessageW(view().canvas(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(between.x + half, between.y));
    click(3, 3);
    EXPECT_EQ(board->moveCount, 3);
    // An activation at this moment makes clickNow() fall within the 200 ms. The same point is then
    // played through click(), which shows that the time alone was the reason.
    app().lastActivation = GetTickCount64();
    clickNow(9, 9);
    EXPECT_EQ(board->moveCount, 3);
    click(9, 9);
    EXPECT_EQ(board->moveCount, 4);
}

TEST_F(BoardWindowTest, ARefusedMoveShowsTheRedStripAndRecordsNothing)
{
    // White surrounds the corner: Black at (0, 0) would be suicide.
    play({{5, 5}, {1, 0}, {6, 6}, {0, 1}});
    ASSERT_EQ(board->moveCount, 4);
    click(0, 0);
    EXPECT_EQ(board->moveCount, 4);
    EXPECT_EQ(board->point(0, 0).colour, COLOUR_EMPTY);
    // The record is checked as well as moveCount, since a refused move must leave no entry behind
    // in either.
    EXPECT_EQ(board->mainRecord->getEntryCount(), 4);
    EXPECT_EQ(statusText(0), L"禁じ手です。");
    HWND strip = view().ruleMessageWindow();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(GetParent(strip), GetDlgItem(window, IDC_STATUS_BAR));  // never a floating window
    EXPECT_TRUE(IsWindowVisible(strip));
    pumpMessagesFor(100);
    saveScreenshot(window, L"board_rule_message");
    // Red text on the strip, read from the screen.
    RECT r;
    GetWindowRect(strip, &r);
    HDC screen = GetDC(nullptr);
    int red = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; x += 2) {
            const COLORREF c = GetPixel(screen, x, y);
            red += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
        }
    ReleaseDC(nullptr, screen);
    EXPECT_GT(red, 10);
    // It blinks and goes after about five seconds, taking its timer with it.
    EXPECT_TRUE(pumpUntil([&] { return view().ruleMessageWindow() == nullptr; }, 7000));
    EXPECT_FALSE(IsWindow(strip));
}

TEST_F(BoardWindowTest, TheWheelStepsBackAndForth)
{
    play({{3, 3}, {15, 15}, {3, 15}, {15, 3}});
    ASSERT_EQ(board->moveCount, 4);
    // A positive delta steps back. From the end of four moves the first notch shows move 3 and the
    // second move 2, and the stones of moves 4 and 3 leave the board in that order.
    SendMessageW(view().canvas(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    pumpMessagesFor(20);
    EXPECT_EQ(board->viewMove, 3);
    EXPECT_EQ(board->point(15, 3).colour, COLOUR_EMPTY);
    SendMessageW(view().canvas(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    pumpMessagesFor(20);
    EXPECT_EQ(board->viewMove, 2);
    EXPECT_EQ(board->point(3, 15).colour, COLOUR_EMPTY);
    // The delta is a signed value in an unsigned high word: -120 becomes 65416 and is read back as
    // -120. Without the cast the sign bits would not be confined to that word.
    SendMessageW(view().canvas(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    pumpMessagesFor(20);
    EXPECT_EQ(board->point(3, 15).colour, COLOUR_BLACK);
    const std::vector<uint32_t> pixels = image();
    EXPECT_LT(stoneBody(pixels, 3, 15).luminance(), 70);
    // Wood lies between the two stone colours, so this lower bound rules out a black stone and the
    // upper bound below rules out a white one.
    EXPECT_GT(stoneBody(pixels, 15, 3).luminance(), 140);  // still wood: move 4 is not shown
    EXPECT_LT(stoneBody(pixels, 15, 3).luminance(), 200);
}

TEST_F(BoardWindowTest, TheArrowKeysStepOnceTheBoardHasTheFocus)
{
    // A game opened gives the board the focus, away from the move list's check boxes.
    SetFocus(window);
    openNewGame(false);
    EXPECT_EQ(GetFocus(), view().canvas());

    play({{3, 3}, {15, 15}});
    // The focus is moved away again so that the click itself has to bring it back to the canvas.
    // The keys are then sent to whatever window has the focus, not to the canvas by name.
    SetFocus(window);
    click(3, 15);
    ASSERT_EQ(board->moveCount, 3);
    ASSERT_EQ(GetFocus(), view().canvas());
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_LEFT, 0);
    pumpMessagesFor(20);
    EXPECT_EQ(board->viewMove, 2);
    EXPECT_EQ(board->point(3, 15).colour, COLOUR_EMPTY);
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_RIGHT, 0);
    pumpMessagesFor(20);
    EXPECT_EQ(board->point(3, 15).colour, COLOUR_BLACK);
}

TEST_F(BoardWindowTest, TheAnimationRunsAndAClickStopsItOnTheRecordedPosition)
{
    play({{3, 3}, {15, 15}, {3, 15}, {15, 3}, {9, 9}});
    ASSERT_EQ(board->moveCount, 5);
    // Set before the command, so that the animation starts with this speed.
    board->shell.settings.replaySpeed = 2;
    command(IDM_ANIMATION_PLAY);
    ASSERT_TRUE(board->isAnimationRunning());
    EXPECT_EQ(statusText(0), L"Move 2");
    // A click during the animation only stops it; the board is the game's again.
    click(10, 10);
    EXPECT_FALSE(board->isAnimationRunning());
    EXPECT_EQ(board->moveCount, 5);
    EXPECT_EQ(board->viewMove, -1);
    EXPECT_EQ(board->point(9, 9).colour, COLOUR_BLACK);
    // The same point as the click that stopped the animation. This time it plays, as move 6 and so
    // for White, which shows that the first click was used up by stopping.
    click(10, 10);
    EXPECT_EQ(board->moveCount, 6);
    EXPECT_EQ(board->point(10, 10).colour, COLOUR_WHITE);

    command(IDM_ANIMATION_PLAY);
    ASSERT_TRUE(board->isAnimationRunning());
    // Left alone, the animation ends by itself. The position must then be the end of the game
    // again, with move 6 drawn as the last move.
    EXPECT_TRUE(pumpUntil([&] { return !board->isAnimationRunning(); }, 5000));
    EXPECT_EQ(statusText(0), L"手順表示完了");
    EXPECT_EQ(board->viewMove, -1);
    const std::vector<uint32_t> pixels = image();
    EXPECT_GT(stoneBody(pixels, 10, 10).luminance(), 200);
    EXPECT_GT(countInSquare(pixels, 10, 10, [](Pixel p) { return p.red(); }), 20);
}

TEST_F(BoardWindowTest, NumbersMarksAndLabelsInAGameInProgress)
{
    play({{3, 3}, {15, 15}, {3, 15}, {15, 3}, {2, 5}, {5, 2}, {9, 9}});
    command(IDM_MOVE_NUMBERS);
    // The labels are written straight into the board, past the commands, so the image does not
    // show them until refreshBoard() runs.
    board->labels[pointIndex(10, 3)] = {0, MARK_CAPITAL_LETTER, 0};
    board->labels[pointIndex(11, 3)] = {0, MARK_CAPITAL_LETTER, 1};
    board->labels[pointIndex(15, 15)] = {0, MARK_TRIANGLE, 0};
    board->labels[pointIndex(3, 3)] = {0, MARK_CIRCLE, 0};
    board->refreshBoard();
    pumpMessagesFor(50);
    const std::vector<uint32_t> pixels = image();
    EXPECT_GT(countInSquare(pixels, 3, 3, [](Pixel p) { return p.luminance() > 200; }), 5);   // "1"
    // On a white stone the digit is dark and the triangle red. Pure red has a luminance of 76,
    // above the limit of 70, so the mark does not pass for the digit.
    EXPECT_GT(countInSquare(pixels, 15, 15, [](Pixel p) { return p.luminance() < 70; }), 5);  // "2"
    EXPECT_GT(countInSquare(pixels, 15, 15, [](Pixel p) { return p.red(); }), 20);
    // An exact colour, unlike the bounds used for red, so these pixels cannot be wood or a blended
    // edge.
    EXPECT_GT(countInSquare(pixels, 10, 3, [](Pixel p) { return p.r == 255 && p.g == 200 && p.b == 100; }), 50);
    saveScreenshot(window, L"board_game_in_progress");
}

TEST_F(BoardWindowTest, A13x13BoardHasItsOwnImageAndRatio)
{
    openNewGame(true);
    // The highest index, not the number of lines: coordinates run from 0 to 12.
    EXPECT_EQ(board->maxIndex, 12);
    EXPECT_EQ(geometry().bitmapWidth, boardImageSpec(true, board->shell.settings.largeBoardImages != 0).width);
    play({{3, 3}, {9, 9}, {9, 3}, {6, 6}});
    EXPECT_EQ(board->moveCount, 4);
    const std::vector<uint32_t> pixels = image();
    EXPECT_LT(stoneBody(pixels, 9, 3).luminance(), 70);
    EXPECT_GT(stoneBody(pixels, 6, 6).luminance(), 200);
    // The canvas has whole pixels, so its ratio can miss the image's by a little; the tolerance
    // allows for that.
    const float ratio = static_cast<float>(view().renderer.canvasHeight()) / view().renderer.canvasWidth();
    EXPECT_NEAR(ratio, geometry().ratio(), 0.02);
    saveScreenshot(window, L"board_13x13");
}

TEST_F(BoardWindowTest, TheTerritoryPanelCountsAFinishedPosition)
{
    // Two walls: Black owns the columns left of x = 8, White those right of x = 10.
    for (int y = 0; y < 19; ++y) play({{8, y}, {10, y}});
    for (int i = 0; i < 4; ++i) command(IDM_PASS);  // the count needs more than 40 moves
    ASSERT_EQ(board->moveCount, 42);
    command(IDM_TERRITORY);
    ASSERT_TRUE(board->territoryShown);
    HWND panel = view().territoryPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(IsWindowVisible(panel)) << IsWindowVisible(GetParent(panel)) << " " << view().panels.count() << " "
                                        << IsWindowVisible(view().playersPanel()) << " " << (GetWindowLongW(panel, GWL_STYLE) & WS_VISIBLE);
    // The territory panel takes the place of the players panel, which comes back when the analysis
    // ends.
    EXPECT_FALSE(IsWindowVisible(view().playersPanel()));
    EXPECT_EQ(windowText(GetDlgItem(panel, IDC_TERRITORY_BLACK)), L"黒：152目");
    EXPECT_EQ(windowText(GetDlgItem(panel, IDC_TERRITORY_WHITE)), L"白：152目");
    EXPECT_EQ(windowText(GetDlgItem(panel, IDC_TERRITORY_BOARD_RESULT)), L"盤面：持碁");
    EXPECT_EQ(windowText(GetDlgItem(panel, IDC_TERRITORY_KOMI_RESULT)), L"勝敗：白の6.5目勝ち");
    // Territory marks: a small dark square on Black's side, a light one on White's.
    const std::vector<uint32_t> pixels = image();
    const BOARD_GEOMETRY& g = geometry();
    // Up and left of the centre by 0.15 of a cell, 6 pixels for a cell of 40: still inside the
    // small mark, but away from the grid lines that cross at the centre.
    const int off = static_cast<int>(g.cellWidth * 0.15f);
    EXPECT_LT(at(pixels, g.centreX(3) - off, g.centreY(3) - off).luminance(), 70);
    EXPECT_GT(at(pixels, g.centreX(15) - off, g.centreY(15) - off).luminance(), 220);
    saveScreenshot(window, L"board_territory_panel");
    // A click in the analysis takes a chain up; the record does not change.
    click(8, 0);
    EXPECT_EQ(board->moveCount, 42);
    // The same command ends the analysis. The chain taken up by the click is back on the board
    // afterwards, because the analysis did not touch the record.
    command(IDM_TERRITORY);
    EXPECT_FALSE(board->territoryShown);
    EXPECT_TRUE(IsWindowVisible(view().playersPanel()));
    EXPECT_EQ(board->point(8, 0).colour, COLOUR_BLACK);
}

TEST_F(BoardWindowTest, TheReviewWindowHasItsOwnBoard)
{
    play({{3, 3}, {15, 15}, {3, 15}});
    command(IDM_SAVE_STATE);
    showReviewWindow();
    pumpMessagesFor(200);
    CIgoBoard* review = app().reviewBoard;
    ASSERT_NE(review, nullptr);
    ASSERT_NE(review->boardView, nullptr);
    EXPECT_FALSE(review->isMainBoard);
    EXPECT_NE(review->boardView->canvas(), view().canvas());
    // Drawn once before its geometry is used: the click below is computed from the image's
    // measures and needs them to be valid.
    review->refreshBoard();
    pumpMessagesFor(100);
    ASSERT_TRUE(review->boardView->renderer.geometry().valid());
    // A click on the review board plays there, not on the main board.
    const int mainMoves = board->moveCount;
    const int reviewMoves = review->moveCount;
    const BOARD_GEOMETRY& g = review->boardView->renderer.geometry();
    // Scaled with the review board's own renderer, since its canvas need not be as large as the
    // main one. click() cannot be used here, as it goes to the main board.
    const double scale = static_cast<double>(review->boardView->renderer.canvasWidth()) / g.bitmapWidth;
    const LPARAM at = MAKELPARAM(static_cast<int>((g.centreX(9) + 0.5) * scale), static_cast<int>((g.centreY(9) + 0.5) * scale));
    // The click can add a move if the review board has a game open and the point is free. The main
    // board must stay unchanged in either case, so those checks stand outside the condition.
    if (review->point(9, 9).colour == COLOUR_EMPTY && review->shell.currentGame()) {
        SendMessageW(review->boardView->canvas(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        pumpMessagesFor(50);
        EXPECT_EQ(review->moveCount, reviewMoves + 1);
        EXPECT_NE(review->point(9, 9).colour, COLOUR_EMPTY);
    }
    EXPECT_EQ(board->moveCount, mainMoves);
    EXPECT_EQ(board->point(9, 9).colour, COLOUR_EMPTY);
    saveScreenshot(app().reviewWindow, L"board_review_window");
}

TEST_F(BoardWindowTest, FreePlacementTakesClicksInItsOwnBox)
{
    board->startPlaceFirstBlackStones();
    pumpMessagesFor(20);
    HWND box = view().freePlacementBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_FALSE(IsWindowVisible(view().playersPanel()));
    click(3, 3);
    click(15, 15);
    // Placing works as a toggle: the count goes 1, 2, 1 and then 2 with the last click.
    click(15, 15);  // the second click takes the stone away again
    click(15, 3);
    EXPECT_EQ(board->handicapCount, 2);
    EXPECT_EQ(board->point(15, 15).colour, COLOUR_EMPTY);
    EXPECT_EQ(windowText(GetDlgItem(box, IDC_FREE_PLACEMENT_COUNT)), L"置石：2子");
    // Its button ends the placement through the dispatcher; White moves next.
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_FREE_PLACEMENT_END, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDC_FREE_PLACEMENT_END)));
    pumpMessagesFor(50);
    EXPECT_FALSE(board->freePlacementActive);
    EXPECT_FALSE(IsWindowVisible(box));
    EXPECT_TRUE(IsWindowVisible(view().playersPanel()));
    click(9, 9);
    EXPECT_EQ(board->point(9, 9).colour, COLOUR_WHITE);
    // Two stones placed and one move played give 2, not 3: the placed stones do not count as one
    // move each.
    EXPECT_EQ(board->moveCount, 2);
}

TEST_F(BoardWindowTest, TheCursorShowsTheStoneToPlayOverEmptyPoints)
{
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const POINT p = canvasPoint(9, 9);
    SendMessageW(view().canvas(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    HCURSOR black = GetCursor();
    EXPECT_NE(black, arrow);
    EXPECT_NE(black, nullptr);
    click(9, 9);
    // One pixel aside still belongs to the same point, which now holds a stone. The arrow is then
    // set by hand, so that the next mouse move would reveal a stone cursor if the board still
    // chose one there.
    SendMessageW(view().canvas(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x + 1, p.y));  // now occupied
    SetCursor(arrow);
    SendMessageW(view().canvas(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(GetCursor(), arrow);
    const POINT q = canvasPoint(3, 3);
    SendMessageW(view().canvas(), WM_MOUSEMOVE, 0, MAKELPARAM(q.x, q.y));
    EXPECT_NE(GetCursor(), arrow);
    EXPECT_NE(GetCursor(), black);  // White's stone now
}

TEST_F(BoardWindowTest, DoubleClickAndThePopupsPointCommands)
{
    play({{3, 3}, {15, 15}, {3, 15}});
    const POINT second = canvasPoint(15, 15);
    // Sent alone, without the press that comes before it in a real double click. It shows the game
    // as it stood when the stone under the pointer was played, here move 2.
    SendMessageW(view().canvas(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(second.x, second.y));
    pumpMessagesFor(20);
    EXPECT_EQ(board->viewMove, 2);
    EXPECT_EQ(board->point(3, 15).colour, COLOUR_EMPTY);
    command(IDM_SHOW_END);
    ASSERT_EQ(board->point(3, 15).colour, COLOUR_BLACK);

    // The popup's commands act on the point where it was opened.
    view().popupPoint = canvasPoint(9, 9);
    command(IDM_PLACE_STONE);
    EXPECT_EQ(board->moveCount, 4);
    EXPECT_EQ(board->point(9, 9).colour, COLOUR_WHITE);
    view().popupPoint = canvasPoint(10, 9);
    // Moves the last stone instead of adding one: move 4 goes from (9, 9) to (10, 9) and keeps its
    // number. Numbers start at 1, so getEntryAtNumber(4) is the fourth move.
    command(IDM_FIX_POSITION);
    EXPECT_EQ(board->point(9, 9).colour, COLOUR_EMPTY);
    EXPECT_EQ(board->point(10, 9).colour, COLOUR_WHITE);
    EXPECT_EQ(board->getEntryAtNumber(4)->x, 10);
    // ... but not on a protected game.
    board->gameProtected = true;
    view().popupPoint = canvasPoint(12, 12);
    command(IDM_SETUP_BLACK);
    EXPECT_EQ(board->point(12, 12).colour, COLOUR_EMPTY);
    EXPECT_EQ(statusText(0), L"保護された対局・地合いの計算中・置石の配置中は、この操作はできません。");
    board->gameProtected = false;
    // The point is still (12, 12) from before; the one thing changed is the protection, so that
    // alone caused the refusal.
    command(IDM_SETUP_BLACK);
    EXPECT_EQ(board->point(12, 12).colour, COLOUR_BLACK);
}

// Does without the fixture, whose SetUp would give the window a larger size of its own.
TEST(BoardWindowSizeTest, ASmallMainWindowIsEnlargedOnceInsideTheWorkArea)
{
    resetFakeShell();
    ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
    HWND window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 10, 10, 700, 500, SWP_NOZORDER);
    ASSERT_TRUE(pumpUntil([&] {
        RECT client;
        GetClientRect(window, &client);
        // A client rectangle starts at (0, 0), so right and bottom are its width and height.
        return client.right >= kMinClientWidth && client.bottom >= kMinClientHeight;
    }, 3000));
    // Made small again, it stays as the user left it: the timer ran once.
    SetWindowPos(window, nullptr, 10, 10, 700, 500, SWP_NOZORDER);
    // Long enough for a repeating timer to act again. The width compared afterwards is the outer
    // one, because that is what SetWindowPos sets.
    pumpMessagesFor(1500);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 700);
    DestroyWindow(window);
    drainMessages();
}

}  // namespace

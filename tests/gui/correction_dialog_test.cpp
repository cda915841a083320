// The record-correction dialog beside the real board: its buttons change the copy,
// deleted moves show as ghosts, clicks insert while it asks for stones, cancel brings
// the opening back, and a command that opens another game closes it first.
#include "app/app_state.h"
#include "app/main_window.h"
#include "board/ui/board_window.h"
#include "board/ui/correction_dialog.h"
#include "board/ui/igo_board.h"
#include "formats/sgf_dump.h"
#include "gui_support.h"
#include "resources/resource.h"
#include "store/game_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the correction dialog against a fixed game of six moves and checks the record, the board
// and the dialog's controls after each step. The moves are played straight on the board, so that
// the tests start from a known record without depending on clicks. A test changes the shown move
// with show() and then activates the dialog, which makes it match its buttons to the new position.
// Closing with IDCANCEL keeps the corrected copy, while IDC_CORR_CANCEL restores the opening and
// leaves the dialog open.
class CorrectionDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        SetWindowPos(window, nullptr, 0, 0, 1100, 820, SWP_NOZORDER);
        pumpMessagesFor(100);
        board = app().board;
        ASSERT_NE(board, nullptr);
        GAME_ID_INFO entry;
        entry.gameName = u"修正する対局";
        const int number = addGame(board->shell.games, board->shell.groups, entry);
        ASSERT_TRUE(board->shell.openGame(number));
        // The first element names std::pair, which fixes the type of the list; the bare braces
        // after it could not be deduced alone. Black has moves 1, 3 and 5, White 2, 4 and 6.
        for (auto [x, y] : {std::pair{15, 3}, {3, 15}, {15, 15}, {3, 3}, {2, 5}, {16, 5}}) {
            ASSERT_TRUE(board->playMove(x, y));
        }
        board->refreshBoard();
        app().lastActivation = GetTickCount64() - 1000;
    }
    void TearDown() override
    {
        // The dialog is closed while the main window and its board still exist, because it works
        // on that board.
        closeRecordCorrection();
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }

    void command(int id)
    {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        pumpMessagesFor(20);
    }
    // Looked up by title at each call, so the result is null once the dialog has closed and no old
    // handle is kept.
    HWND dialog() { return FindWindowW(nullptr, L"棋譜修正"); }
    void press(int id)
    {
        SendMessageW(GetDlgItem(dialog(), id), BM_CLICK, 0, 0);
        pumpMessagesFor(20);
    }
    // Also false when there is no dialog, so tests first make sure that it is open.
    bool enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog(), id)) != FALSE; }
    // viewMove is set before the rebuild, which reads it, and the main record is selected first so
    // that n counts along the main line.
    void show(int n)
    {
        board->selectPathRecord(board->mainRecord);
        board->viewMove = n;
        board->rebuildPosition(false);
        board->refreshBoard();
    }
    void clickPoint(int x, int y)
    {
        // Clicks right after an activation are ignored; the dialog activated windows.
        app().lastActivation = GetTickCount64() - 1000;
        CBoardWindow& view = *board->boardView;
        const BOARD_GEOMETRY& g = view.renderer.geometry();
        const double scale = static_cast<double>(view.renderer.canvasWidth()) / g.bitmapWidth;
        const LPARAM at = MAKELPARAM(static_cast<int>((g.centreX(x) + 0.5) * scale),
                                     static_cast<int>((g.centreY(y) + 0.5) * scale));
        SendMessageW(view.canvas(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(view.canvas(), WM_LBUTTONUP, 0, at);
        pumpMessagesFor(20);
    }
    // The whole record as text, so that one comparison covers moves in any place of it.
    std::string tree() { return dumpSgfRecord(*board->mainRecord); }

    HWND window = nullptr;
    CIgoBoard* board = nullptr;
};

}  // namespace

TEST_F(CorrectionDialogTest, ButtonsChangeTheCopyAndCancelBringsTheOpeningBack)
{
    const std::string opening = tree();
    command(IDM_CORRECT_RECORD);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(enabled(IDC_CORR_CANCEL));
    press(IDC_CORR_ROTATE_180);
    // A half turn takes (x, y) to (18 - x, 18 - y): move 1 goes from (15, 3) to (3, 15).
    EXPECT_EQ(board->mainRecord->entryAt(0)->x, 3);  // pd went to dp
    EXPECT_EQ(board->mainRecord->entryAt(0)->y, 15);
    EXPECT_TRUE(enabled(IDC_CORR_CANCEL));

    show(4);
    // show() changes the board behind the dialog's back; the activation lets it enable the buttons
    // that fit move 4.
    SendMessageW(dialog(), WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(enabled(IDC_CORR_DELETE_TWO));
    press(IDC_CORR_DELETE_TWO);
    EXPECT_EQ(board->viewMove, 2);
    // Deleting moves 3 and 4 leaves 6 - 2 = 4 moves, and the view falls back to move 2, the last
    // one before the gap.
    EXPECT_EQ(board->mainRecord->getLastNumber(), 4);
    // Moves 3 and 4, turned with the board, stay on as ghosts.
    EXPECT_EQ(board->point(3, 3).colour, COLOUR_GHOST_BLACK);
    EXPECT_EQ(board->point(15, 15).colour, COLOUR_GHOST_WHITE);
    EXPECT_FALSE(saveScreenshot(window, L"correction_ghost_stones").empty());

    press(IDC_CORR_CANCEL);
    EXPECT_EQ(tree(), opening);
    EXPECT_FALSE(enabled(IDC_CORR_CANCEL));
    EXPECT_EQ(board->point(3, 3).colour, COLOUR_WHITE);  // move 4 of the opening, no ghost

    // Counted after the cancel, so the comparison covers the closing alone: with the opening
    // restored there is nothing to take over.
    const int modifications = board->modificationCount;
    press(IDCANCEL);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(board->modificationCount, modifications);  // closed without a change
}

TEST_F(CorrectionDialogTest, ClicksInsertTwoMovesWhileItAsksForThem)
{
    command(IDM_CORRECT_RECORD);
    ASSERT_NE(dialog(), nullptr);
    show(4);
    SendMessageW(dialog(), WM_ACTIVATE, WA_ACTIVE, 0);
    press(IDC_CORR_INSERT_TWO);
    EXPECT_EQ(windowText(GetDlgItem(dialog(), IDC_CORR_PROMPT)), L"次に黒石を挿入");
    // The other changes are locked while stones are awaited.
    EXPECT_FALSE(enabled(IDC_CORR_ROTATE_180));
    clickPoint(9, 9);
    EXPECT_EQ(windowText(GetDlgItem(dialog(), IDC_CORR_PROMPT)), L"次に白石を挿入");
    clickPoint(9, 10);
    EXPECT_EQ(windowText(GetDlgItem(dialog(), IDC_CORR_PROMPT)), L"");
    // The clicks went in behind move 4 as moves 5 and 6, Black's first. The old moves 5 and 6 are
    // now 7 and 8, which makes the last number 8.
    EXPECT_EQ(board->mainRecord->getKifuDataByNumber(5)->x, 9);
    EXPECT_EQ(board->mainRecord->getKifuDataByNumber(6)->y, 10);
    EXPECT_EQ(board->mainRecord->getLastNumber(), 8);

    const int modifications = board->modificationCount;
    press(IDCANCEL);
    EXPECT_EQ(board->modificationCount, modifications + 1);
    EXPECT_EQ(board->mainRecord->getLastNumber(), 8);  // the copy became the game
    // After closing, a click plays again instead of inserting.
    board->viewMove = -1;
    board->rebuildPosition(false);
    clickPoint(10, 10);
    EXPECT_EQ(board->mainRecord->getLastNumber(), 9);
}

TEST_F(CorrectionDialogTest, OpeningAnotherGameClosesItFirst)
{
    command(IDM_CORRECT_RECORD);
    ASSERT_NE(dialog(), nullptr);
    // A change is made first, so the dialog has a corrected copy in hand when the mode command
    // closes it.
    press(IDC_CORR_MIRROR_LEFT_RIGHT);
    command(IDM_MODE_VIEW);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(recordCorrectionOpen());
}

// The move list beside the board on the real main window: rows chosen by clicks and
// keys, the comment, mark, elapsed-time and line dialogs answered by their controls,
// and a line studied on the review board brought back.
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/review_window.h"
#include "board/ui/board_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "record/ui/move_list_pane.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::function<void(HWND dialog, int id)> g_answer;
std::vector<int> g_dialogs;

// Dialogs run modeless; the test answers them through their controls.
INT_PTR answeredDialog(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    g_dialogs.push_back(id);
    ShowWindow(dialog, SW_SHOW);
    if (g_answer) g_answer(dialog, id);
    DestroyWindow(dialog);
    return 0;
}

void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void type(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }

std::wstring itemText(HWND tree, HTREEITEM item)
{
    wchar_t buffer[256] = {};
    TVITEMW t{};
    t.mask = TVIF_HANDLE | TVIF_TEXT;
    t.hItem = item;
    t.pszText = buffer;
    t.cchTextMax = 256;
    TreeView_GetItem(tree, &t);
    return buffer;
}

// Every item of the tree control depth first, as "  " per level and the text.
void collect(HWND tree, HTREEITEM item, int depth, std::vector<std::wstring>& out)
{
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        out.push_back(std::wstring(static_cast<size_t>(depth) * 2, L' ') + itemText(tree, item));
        collect(tree, TreeView_GetChild(tree, item), depth + 1, out);
    }
}

class MoveListGui : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        g_dialogBox = answeredDialog;
        g_dialogs.clear();
        g_answer = nullptr;
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(150);
        ASSERT_NE(app().board, nullptr);
        CIgoBoard& b = board();
        // The players panel beside the board holds the list.
        ASSERT_NE(b.moveListPane, nullptr);
        ASSERT_NE(GetParent(b.moveListPane->window()), b.frameWindow());
        b.createMainRecord();
        b.rebuildPosition(false);
        for (int n = 0; n < 12; ++n) ASSERT_TRUE(b.playMove(3 + n % 6 * 2, 3 + n / 6 * 12));
        b.refreshMoveList();
        pumpMessagesFor(30);
    }
    void TearDown() override
    {
        g_answer = nullptr;
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    CIgoBoard& board() { return *app().board; }
    CMoveListPane& pane() { return *board().moveListPane; }
    HWND tree() { return pane().tree(); }
    std::vector<std::wstring> listed()
    {
        std::vector<std::wstring> out;
        collect(tree(), TreeView_GetRoot(tree()), 0, out);
        return out;
    }
    void command(int id)
    {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        pumpMessagesFor(30);
    }
    // A real click on the row of the entry.
    void clickRow(const KIFU_REC* entry, bool twice = false)
    {
        HTREEITEM item = pane().itemOf(entry->viewRow);
        ASSERT_NE(item, nullptr);
        TreeView_EnsureVisible(tree(), item);
        RECT r{};
        TreeView_GetItemRect(tree(), item, &r, TRUE);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // The control tracks the button until it is released: the release waits in
        // the queue before the press arrives.
        PostMessageW(tree(), WM_LBUTTONUP, 0, at);
        SendMessageW(tree(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        pumpMessagesFor(30);
        if (twice) {
            POINT screen{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ClientToScreen(tree(), &screen);
            SetCursorPos(screen.x, screen.y);
            PostMessageW(tree(), WM_LBUTTONUP, 0, at);
            SendMessageW(tree(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            pumpMessagesFor(30);
        }
    }
    KIFU_REC* move(int n) { return board().mainRecord->getKifuDataByNumber(n); }
    HWND window = nullptr;
};

}  // namespace

TEST_F(MoveListGui, TheTreeShowsTheRowsAndAClickShowsTheMove)
{
    const std::vector<std::wstring> rows = listed();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], L"  1　（　４，　四）　");
    // Each item carries its row's id, and the entry that id in its viewRow.
    for (int n = 1; n <= 12; ++n) EXPECT_NE(pane().itemOf(move(n)->viewRow), nullptr) << n;

    clickRow(move(5));
    EXPECT_EQ(board().viewMove, 5);
    EXPECT_EQ(board().point(11, 3).colour, COLOUR_BLACK);
    EXPECT_EQ(board().point(3, 15).colour, COLOUR_EMPTY) << "move 7 is not shown";
    clickRow(move(9));
    EXPECT_EQ(board().viewMove, 9);

    // The arrow keys in the list step the board.
    SendMessageW(tree(), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(board().viewMove, 8);
    SendMessageW(tree(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(board().viewMove, 9);
}

TEST_F(MoveListGui, AMovePlayedOnAnEarlierPositionOpensALineThroughDialog143)
{
    clickRow(move(6));
    g_answer = [](HWND dialog, int id) {
        ASSERT_EQ(id, IDD_LINE_TYPE);
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_LINE_FIRST)), L"分岐する");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_LINE_SECOND)));
        // The option swaps the captions at once, and back.
        click(dialog, IDC_LINE_ENTER_REFERENCE);
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_LINE_FIRST)), L"参考手順");
        click(dialog, IDC_LINE_ENTER_REFERENCE);
        type(dialog, IDC_LINE_COMMENT, L"新しい手");
        click(dialog, IDC_LINE_FIRST);
    };
    ASSERT_TRUE(board().playMove(9, 9));
    CKifuRecord* line = board().getPathRecord(-1);
    ASSERT_NE(line, board().mainRecord);
    EXPECT_EQ(line->firstNumber, 7);
    const std::vector<std::wstring> rows = listed();
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[6], L"  【分岐】 新しい手");
    EXPECT_EQ(rows[7], L"      7 : 1　（１０，　十）　新しい手");
    saveScreenshot(pane().window(), L"move_list_branch");
    saveScreenshot(window, L"move_list_branch_main_window");
}

TEST_F(MoveListGui, CommentMarkAndElapsedTimeDialogs)
{
    clickRow(move(4));
    g_answer = [](HWND dialog, int id) {
        ASSERT_EQ(id, IDD_COMMENT);
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_COMMENT_MOVE)), L"白4");
        type(dialog, IDC_COMMENT_TEXT, L"好手\r\n二行目");
        click(dialog, IDOK);
    };
    command(IDM_EDIT_COMMENT);
    ASSERT_EQ(g_dialogs, std::vector<int>{IDD_COMMENT});
    EXPECT_EQ(windowText(GetDlgItem(pane().window(), IDC_MOVE_LIST_COMMENT)), L"白4手　\r\n好手\r\n二行目");
    EXPECT_EQ(itemText(tree(), pane().itemOf(move(4)->viewRow)), L"  4　（１０，　四）　好手 二行目");

    // A mark from the board popup; the list shows it once marks are listed.
    SendDlgItemMessageW(pane().window(), IDC_MOVE_LIST_MARKS, BM_CLICK, 0, 0);
    pumpMessagesFor(30);
    g_answer = [](HWND dialog, int id) {
        ASSERT_EQ(id, IDD_MARK);
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_MARK_POINT)), L"１６, 十六");
        click(dialog, IDOK);  // no type chosen: stays open
        click(dialog, IDC_MARK_TRIANGLE);
        click(dialog, IDOK);
    };
    // As a right click on point (15, 15) leaves it: the canvas pixel of the point.
    CBoardWindow& view = *board().boardView;
    const BOARD_GEOMETRY& g = view.renderer.geometry();
    ASSERT_TRUE(g.valid());
    const double scale = static_cast<double>(view.renderer.canvasWidth()) / g.bitmapWidth;
    view.popupPoint = {static_cast<LONG>(g.centreX(15) * scale), static_cast<LONG>(g.centreY(15) * scale)};
    board().popupKind = POPUP_BOARD;
    command(32830);
    const std::vector<std::wstring> rows = listed();
    EXPECT_NE(std::find(rows.begin(), rows.end(), L"マーク　（１６，十六）"), rows.end());
    saveScreenshot(pane().window(), L"move_list_marks");
    saveScreenshot(window, L"move_list_marks_main_window");

    // The elapsed time of the selected move row.
    clickRow(move(3));
    g_answer = [](HWND dialog, int id) {
        ASSERT_EQ(id, IDD_ELAPSED_TIME);
        SYSTEMTIME t{};
        GetLocalTime(&t);
        t.wHour = 0;
        t.wMinute = 2;
        t.wSecond = 5;
        SendDlgItemMessageW(dialog, IDC_ELAPSED_PICKER, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
        click(dialog, IDOK);
    };
    command(32965);
    EXPECT_EQ(move(3)->elapsed, 125);
}

TEST_F(MoveListGui, TheVariationsViewAndALineBroughtBackFromTheReviewBoard)
{
    CIgoBoard& main = board();
    // The review board studies the same game: moves 1-8, then its own 9 and 10.
    CIgoBoard review(window, false, app().settings);
    review.createMainRecord();
    review.rebuildPosition(false);
    for (int n = 0; n < 8; ++n) ASSERT_TRUE(review.playMove(3 + n % 6 * 2, 3 + n / 6 * 12));
    ASSERT_TRUE(review.playMove(9, 9));
    ASSERT_TRUE(review.playMove(9, 10));
    review.studySource = &main;
    review.studySourceSerial = main.gameSerial;
    ASSERT_TRUE(review.reflectReviewLine());
    pumpMessagesFor(30);
    const std::vector<std::wstring> rows = listed();
    EXPECT_NE(std::find(rows.begin(), rows.end(), L"  【分岐】"), rows.end());
    EXPECT_EQ(main.pathDepth, 1) << "the board shows the line brought back";
    // The same line again adds nothing.
    ASSERT_TRUE(review.reflectReviewLine());
    EXPECT_EQ(listed().size(), rows.size());

    SendDlgItemMessageW(pane().window(), IDC_MOVE_LIST_VARIATIONS_ONLY, BM_CLICK, 0, 0);
    pumpMessagesFor(30);
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"  1 : 【主棋譜】", L"  9 : 【分岐】"}));
    saveScreenshot(pane().window(), L"move_list_variations_only");
}

// A record brought in as the program does it shows its rows, variations included.
TEST_F(MoveListGui, AnOpenedRecordFillsTheList)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"move_list_record.sgf";
    const std::string bytes = "(;CA[UTF-8]GN[一覧の棋譜];B[pd]C[初手];W[dp](;B[pp];W[dd])(;B[dd]C[別の手]))";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    g_answer = [](HWND dialog, int id) {
        if (id == IDD_IMPORT) click(dialog, IDC_IMPORT_NEW);
    };
    ASSERT_TRUE(board().openRecordFile);
    ASSERT_TRUE(board().openRecordFile(fromWide(path)));
    pumpMessagesFor(100);
    EXPECT_EQ(listed(), (std::vector<std::wstring>{L"  1　（１６，　四）　初手", L"  2　（　４，十六）　",
                                                    L"  【分岐】", L"      3 : 1　（１６，十六）　",
                                                    L"      4 : 2　（　４，　四）　", L"  【分岐】 別の手",
                                                    L"      3 : 1　（　４，　四）　別の手"}));
    // A click on the second variation's move shows it, and its comment in the box.
    CKifuRecord* second = nullptr;
    for (int i = 0; i < board().mainRecord->getEntryCount(); ++i)
        if (const KIFU_REC* e = board().mainRecord->entryAt(i); e->kind == KIFU_LINK)
            second = board().mainRecord->childAt(e->childSlot);
    ASSERT_NE(second, nullptr);
    clickRow(second->entryAt(0));
    EXPECT_EQ(board().getPathRecord(-1), second);
    EXPECT_EQ(board().point(3, 3).colour, COLOUR_BLACK);
    EXPECT_EQ(windowText(GetDlgItem(pane().window(), IDC_MOVE_LIST_COMMENT)), L"黒3手　\r\n別の手");
    saveScreenshot(window, L"move_list_opened_record");
}

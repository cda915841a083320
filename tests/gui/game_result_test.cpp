// The result dialog of a stored game (149) answered by its controls, and the shown
// game saved as an SGF file (32791).
#include "app/app_state.h"
#include "app/dialogs/game_list_window.h"
#include "app/dialogs/game_result_window.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/win32/modal_dialog.h"
#include "resources/resource.h"
#include "store/game_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Gets no dialog id, since the tests here that set a script open one kind of dialog.
std::function<void(HWND dialog)> g_script;

// Runs the script on a modeless copy of the dialog and then reports IDOK, even if the dialog
// refused its input. The tests therefore judge by what ended up in the game and not by the answer.
INT_PTR scriptedDialog(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    ShowWindow(dialog, SW_SHOW);
    if (g_script) g_script(dialog);
    DestroyWindow(dialog);
    return IDOK;
}

void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::wstring g_savePath;
bool answerSavePath(HWND, const std::u16string&, std::u16string& path)
{
    // wchar_t has 16 bits on Windows, so the path can be copied unit by unit into a UTF-16 string.
    path = std::u16string(g_savePath.begin(), g_savePath.end());
    return true;
}

class GameResultGui : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        // Kept so that TearDown can put the dialog function back for tests of other fixtures in
        // the same program.
        previous_ = g_dialogBox;
        g_dialogBox = scriptedDialog;
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(100);
    }
    void TearDown() override
    {
        g_script = nullptr;
        g_dialogBox = previous_;
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    HWND window = nullptr;
    DialogBoxFn previous_ = nullptr;
};

}  // namespace

TEST_F(GameResultGui, AWinByPointsNeedsTheWinnerTheStatusAndThePoints)
{
    GAME_ID_INFO game;
    // Only the winner: a win needs its status, so nothing is written.
    g_script = [](HWND dialog) {
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_GR_BLACK)), L"黒番　黒田");
        // The controls open in stages: the winner unlocks the kind of win, and a counted win
        // unlocks the points.
        EXPECT_FALSE(enabled(dialog, IDC_GR_COUNTED));
        click(dialog, IDC_GR_BLACK);
        EXPECT_TRUE(enabled(dialog, IDC_GR_COUNTED));
        EXPECT_FALSE(enabled(dialog, IDC_GR_POINTS));
        click(dialog, IDOK);
    };
    setGameResult(game, u"黒田", u"白川", window);
    // The refused input must leave the game untouched, so the result is still 0.
    EXPECT_EQ(game.result, 0);

    g_script = [](HWND dialog) {
        click(dialog, IDC_GR_BLACK);
        click(dialog, IDC_GR_COUNTED);
        EXPECT_TRUE(enabled(dialog, IDC_GR_POINTS));
        // A full-width 6 and 5 around an ordinary point; mixed input must also be read as 6.5.
        SetDlgItemTextW(dialog, IDC_GR_POINTS, L"６.５");
        EXPECT_FALSE(saveScreenshot(dialog, L"game_result_149").empty());
        click(dialog, IDOK);
    };
    setGameResult(game, u"黒田", u"白川", window);
    EXPECT_EQ(game.result, 1);
    EXPECT_FLOAT_EQ(game.margin, 6.5f);

    g_script = [](HWND dialog) {
        // The same game object is passed again, and its margin of 6.5 makes the dialog start with
        // "counted" checked.
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GR_COUNTED), BST_CHECKED);  // the stored result shows
        click(dialog, IDC_GR_WHITE);
        click(dialog, IDC_GR_RESIGNATION);
        click(dialog, IDOK);
    };
    setGameResult(game, u"黒田", u"白川", window);
    // The new choice replaces the old one completely: 2 is white's win where 1 was black's, and
    // the margin 1000 marks resignation in place of the 6.5 points.
    EXPECT_EQ(game.result, 2);
    EXPECT_FLOAT_EQ(game.margin, 1000.0f);
}

TEST_F(GameResultGui, TheShownGameIsSavedAsAnSgfFile)
{
    CIgoBoard* board = app().board;
    ASSERT_NE(board, nullptr);
    GAME_ID_INFO entry;
    entry.gameName = u"保存する対局";
    const int number = addGame(board->shell.games, board->shell.groups, entry);
    // The game is opened before the moves are played, so they belong to the stored game that the
    // command saves.
    ASSERT_TRUE(board->shell.openGame(number));
    ASSERT_TRUE(board->playMove(15, 3));
    ASSERT_TRUE(board->playMove(3, 15));
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    g_savePath = std::wstring(temp) + L"morivo_saved_game.sgf";
    // Any old file goes first, so that finding one afterwards proves that this run wrote it.
    DeleteFileW(g_savePath.c_str());
    const SgfSavePathPicker previous = g_askSgfSavePath;
    g_askSgfSavePath = answerSavePath;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_SAVE_SGF, 0), 0);
    pumpMessagesFor(50);
    // Put back before the checks, because a failing ASSERT leaves the test at once and the
    // replaced picker would stay in place for later tests.
    g_askSgfSavePath = previous;
    ASSERT_TRUE(std::filesystem::exists(g_savePath));
    EXPECT_GT(std::filesystem::file_size(g_savePath), 20u);
    DeleteFileW(g_savePath.c_str());
}

// Layouts, bar tables, the game list's order and the texts of the main window.
#include "board/working_mode.h"
#include "resources/resource.h"
#include "shell/bar_layout.h"
#include "shell/button_tables.h"
#include "shell/frame_layout.h"
#include "shell/game_list_rows.h"
#include "shell/window_size.h"
#include "shell/window_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Compares the tables and calculations behind the main window with expected values, without
// creating a window. Button tables are looked up by control id, and the frame and bar layouts are
// computed from plain sizes. For the game list, small helpers build a paged GAME_LIST in memory,
// and the tests compare just the game numbers of the resulting rows. entryOf gives null for a
// control that a table lacks, so a caller that dereferences the result at once relies on the entry
// being there.
const BUTTON_ENTRY* entryOf(BUTTON_TABLE table, int control)
{
    // Only the first buttonCount entries are in use; anything after them in the table must not be
    // matched.
    for (const BUTTON_ENTRY& e : table.first(buttonCount(table)))
        if (e.controlId == control) return &e;
    return nullptr;
}

// A control keeps its id while its command changes with the mode: IDB_MODE_EXTRAS receives mail in
// kModeMailGo but opens a file in kModePlay. Hidden buttons are still table entries, so they are
// found and recognised by their kind.
TEST(ButtonTables, EachModeShowsItsButtons)
{
    const struct {
        int mode;
        int control;
        int kind;
        int command;
    } cases[] = {
        {kModeMailGo, IDB_MODE_EXTRAS, kButtonBitmap, IDM_MAIL_RECEIVE},
        {kModeMailGo, IDB_MODE_EXTRAS2, kButtonBitmap, IDM_MAIL_SEND},
        {kModeMailGoFinished, IDM_NEW_GAME, kButtonHidden, IDM_NEW_GAME},
        {kModeMailGoFinished, IDB_MODE_POPUP, kButtonHidden, IDB_MODE_POPUP},
        {kModeMailGoFinished, IDB_MODE_EXTRAS2, kButtonHidden, IDM_PASTE_RECORD},
        {kModePlay, IDB_MODE_EXTRAS, kButtonBitmap, IDM_OPEN_FILE},
        {kModePlay, IDB_MODE_EXTRAS2, kButtonHidden, IDM_PASTE_RECORD},
        {kModeViewing, IDB_MODE_EXTRAS2, kButtonBitmap, IDM_PASTE_RECORD},
        {kModeViewing, IDB_FINISHED_POPUP, kButtonBitmap, IDM_SEARCH},
        {kModePlayFinished, IDM_PRINT, kButtonBitmap, IDM_PRINT},
    };
    for (const auto& c : cases) {
        const BUTTON_ENTRY* e = entryOf(mainBarTable(c.mode), c.control);
        ASSERT_NE(e, nullptr) << c.mode << " " << c.control;
        EXPECT_EQ(e->kind, c.kind) << c.mode << " " << c.control;
        EXPECT_EQ(commandOf(*e), c.command) << c.mode << " " << c.control;
    }
    // The review board's bar: the edit button searches, and the game buttons are not there.
    EXPECT_EQ(commandOf(*entryOf(reviewMainBarTable(), IDM_EDIT_GAME_INFO)), IDM_MAIL_RECEIVE);
    // The entry is absent here, whereas kModeMailGoFinished keeps the same button in its table as
    // hidden.
    EXPECT_EQ(entryOf(reviewMainBarTable(), IDM_NEW_GAME), nullptr);
    EXPECT_EQ(entryOf(recordBarTable(true), IDM_REVIEW_BAR)->kind, kButtonText);
    EXPECT_EQ(entryOf(recordBarTable(false), IDM_REVIEW_BAR)->kind, kButtonTemplate);
    // The bar layout test uses this count as the literal 14 and index 13 for the last button; both
    // must follow if the table grows.
    EXPECT_EQ(buttonCount(recordBarTable(false)), 14u);
}

TEST(ButtonTables, EveryBitmapTheTablesNameIsDrawn)
{
    const auto drawn = barImageIds();
    auto isDrawn = [&](int id) {
        // These three images are accepted without being in barImageIds.
        const bool boardWindowImage = id == kImagePause || id == kImagePlay || id == kImageStop;
        return boardWindowImage || std::find(drawn.begin(), drawn.end(), id) != drawn.end();
    };
    for (int mode : {kModeMailGo, kModeMailGoFinished, kModePlay, kModePlayFinished, kModeViewing})
        for (const BUTTON_TABLE table : {mainBarTable(mode), reviewMainBarTable(), recordBarTable(false)})
            for (const BUTTON_ENTRY& e : table.first(buttonCount(table))) {
                // imageOrText holds an image id only for this kind, so looking it up for other
                // kinds would make no sense.
                if (e.kind == kButtonBitmap) {
                    EXPECT_TRUE(isDrawn(e.imageOrText)) << e.imageOrText;
                }
                // Zero means that the button has no separate disabled image. This is checked for
                // every kind, not just for bitmap buttons.
                if (e.disabledImage) {
                    EXPECT_TRUE(isDrawn(e.disabledImage)) << e.disabledImage;
                }
            }
    // The images of the mode buttons come from a function, not from a table, so both the current
    // and the other state are asked for here.
    for (int command : {IDM_MODE_MAIL, IDM_MODE_PLAY, IDM_MODE_VIEW})
        for (bool current : {false, true}) EXPECT_TRUE(isDrawn(modeButtonImage(command, current)));
}

TEST(FrameLayout, BarsShareTheTopRowAndTheBoardKeepsItsRatio)
{
    FRAME_LAYOUT_INPUT in;
    in.clientWidth = 984;
    in.clientHeight = 680;
    in.mainBarWidth = 338;
    in.mainBarHeight = 78;
    in.recordBarWidth = 480;
    in.recordBarHeight = 78;
    const FRAME_LAYOUT out = computeFrameLayout(in);
    EXPECT_EQ(out.mainBar.left, 4);
    EXPECT_EQ(out.recordBar.left, 4 + 338 + kBarGap);
    EXPECT_EQ(out.recordBar.top, 4);
    // The bars start at 4 and are 78 high, so the board may begin at 82 at the earliest.
    EXPECT_GE(out.board.top, 4 + 78);
    EXPECT_LE(out.board.top + out.board.height, in.clientHeight);
    // The board keeps a width to height ratio of 590 to 630. The tolerance allows for whole
    // pixels: at a width near 560, one pixel of height shifts this value by about 1.05.
    EXPECT_NEAR(out.board.height * 590.0 / out.board.width, 630.0, 2.0);
    EXPECT_EQ(out.sidePanel.left, out.board.left + out.board.width + kBarGap);
    EXPECT_GE(out.sidePanel.width, kMinSidePanelWidth);
    EXPECT_LE(out.sidePanel.left + out.sidePanel.width, in.clientWidth);
}

TEST(BarLayout, ButtonsFillRowsAndTheListStandsBesideThem)
{
    const BAR_GRID main = barGridOf(213);
    EXPECT_EQ(barButtonRect(main, 0).left, main.gap);
    // Indexes run along the rows, so index `columns` is the first button of the second row, one
    // button height and two gaps down.
    EXPECT_EQ(barButtonRect(main, main.columns).top, main.gap + main.buttonHeight + main.gap);
    const BAR_GRID record = barGridOf(210);
    const FRAME_RECT list = barListRect(record, 14);
    const FRAME_RECT lastButton = barButtonRect(record, 13);
    EXPECT_GE(list.left, lastButton.left + lastButton.width);
    // The bar ends one gap to the right of its list, so the list determines the total width.
    EXPECT_EQ(barSize(record, 14).width, list.left + list.width + record.gap);
}

// The update time may be left out, as it is for the play games below, whose order depends on their
// start date.
GAME_ID_INFO game(int number, std::u16string name, int16_t type, PACKED_DATE start, PACKED_TIME update = {})
{
    GAME_ID_INFO g;
    g.gameNumber = number;
    g.gameName = std::move(name);
    g.gameType = type;
    g.startDate = start;
    g.lastUpdate = update;
    g.blackMember = 1;
    return g;
}

GAME_LIST listOf(std::vector<GAME_ID_INFO> games)
{
    GAME_LIST list;
    list.gameCount = 0;
    for (GAME_ID_INFO& g : games) {
        // Taken out before `g` is moved into its slot. A page holds ten games, so number 23 would
        // go to page 2, slot 3.
        const int n = g.gameNumber;
        list.pages[static_cast<size_t>(n / 10)].slots[static_cast<size_t>(n % 10)] = std::move(g);
        list.pages[static_cast<size_t>(n / 10)].loaded = true;
        // The count is the highest number plus one, not the number of games passed in; gaps in the
        // numbering are counted too.
        list.gameCount = std::max(list.gameCount, n + 1);
    }
    // Pages without a game are marked as well, so the whole list counts as loaded.
    for (auto& page : list.pages) page.loaded = true;
    return list;
}

std::vector<int> numbersOf(const std::vector<GAME_LIST_ROW>& rows)
{
    std::vector<int> n;
    for (const auto& r : rows) n.push_back(r.gameNumber);
    return n;
}

// In mail mode the keys are 1 June for game 1, 1 July for games 2 and 4, and 1 May for game 3,
// whose later start date is ignored. Newest first, this gives 2, 4, 1, 3.
TEST(GameListRows, NewestFirstWithOneKeyPerGameAndTiesByNumber)
{
    GAME_ID_INFO emptyScratch;
    GAME_LIST list = listOf({
        emptyScratch,
        game(1, u"第1局", kGameTypeMailGo, {2020, 1, 1, 0}, {2024, 6, 1, 10, 0, 0}),
        game(2, u"第2局", kGameTypePlay, {2024, 7, 1, 0}),
        game(3, u"第3局", kGameTypeMailGo, {2024, 8, 1, 0}, {2024, 5, 1, 0, 0, 0}),
        game(4, u"第2局", kGameTypePlay, {2024, 7, 1, 0}),
    });
    // The mail games sort by their last update, the others by their start date,
    // whichever game is looked at first; equal keys keep number order.
    EXPECT_EQ(numbersOf(gameListRows(list, kModeMailGo)), (std::vector<int>{2, 4, 1, 3}));
    // The same games come in a different order here, so the mode passed in matters. Games 2 and 4
    // share name and start date and again stay in number order.
    EXPECT_EQ(numbersOf(gameListRows(list, kModeViewing)), (std::vector<int>{1, 2, 4, 3}));
    // Game 0 is blank and was missing from both lists above. A start date alone makes it count as
    // a game, which raises the rows from four to five.
    getGameInfo(list, 0, true)->startDate = {2000, 1, 1, 0};
    EXPECT_EQ(numbersOf(gameListRows(list, kModeViewing)).size(), 5u);
}

TEST(WindowTexts, TitleStatusAndVersion)
{
    EXPECT_EQ(windowTitle(u"第3局", u"Morivo"), u"第3局 - Morivo");
    // Without a game name the separator is dropped too, leaving the program name alone.
    EXPECT_EQ(windowTitle(u"", u"Morivo"), u"Morivo");
    // The limit applies to the complete title, so a name of 2000 characters gives exactly
    // kTitleLimit units.
    EXPECT_EQ(windowTitle(std::u16string(2000, u'局'), u"Morivo").size(), kTitleLimit);
    const WINDOW_SIZE_CHOICE* smallest = windowSizeChoice(1205);
    ASSERT_NE(smallest, nullptr);
    EXPECT_EQ(smallest->windowWidth(), 584);
    EXPECT_EQ(smallest->windowHeight(), 421);
    // An id that is not a window size gives null, so a caller has to test the result before using
    // it.
    EXPECT_EQ(windowSizeChoice(1211), nullptr);
}

}  // namespace

/*
 * Checks which commands are enabled, shown and checked for a given set of facts about the game.
 * Each test starts from tenMoves, changes a few facts and asks commandState, so no window or board
 * is needed. The result also depends on where the command comes from, since the menu and the main
 * bar follow different rules in places. effectiveCommandState then combines these rules with the
 * handlers in a CommandRegistry: a command needs a handler, and the handler may add a condition of
 * its own.
 */
#include "resources/resource.h"
#include "shell/command_rules.h"
#include "shell/modes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A game of ten moves in play-and-record mode, at its end, nothing running.
COMMAND_FACTS tenMoves()
{
    // Facts not set here keep their defaults. A viewMove of -1 means the end of the game is shown;
    // a number from 1 up means the user is stepping through it.
    COMMAND_FACTS f;
    f.mode = kModePlay;
    f.gameShown = true;
    f.hasGameNumber = true;
    f.mainRecordHasEntry = true;
    f.moveCount = 10;
    f.viewMove = -1;
    f.groupOpen = true;
    f.mailModeAvailable = f.playModeAvailable = f.viewModeAvailable = true;
    f.finishedCounterpartExists = true;
    return f;
}

// Asks for the menu unless told otherwise, so tests name a source only where the bar differs.
bool enabled(int command, const COMMAND_FACTS& f, CommandSource s = CommandSource::Menu)
{
    return commandState(command, s, f).enabled;
}

TEST(CommandRules, TheTableHoldsEachMaintainedCommandOnce)
{
    const auto commands = maintainedCommands();
    // A set drops repeated values, so equal sizes prove that no command is listed twice.
    EXPECT_EQ(std::set<int>(commands.begin(), commands.end()).size(), commands.size());
    EXPECT_EQ(commands.size(), 48u);  // 49 records, one command listed twice
    EXPECT_TRUE(isMaintainedCommand(IDM_PASTE_RECORD));
    EXPECT_FALSE(isMaintainedCommand(IDM_MEMBER_LIST));
}

TEST(CommandRules, EditingAndNavigationFollowThePosition)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(COMMAND_FACTS&);
        int command;
        bool expected;
    };
    // Many rows come in pairs around a limit. Counting needs more than 40 moves, so 40 fails and
    // 41 passes. In a variation that starts at move 6, IDM_BACK works at move 7 but not at move 4,
    // which lies before its start. An undoLimit of 11 is above the ten moves played, so none of
    // them can be taken back.
    const Case cases[] = {
        {"take back at the end", [](COMMAND_FACTS&) {}, IDM_TAKE_BACK, true},
        {"take back while stepping", [](COMMAND_FACTS& f) { f.viewMove = 5; }, IDM_TAKE_BACK, false},
        {"take back below the sent moves", [](COMMAND_FACTS& f) { f.undoLimit = 11; }, IDM_TAKE_BACK, false},
        {"take back of a kept first entry", [](COMMAND_FACTS& f) { f.moveCount = 1; f.keepsFirstEntry = true; },
         IDM_TAKE_BACK, false},
        {"take back of a protected game", [](COMMAND_FACTS& f) { f.gameProtected = true; }, IDM_TAKE_BACK, false},
        {"pass without moves", [](COMMAND_FACTS& f) { f.moveCount = 0; }, IDM_PASS, false},
        {"back with one move", [](COMMAND_FACTS& f) { f.moveCount = 1; }, IDM_BACK, false},
        {"back at move 1", [](COMMAND_FACTS& f) { f.viewMove = 1; }, IDM_BACK, false},
        {"back before a variation's start", [](COMMAND_FACTS& f) { f.pathDepth = 1; f.viewMove = 4; f.shownFirstNumber = 6; },
         IDM_BACK, false},
        {"back inside a variation", [](COMMAND_FACTS& f) { f.pathDepth = 1; f.viewMove = 7; f.shownFirstNumber = 6; },
         IDM_BACK, true},
        {"forward at the end", [](COMMAND_FACTS&) {}, IDM_FORWARD, false},
        {"forward while stepping", [](COMMAND_FACTS& f) { f.viewMove = 3; }, IDM_FORWARD, true},
        {"back across before a branch", [](COMMAND_FACTS& f) { f.pathDepth = 1; f.viewMove = 5; f.shownFirstNumber = 6; },
         IDM_BACK_ACROSS_BRANCHES, true},
        {"back across inside a branch", [](COMMAND_FACTS& f) { f.pathDepth = 1; f.viewMove = 6; f.shownFirstNumber = 6; },
         IDM_BACK_ACROSS_BRANCHES, false},
        {"back across at a reference's start", [](COMMAND_FACTS& f) {
             // Differs from the row before only in shownIsReference: move 6 is the first of the
             // shown record both times, but only a reference lets the user step back across from
             // there.
             f.pathDepth = 1; f.viewMove = 6; f.shownFirstNumber = 6; f.shownIsReference = true; },
         IDM_BACK_ACROSS_BRANCHES, true},
        {"territory counting at 40 moves", [](COMMAND_FACTS& f) { f.moveCount = 40; }, IDM_TERRITORY, false},
        {"territory counting at 41 moves", [](COMMAND_FACTS& f) { f.moveCount = 41; }, IDM_TERRITORY, true},
        {"paste outside record viewing", [](COMMAND_FACTS&) {}, IDM_PASTE_RECORD, false},
        {"paste in record viewing", [](COMMAND_FACTS& f) { f.mode = kModeViewing; }, IDM_PASTE_RECORD, true},
        {"search outside record viewing", [](COMMAND_FACTS&) {}, IDM_SEARCH, false},
        {"finished toggle in record viewing", [](COMMAND_FACTS& f) { f.mode = kModeViewing; }, IDM_FINISHED_GROUP, false},
        {"revert without changes", [](COMMAND_FACTS&) {}, IDM_REVERT_GAME, false},
        {"send in play mode", [](COMMAND_FACTS&) {}, IDM_MAIL_SEND, false},
        {"send the first move after fixed handicap", [](COMMAND_FACTS& f) {
             // With two handicap stones a move count of 1 does not allow sending, while the same
             // count in an even game does.
             f.mode = kModeMailGo; f.moveCount = 1; f.handicapCount = 2; }, IDM_MAIL_SEND, false},
        {"send the first move of an even game", [](COMMAND_FACTS& f) { f.mode = kModeMailGo; f.moveCount = 1; },
         IDM_MAIL_SEND, true},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so a change made by one row cannot reach the next.
        COMMAND_FACTS f = tenMoves();
        c.change(f);
        EXPECT_EQ(enabled(c.command, f), c.expected) << c.what;
    }
}

TEST(CommandRules, BusyAndGoBookLockTheFileCommands)
{
    // The plus sign turns each lambda into a function pointer. Without it every lambda has a type
    // of its own, and the list could not be formed.
    for (auto lock : {+[](COMMAND_FACTS& f) { f.territoryOn = true; }, +[](COMMAND_FACTS& f) { f.animationRunning = true; },
                      +[](COMMAND_FACTS& f) { f.goBookEntryShown = true; }}) {
        COMMAND_FACTS f = tenMoves();
        lock(f);
        for (int command : {IDM_OPEN_FILE, IDM_OPEN_AUTOSAVED, IDM_DROP_RECEIVE, IDM_GAME_LIST, IDM_NEW_GAME})
            EXPECT_FALSE(enabled(command, f)) << command;
    }
    COMMAND_FACTS counting = tenMoves();
    counting.territoryOn = true;
    counting.moveCount = 50;
    // Move 30 of 50 would allow steps both ways, so it is the counting alone that blocks them.
    counting.viewMove = 30;
    EXPECT_FALSE(enabled(IDM_BACK, counting));
    EXPECT_FALSE(enabled(IDM_FORWARD, counting));
    EXPECT_TRUE(commandState(IDM_TERRITORY, CommandSource::Menu, counting).checked);
    // The animation lifts the block on stepping although counting is still on, so the two facts
    // cannot be judged separately.
    counting.animationRunning = true;
    EXPECT_TRUE(enabled(IDM_BACK, counting));
    EXPECT_TRUE(enabled(IDM_FORWARD, counting));
}

TEST(CommandRules, BarButtonsDifferWhereTheTableSays)
{
    COMMAND_FACTS f = tenMoves();
    f.mode = kModeMailGo;
    f.clipboardHadText = true;
    // The menu needs a mail game in the group; the main bar's button does not.
    EXPECT_FALSE(enabled(IDM_MAIL_RECEIVE, f));
    EXPECT_TRUE(enabled(IDM_MAIL_RECEIVE, f, CommandSource::MainBar));
    f.mode = kModePlay;
    // Outside the mail modes these two buttons disappear from the bar and are not merely grayed.
    EXPECT_FALSE(commandState(IDM_MAIL_RECEIVE, CommandSource::MainBar, f).shown);
    EXPECT_FALSE(commandState(IDM_MAIL_SEND, CommandSource::MainBar, f).shown);

    // The record still has an entry, which is enough for the menu; the bar also wants at least one
    // move.
    f.moveCount = 0;
    EXPECT_TRUE(enabled(IDM_CLEAR_RECORD, f));
    EXPECT_FALSE(enabled(IDM_CLEAR_RECORD, f, CommandSource::MainBar));

    // Mode buttons: always in the menu, on the bar only when a group of the kind exists.
    f.viewModeAvailable = false;
    EXPECT_TRUE(enabled(IDM_MODE_VIEW, f));
    EXPECT_FALSE(enabled(IDM_MODE_VIEW, f, CommandSource::MainBar));
    EXPECT_TRUE(commandState(IDM_MODE_PLAY, CommandSource::Menu, f).checked);
    // A finished mode is marked on the toggle, and the button of its base mode loses its check.
    f.mode = kModePlayFinished;
    EXPECT_TRUE(commandState(IDM_FINISHED_GROUP, CommandSource::Menu, f).checked);
    EXPECT_FALSE(commandState(IDM_MODE_PLAY, CommandSource::Menu, f).checked);
}

TEST(CommandRules, ACommandWithoutAHandlerIsGrayed)
{
    CommandRegistry registry;
    const COMMAND_FACTS f = tenMoves();
    // The table has no rule for this command, so the missing handler is what grays it. Adding one,
    // with the facts unchanged, enables it.
    EXPECT_FALSE(effectiveCommandState(IDM_MEMBER_LIST, CommandSource::Menu, f, registry).enabled);
    registry.add(IDM_MEMBER_LIST, [](const COMMAND_CALL&) {});
    EXPECT_TRUE(effectiveCommandState(IDM_MEMBER_LIST, CommandSource::Menu, f, registry).enabled);

    // A handler's own rule comes on top of the table's.
    registry.add(IDM_TAKE_BACK, [](const COMMAND_CALL&) {}, [](const COMMAND_FACTS& facts) { return facts.moveCount > 20; });
    EXPECT_FALSE(effectiveCommandState(IDM_TAKE_BACK, CommandSource::Menu, f, registry).enabled);

    int runs = 0;
    // Counts a run only when the handler receives the command it was registered for.
    registry.add(IDM_PASS, [&](const COMMAND_CALL& call) { runs += call.command == IDM_PASS; });
    EXPECT_TRUE(registry.run({IDM_PASS, 0, 0, CommandSource::Menu}));
    // run reports whether a handler was found, so a command without one gives false and nothing is
    // called.
    EXPECT_FALSE(registry.run({IDM_PRINT, 0, 0, CommandSource::Menu}));
    EXPECT_EQ(runs, 1);
}

}  // namespace

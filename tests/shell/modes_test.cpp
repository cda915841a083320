/*
 * Checks how a mode is tied to the group it opens, to its finished counterpart, to the place
 * stored for the next start, and to its label and menu command. The group choice reads a group
 * table and the memory kept in the settings, which rememberGroupForMode fills, so the steps of the
 * first test build on one settings object. The other tests work on plain values or fresh settings
 * and need no order.
 */
#include "resources/resource.h"
#include "shell/modes.h"

#include <gtest/gtest.h>

namespace {

// Puts each group in the slot of its own number, so a number must be a valid slot index. Slots not
// listed stay as a new table has them.
GROUP_TABLE groupsWith(std::initializer_list<std::pair<int, int>> numberAndFlags)
{
    GROUP_TABLE table;
    for (const auto& [number, flags] : numberAndFlags) {
        GROUP_INFO g;
        g.groupNumber = static_cast<int16_t>(number);
        g.flags = flags;
        table.slots[static_cast<size_t>(number)] = g;
    }
    return table;
}

TEST(Modes, AModeOpensItsRememberedGroupElseTheFirstOfItsKind)
{
    // Groups 1 and 5 are both for play, which tells a remembered group from the first of its kind.
    // Group 7 has no flags and is the one that mode 0 opens.
    const GROUP_TABLE groups = groupsWith({{0, kGroupMailGo}, {1, kGroupPlay}, {2, kGroupViewing},
                                           {3, kGroupFinishedMailGo}, {5, kGroupPlay}, {7, 0}});
    SETTINGS_INFO settings;
    EXPECT_EQ(chooseGroupForMode(groups, settings, kModePlay), 1);
    EXPECT_EQ(chooseGroupForMode(groups, settings, kModeMailGoFinished), 3);
    EXPECT_EQ(chooseGroupForMode(groups, settings, 0), 7);
    // No group of the kind: the first group.
    EXPECT_EQ(chooseGroupForMode(groups, settings, kModePlayFinished), 0);

    rememberGroupForMode(settings, groups, kModePlay, 5);
    // Entry 2 of the array belongs to kModePlay.
    EXPECT_EQ(settings.lastGroupPerMode[2], 5);
    EXPECT_EQ(chooseGroupForMode(groups, settings, kModePlay), 5);
    // A group of another kind is not remembered for the mode, and a stale memory is passed over.
    rememberGroupForMode(settings, groups, kModePlay, 2);
    EXPECT_EQ(settings.lastGroupPerMode[2], 5);
    // Group 2 exists but is a viewing group, and 99 below does not exist. Either way the memory is
    // ignored and the first play group, 1, is opened, not the 5 remembered earlier.
    settings.lastGroupPerMode[2] = 2;
    EXPECT_EQ(chooseGroupForMode(groups, settings, kModePlay), 1);
    settings.lastGroupPerMode[2] = 99;
    EXPECT_EQ(chooseGroupForMode(groups, settings, kModePlay), 1);

    EXPECT_EQ(chooseGroupForMode(GROUP_TABLE{}, settings, kModePlay), -1);
}

TEST(Modes, FinishedModesToggleWithTheirBaseModes)
{
    const GROUP_TABLE withFinished = groupsWith({{0, kGroupMailGo}, {3, kGroupFinishedMailGo}});
    EXPECT_EQ(finishedCounterpart(withFinished, kModeMailGo), kModeMailGoFinished);
    // The table has no group for finished play, so there is no counterpart to offer.
    EXPECT_EQ(finishedCounterpart(withFinished, kModePlay), 0);
    const struct {
        int from, to;
    } toggles[] = {{1, 2}, {2, 1}, {16, 32}, {32, 16}, {256, 0}, {4096, 0}};
    for (const auto& t : toggles) EXPECT_EQ(toggledFinishedMode(t.from), t.to) << t.from;
}

TEST(Modes, TheStoredPlaceKeepsTheBaseModeAndStartsOnlyInModesWithButtons)
{
    // The mode goes in the upper 16 bits and the group in the lower 16. The finished mode is
    // stored as its base mode, here 1, so the next start does not return to the finished list.
    EXPECT_EQ(packLastPlace(kModeMailGoFinished, 3), (1 << 16) | 3);
    EXPECT_EQ(lastPlaceMode(packLastPlace(kModePlayFinished, 4)), kModePlay);
    EXPECT_EQ(lastPlaceGroup(packLastPlace(kModeViewing, 106)), 106);

    const struct {
        int32_t stored;
        // A stored 0, as well as the search, book and problem modes, falls back to play; viewing
        // and mail go are kept.
        int starts;
    } starts[] = {{0, kModePlay}, {packLastPlace(kModeViewing, 2), kModeViewing},
                  {packLastPlace(kModeMailGo, 0), kModeMailGo}, {packLastPlace(kModeSearch, 2), kModePlay},
                  {packLastPlace(kModeGoBook, 2), kModePlay}, {packLastPlace(kModeProblems, 2), kModePlay}};
    for (const auto& s : starts) {
        SETTINGS_INFO settings;
        settings.lastPlace = s.stored;
        EXPECT_EQ(startupMode(settings), s.starts) << s.stored;
    }
}

TEST(Modes, LabelsAndSwitchCommands)
{
    EXPECT_EQ(modeLabelId(kModeMailGoFinished), 17025);
    EXPECT_EQ(modeLabelId(kModePlay), 17021);
    EXPECT_EQ(modeLabelText(kModeGoBookEntered), u"碁ブックモード");
    EXPECT_EQ(modeLabelText(kModeSearch), u"検索モード");
    EXPECT_EQ(modeOfSwitchCommand(IDM_MODE_VIEW), kModeViewing);
    // A command that switches no mode gives 0.
    EXPECT_EQ(modeOfSwitchCommand(IDM_PASS), 0);
}

}  // namespace

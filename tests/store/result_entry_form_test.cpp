/*
 * Checks the path from a filled-in result form to the entry that is stored, and from a chosen game
 * back to a form. One valid form serves as the base, and the tests change a field or two and look
 * at the outcome, the messages and the entry that come back. The same check covers new entries and
 * edits, told apart by a slot number that is -1 for a new entry. The last test covers the separate
 * dialog that sets a game's own result.
 */
#include "platform/host/host_platform.h"
#include "store/result_entry_form.h"
#include "store/results_texts.h"

#include <gtest/gtest.h>

namespace {

// A form that is accepted as it stands, so a refusal in a test comes from what that test changed.
// The komi is in tenths, 65 for 6.5, and the points use full-width digits to show that these are
// read too.
RESULT_ENTRY_FORM filledForm()
{
    RESULT_ENTRY_FORM f;
    f.gameName = u"第1局";
    f.blackName = u"黒田";
    f.whiteName = u"白石";
    f.place = u"碁会所";
    f.startDate = {2024, 5, 1, 0};
    f.endDate = {2024, 5, 2, 0};
    f.komiTenths = 65;
    f.winner = 1;
    f.status = WinStatus::Counted;
    f.pointsText = u"３.５";
    f.comment = u"感想";
    return f;
}

class ResultEntryForm : public ::testing::Test {
protected:
    ScopedHostPlatform host;
    RESULT_LIST list;
};

TEST_F(ResultEntryForm, AcceptedFormGivesTheStoredEntry)
{
    // The -1 says that no stored entry is being edited, and false that the user has not yet agreed
    // to store a duplicate.
    const RESULT_ENTRY_CHECK check = checkResultEntry(filledForm(), list, -1, false);
    ASSERT_EQ(check.outcome, EntryCheck::Accepted);
    EXPECT_TRUE(check.messages.empty());
    const RESULT_ENTRY& e = check.entry;
    EXPECT_EQ(blackName(e), u"黒田");
    EXPECT_EQ(whiteName(e), u"白石");
    EXPECT_EQ(e.komi, 6.5f);
    EXPECT_EQ(e.winner, 1);
    EXPECT_EQ(e.margin, 3.5f);
    EXPECT_EQ(e.place, u"碁会所");
    EXPECT_EQ(e.comment, u"感想");
    EXPECT_EQ(e.endDate.day, 2);
}

TEST_F(ResultEntryForm, RefusalsComeWithTheirMessagesInTheDialogsOrder)
{
    struct Case {
        const char* name;
        void (*change)(RESULT_ENTRY_FORM&);
        // The whole list is compared, so an extra message or another order fails as well.
        std::vector<int> messages;
    };
    // Missing names are reported together and not one at a time. A place that still holds the
    // prompt text counts as empty, as do points made of blanks. A thousand points is refused
    // because a margin of 1000 stands for a resignation.
    const Case cases[] = {
        {"AllThreeNamesMissing",
         [](RESULT_ENTRY_FORM& f) { f.gameName.clear(), f.blackName.clear(), f.whiteName.clear(); },
         {kTextEnterGameName, kTextEnterBlackName, kTextEnterWhiteName}},
        {"WhiteMissing", [](RESULT_ENTRY_FORM& f) { f.whiteName.clear(); }, {kTextEnterWhiteName}},
        {"NoPlace", [](RESULT_ENTRY_FORM& f) { f.place.clear(); }, {kTextEnterPlace}},
        {"PlaceIsThePrompt", [](RESULT_ENTRY_FORM& f) { f.place = u"＜場所名を入力してください＞"; }, {kTextEnterPlace}},
        {"NoPoints", [](RESULT_ENTRY_FORM& f) { f.pointsText = u" "; }, {kTextEnterPoints}},
        {"PointsOfAThousand", [](RESULT_ENTRY_FORM& f) { f.pointsText = u"１０００"; }, {kTextPointsTooLarge}},
    };
    for (const Case& c : cases) {
        // A fresh form for each case, so that changes do not add up.
        RESULT_ENTRY_FORM f = filledForm();
        c.change(f);
        const RESULT_ENTRY_CHECK check = checkResultEntry(f, list, -1, false);
        EXPECT_EQ(check.outcome, EntryCheck::Refused) << c.name;
        EXPECT_EQ(check.messages, c.messages) << c.name;
    }
}

TEST_F(ResultEntryForm, ResignationsDrawsAndOpenGamesNeedNoPoints)
{
    // The margin also carries the way of winning: 1000 for a resignation and 2000 for a win on
    // time, while a draw or an open game stores 0.
    const std::tuple<int, WinStatus, float> cases[] = {
        {2, WinStatus::Resignation, 1000.0f}, {1, WinStatus::OnTime, 2000.0f},
        {3, WinStatus::None, 0.0f}, {0, WinStatus::None, 0.0f}};
    for (const auto& [winner, status, margin] : cases) {
        RESULT_ENTRY_FORM f = filledForm();
        f.winner = winner;
        f.status = status;
        f.pointsText.clear();
        const RESULT_ENTRY_CHECK check = checkResultEntry(f, list, -1, false);
        ASSERT_EQ(check.outcome, EntryCheck::Accepted) << winner;
        EXPECT_EQ(check.entry.margin, margin) << winner;
    }
}

TEST_F(ResultEntryForm, TheSameGameAgainAsksFirstOnlyForANewEntry)
{
    addResultEntry(list, checkResultEntry(filledForm(), list, -1, false).entry);
    // A new entry equal to a stored one asks first, and passes once the last argument confirms it.
    // Editing slot 0 does not ask, or an entry would be a duplicate of itself. Another start date
    // is enough to make it a different game.
    EXPECT_EQ(checkResultEntry(filledForm(), list, -1, false).outcome, EntryCheck::AskDuplicate);
    EXPECT_EQ(checkResultEntry(filledForm(), list, -1, true).outcome, EntryCheck::Accepted);
    EXPECT_EQ(checkResultEntry(filledForm(), list, 0, false).outcome, EntryCheck::Accepted);
    RESULT_ENTRY_FORM other = filledForm();
    other.startDate.day = 9;
    EXPECT_EQ(checkResultEntry(other, list, -1, false).outcome, EntryCheck::Accepted);
}

TEST_F(ResultEntryForm, EditingKeepsTheValuesTheDialogDoesNotShow)
{
    RESULT_ENTRY stored = checkResultEntry(filledForm(), list, -1, false).entry;
    // The form has no place for these two values, so an edit must take them from the stored entry
    // in slot 0, or saving would lose them.
    stored.value11 = 11;
    stored.value12 = 12;
    addResultEntry(list, stored);
    const RESULT_ENTRY_CHECK check = checkResultEntry(filledForm(), list, 0, false);
    EXPECT_EQ(check.entry.value11, 11);
    EXPECT_EQ(check.entry.value12, 12);
    EXPECT_EQ(check.entry.index, 0);
}

TEST_F(ResultEntryForm, AChosenGameFillsTheFormWithItsResult)
{
    GAME_ID_INFO game;
    game.gameName = u"第5局";
    game.startDate = {2024, 4, 1, 0};
    game.handicap = 3;
    game.komi = 0.5f;
    // Result and stored margin on the left, the expected form on the right. Margins of 1000 and
    // 2000 become a status with empty points, and whole points lose their decimals, so 12.0 gives
    // 12.
    const std::tuple<int16_t, float, int, WinStatus, const char16_t*> cases[] = {
        {1, 6.5f, 1, WinStatus::Counted, u"6.5"},   {2, 12.0f, 2, WinStatus::Counted, u"12"},
        {2, 1000.0f, 2, WinStatus::Resignation, u""}, {1, 2000.0f, 1, WinStatus::OnTime, u""},
        {3, 0.0f, 3, WinStatus::None, u""},
    };
    for (const auto& [result, margin, winner, status, points] : cases) {
        game.result = result;
        game.margin = margin;
        const RESULT_ENTRY_FORM f = resultFormFromGame(game, u"黒田", u"白石");
        EXPECT_EQ(f.winner, winner);
        EXPECT_EQ(f.status, status);
        EXPECT_EQ(f.pointsText, points);
        EXPECT_EQ(f.endDate.day, 1) << "a game without an end date ends on its start date";
        EXPECT_EQ(f.komiTenths, 5);
        RESULT_ENTRY_FORM typed = f;
        // A form without a place is refused, so one is filled in before the way back is checked.
        typed.place = u"碁会所";
        const RESULT_ENTRY_CHECK check = checkResultEntry(typed, list, -1, false);
        ASSERT_EQ(check.outcome, EntryCheck::Accepted);
        // Going from game to form to entry must give back the margin it started from.
        EXPECT_EQ(check.entry.margin, result == 3 ? 0.0f : margin);
        EXPECT_EQ(check.entry.handicap, 3);
    }
}

TEST(GameResultDialog, AWinNeedsAStatusAndCountedPointsFromHalfAPointToBelowAThousand)
{
    struct Case {
        GAME_RESULT_CHOICE choice;
        bool ok;
        int16_t winner;
        float margin;
    };
    // No choice (-1) and a win without a status are refused, even with points typed. 0.4 fails
    // because it is below half a point. An open game is accepted and its typed 7 ignored, giving a
    // margin of 0.
    const Case cases[] = {
        {{-1, WinStatus::None, u""}, false, 0, 0},
        {{1, WinStatus::None, u"5"}, false, 0, 0},
        {{1, WinStatus::Counted, u"0"}, false, 0, 0},
        {{1, WinStatus::Counted, u""}, false, 0, 0},
        {{1, WinStatus::Counted, u"0.4"}, false, 0, 0},
        {{2, WinStatus::Counted, u"1000"}, false, 0, 0},
        {{2, WinStatus::Counted, u"０.５"}, true, 2, 0.5f},
        {{1, WinStatus::Resignation, u""}, true, 1, 1000.0f},
        {{3, WinStatus::None, u""}, true, 3, 0.0f},
        {{0, WinStatus::Counted, u"7"}, true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Start values that no accepted case yields, so an output left unset shows up. After a
        // refusal the outputs are not compared.
        int16_t winner = -9;
        float margin = -9;
        EXPECT_EQ(checkGameResult(c.choice, winner, margin), c.ok);
        if (c.ok) {
            EXPECT_EQ(winner, c.winner);
            EXPECT_EQ(margin, c.margin);
        }
    }
    EXPECT_TRUE(winStatusEnabled(1));
    EXPECT_FALSE(winStatusEnabled(3));
}

}  // namespace

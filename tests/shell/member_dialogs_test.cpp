// Dialogs 147, 145 and 148 on a member list of their own: rows and their order, the
// alias link, storing, the name choice and the rule that a member in use stays.
#include "platform/host/host_platform.h"
#include "shell/member_dialogs.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Gives each test four members in a data folder named after the test, so that files stored by one
// test are not read by another. The tests rely on the numbers 1 to 4 that the order of the add
// calls produces, and on the dates and addresses for the sort orders.
class MemberDialogTest : public testing::Test {
protected:
    MemberDialogTest()
        : root_("morivo_members_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // The folder has to be set before loadStore, because the shell's store is read from and
        // written to it.
        host.dataRoot = root_.path().u16string();
        board.createMainRecord();
        shell.loadStore();
        add(u"秀策", kMemberOpponent, u"s@example.jp", {1980, 5, 1, 0});       // 1
        add(u"丈和", kMemberSelf, u"", {1979, 12, 24, 0});                   // 2
        add(u"外部の人", kMemberExternal, u"", {2001, 1, 1, 0});             // 3
        add(u"道策", kMemberGeneral, u"d@example.jp", {1980, 5, 2, 0});       // 4
    }

    // Returns the number that addMember gives the member; an empty mail text means no address.
    int add(std::u16string name, int16_t kind, std::u16string mail, PACKED_DATE date)
    {
        MEMBER_INFO m;
        m.name = std::move(name);
        m.memberKind = kind;
        m.mailAddress = std::move(mail);
        m.registered = date;
        return addMember(shell.members, m);
    }

    std::vector<int> numbersOf(const std::vector<MEMBER_LIST_ROW>& rows)
    {
        std::vector<int> out;
        for (const auto& r : rows) out.push_back(r.member);
        return out;
    }

    ScopedHostPlatform host;
    TempFolder root_;
    CIgoBoardBase board;
    SETTINGS_INFO settings;
    // The shell is built from the board and the settings, so both must be declared before it; they
    // then also outlive it.
    CBoardShell shell{board, settings};
};

TEST_F(MemberDialogTest, RowsLeaveOutExternalMembersAndShowEachColumn)
{
    const auto rows = memberListRows(shell.members);
    // Member 3 is external and has no row, so rows[2] is member 4. A row index is not a member
    // number.
    EXPECT_EQ(numbersOf(rows), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(rows[0].name, u"秀策");
    EXPECT_EQ(rows[0].number, u"    1");
    EXPECT_EQ(rows[0].kindText, u"対局者");
    EXPECT_EQ(rows[0].address, u"s@example.jp");
    EXPECT_EQ(rows[0].date, u"1980/ 5/ 1");
    EXPECT_EQ(rows[1].kindText, u"自分");
    EXPECT_EQ(rows[1].address, u"<NULL>");
    EXPECT_EQ(rows[2].kindText, u"一般");
    EXPECT_EQ(memberKindText(3), u"");
    // The five widths add up to the full 400.
    EXPECT_EQ(memberListColumnWidths(400), (std::vector<int>{130, 30, 40, 150, 50}));
}

TEST_F(MemberDialogTest, HeaderClicksSortAndTheSameColumnAgainReverses)
{
    // The clicks build on each other, so their order matters. The second click on column 4
    // reverses it, and the click on column 2 after that starts ascending again. By date,
    // 1979/12/24 comes before 1980/5/1 and 1980/5/2, which gives 2, 1, 4.
    const struct {
        int column;
        std::vector<int> order;
    } clicks[] = {
        {4, {2, 1, 4}},   // registration date
        {4, {4, 1, 2}},   // reversed
        {2, {4, 2, 1}},   // kind: general 0, self 1, opponent 2
        {3, {2, 4, 1}},   // "<NULL>" sorts before the addresses
        {1, {1, 2, 4}},
        {1, {4, 2, 1}},
    };
    MEMBER_SORT sort;
    for (const auto& c : clicks) {
        // The rows are built anew for each click, so the order comes from the sort state alone and
        // not from the previous sorting.
        auto rows = memberListRows(shell.members);
        clickMemberColumn(sort, c.column);
        sortMemberRows(rows, sort);
        EXPECT_EQ(numbersOf(rows), c.order) << c.column;
    }
}

TEST_F(MemberDialogTest, ANewMemberGetsTheNextNumberTodayAndTheKindOfTheMode)
{
    const struct {
        int mode;
        int kind;
    } cases[] = {{1, kMemberOpponent}, {32, kMemberOpponent}, {64, kMemberGeneral}, {256, kMemberGeneral}};
    for (const auto& c : cases) {
        // None of these dialogs is stored, so the next free number stays 5 in each round.
        const MEMBER_DIALOG d = newMemberDialog(shell.members, c.mode, {2026, 12, 18, 0});
        EXPECT_EQ(d.work.memberNumber, 5);
        EXPECT_EQ(d.work.memberKind, c.kind) << c.mode;
        // This text ends in a blank, while the date column of the list shows none.
        EXPECT_EQ(memberDateText(d.work.registered), u"2026/12/18 ");
        EXPECT_EQ(kindButtonOf(d.work.memberKind), c.kind == kMemberOpponent ? kMemberOpponentButton : kMemberGeneralButton);
    }
    MEMBER_DIALOG d = newMemberDialog(shell.members, 16, {2026, 12, 18, 0});
    // An empty name is refused with nullopt. The same dialog can still be stored afterwards, and
    // still as member 5, so the refusal uses up no number.
    EXPECT_EQ(storeMemberDialog(d, shell.members, u"", u""), std::nullopt);
    chooseMemberKind(d, kMemberSelfButton);
    ASSERT_EQ(storeMemberDialog(d, shell.members, u"算砂", u"a@example.jp"), 5);
    // Reading into a second table shows that storing wrote the member to the files, not just to
    // shell.members.
    MEMBER_TABLE reread;
    loadMemberLists(reread);
    ASSERT_NE(findMember(reread, 5), nullptr);
    EXPECT_EQ(findMember(reread, 5)->memberKind, kMemberSelf);
    EXPECT_EQ(findMember(reread, 5)->mailAddress, u"a@example.jp");
}

TEST_F(MemberDialogTest, AnAliasLinksToItsMainMemberAndSurvivesTheFile)
{
    MEMBER_DIALOG d = editMemberDialog(shell.members, 4);
    const auto choices = memberNameChoices(shell.members, 4);
    // External member 3 is offered here, although the member list leaves it out.
    ASSERT_EQ(choices.size(), 3u);   // 1, 2, 3: not the member itself
    makeAlias(d, shell.members, 1);
    EXPECT_EQ(memberBoxText(shell.members, d), u"秀策");
    ASSERT_EQ(storeMemberDialog(d, shell.members, u"道策", u"秀策"), 4);

    MEMBER_TABLE reread;
    loadMemberLists(reread);
    const MEMBER_INFO* alias = findMember(reread, 4);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->aliasOf, 1);
    EXPECT_EQ(alias->mailAddress, u"秀策");   // what copies without the link show
    EXPECT_EQ(memberListRows(reread)[2].address, u"秀策");
    // Aliases are not offered as main members.
    for (const auto& c : memberNameChoices(reread, 2)) EXPECT_NE(c.member, 4);

    // Renaming the main member follows into the alias.
    MEMBER_DIALOG main = editMemberDialog(shell.members, 1);
    // Storing member 1 must also update the copy of its name that member 4 keeps as its address,
    // or the alias would go on showing the old name.
    ASSERT_EQ(storeMemberDialog(main, shell.members, u"本因坊秀策", u"s@example.jp"), 1);
    EXPECT_EQ(findMember(shell.members, 4)->mailAddress, u"本因坊秀策");

    // Deleting the main member unlinks the alias, so a later member 1 is not its main.
    ASSERT_TRUE(removeMemberAndLinks(shell.members, 1));
    EXPECT_EQ(findMember(shell.members, 4)->aliasOf, 0);
    // Unlinking also drops the copied name, so member 4 now counts as a member without an address.
    EXPECT_EQ(memberListRows(shell.members).back().address, u"<NULL>");

    d = editMemberDialog(shell.members, 4);
    makeAlias(d, shell.members, 2);
    // The link is set and cleared within the dialog without storing; the box must not keep the
    // name of member 2.
    clearAlias(d);
    EXPECT_EQ(memberBoxText(shell.members, d), u"");
}

TEST_F(MemberDialogTest, AnAliasWhoseMainMemberIsGoneShowsAnEmptyColumn)
{
    MEMBER_INFO* m = findMember(shell.members, 4);
    m->aliasOf = 99;
    EXPECT_EQ(memberListRows(shell.members)[2].address, u"");
}

TEST_F(MemberDialogTest, ReferenceTurnsANewMemberIntoTheEditOfTheChosenOne)
{
    MEMBER_DIALOG d = newMemberDialog(shell.members, 1, {2026, 12, 18, 0});
    // After this the dialog edits member 2 instead of creating member 5: storing returns 2 and the
    // count stays at 4.
    referToMember(d, shell.members, 2);
    EXPECT_FALSE(d.newMember);
    ASSERT_EQ(storeMemberDialog(d, shell.members, u"丈和", u"j@example.jp"), 2);
    EXPECT_EQ(memberCount(shell.members), 4);
    EXPECT_EQ(findMember(shell.members, 2)->mailAddress, u"j@example.jp");
    EXPECT_EQ(memberNameDialogTitle(true), u"既存メンバー名の参照");
    EXPECT_EQ(memberNameDialogTitle(false), u"");
}

TEST_F(MemberDialogTest, AMemberNamedByAGameCannotBeDeleted)
{
    // The first game reaches the disk through a list separate from shell.games; the second is
    // added to shell.games and not saved. The refusal has to find both, one naming its member as
    // Black and the other as White.
    GAME_LIST other;
    openGameList(other, shell.groups, 3);
    GAME_ID_INFO saved;
    saved.gameName = u"耳赤の一局";
    saved.blackMember = 1;
    addGame(other, shell.groups, saved);
    saveChangedGameLists(other);
    ASSERT_TRUE(shell.changeMode(kModePlay));
    GAME_ID_INFO unsaved;
    unsaved.gameName = u"未保存";
    unsaved.whiteMember = 2;
    // Added after the change of mode, so that it goes into the list the shell then has open.
    addGame(shell.games, shell.groups, unsaved);

    const struct {
        int member;
        std::u16string game;
    } cases[] = {{1, u"耳赤の一局"}, {2, u"未保存"}, {4, u""}};
    for (const auto& c : cases) {
        const std::u16string refusal = memberDeleteRefusal(shell, c.member);
        // An empty refusal means the member may be deleted, as for member 4, which no game names.
        // Otherwise only the game's name is looked for, so the rest of the wording is free to
        // change.
        if (c.game.empty()) {
            EXPECT_EQ(refusal, u"");
        } else {
            EXPECT_NE(refusal.find(c.game), std::u16string::npos) << c.member;
        }
    }
}

}  // namespace

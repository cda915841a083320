// morivo-cli search and search select over a small store made by the store's own code.
#include "cli/cli_runner.h"
#include "platform/host/host_platform.h"
#include "record/kifu_record.h"
#include "store/data_folder.h"
#include "store/game_file.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"

namespace {

namespace fs = std::filesystem;

// The comment is stored in the record first, because the entry refers to it by index and must
// carry that index when it is appended. An empty comment leaves the entry's index at its default.
void addEntry(CKifuRecord& r, KIFU_REC e, const std::u16string& comment = {})
{
    if (!comment.empty())
        e.commentIndex = static_cast<int16_t>(r.addComment(static_cast<int>(comment.size()), comment.c_str()));
    r.appendKifuRecord(e);
}

class SearchCli : public CliTest {
protected:
    // Group 2 (record viewing) holds three games; group 1 one more.
    void makeStore() const
    {
        ScopedHostPlatform host;
        // Has to come before the store calls below, so that they work in the test's own folder,
        // the one the commands get as --data.
        host.dataRoot = dir().u16string();
        dataFolderPath();
        GROUP_TABLE groups;
        createDefaultGroups(groups);
        MEMBER_TABLE members;
        // The order matters: the games below name their players by number, 1 for 黒田 and 2 for 白石.
        addMember(members, MEMBER_INFO{.name = u"黒田"});
        addMember(members, MEMBER_INFO{.name = u"白石"});
        ASSERT_GT(saveMemberLists(members), 0);

        struct Game {
            int group;
            const char16_t* name;
            // Black and white are member numbers, result one of the kResult values.
            int black, white, result;
            float margin;
            PACKED_DATE date;
            // Goes on move 2 of the main line; the branch comment goes on move 3 of the branch. An
            // empty text adds no comment.
            const char16_t* mainComment;
            const char16_t* branchComment;
        };
        // The word 定石 is placed on purpose: in game 1 only in the branch, in game 2 in the name,
        // in game 3 in the main line, and once in group 1. A White win with margin 1000 is listed
        // as a win by resignation.
        const Game games[] = {
            {2, u"第一局", 1, 2, kResultBlackWins, 2.5f, {2024, 2, 1, 0}, u"三々に入る\n二行目", u"定石の変化"},
            {2, u"定石の研究", 2, 1, kResultWhiteWins, 1000.0f, {2023, 7, 7, 0}, u"小目", u""},
            {2, u"第三局", 1, 2, kResultDraw, 0.0f, {2024, 9, 9, 0}, u"三々\u3000定石", u""},
            {1, u"練習", 1, 2, kResultNone, 0.0f, {2020, 1, 1, 0}, u"定石どおり", u""},
        };
        for (int group : {1, 2}) {
            GAME_LIST list;
            openGameList(list, groups, group);
            // Games are numbered within their group in the order of the array, so group 2 gets 1
            // to 3 and 練習 is number 1 of group 1.
            for (const Game& g : games) {
                if (g.group != group)
                    continue;
                GAME_ID_INFO entry;
                entry.gameName = g.name;
                entry.blackMember = g.black;
                entry.whiteMember = g.white;
                entry.result = static_cast<int16_t>(g.result);
                entry.margin = g.margin;
                entry.komi = 6.5f;
                entry.startDate = g.date;
                // The number has to be known before the record is written, as it selects both the
                // file's place and the game information.
                const int number = addGame(list, groups, entry);
                CKifuRecord main(0, 0, 1, nullptr);
                addEntry(main, makeKifuEntry(KIFU_BLACK, 1, 3, 3));
                addEntry(main, makeKifuEntry(KIFU_WHITE, 2, 15, 15), g.mainComment);
                // The slot and branch number given here have to match setChildAt and the branch's
                // own number below, or the link would not lead to its branch.
                KIFU_REC link = makeKifuEntry(KIFU_LINK, 2);
                link.childSlot = 1;
                link.branchNumber = 1;
                link.linkType = LINK_BRANCH;
                addEntry(main, link);
                auto* branch = new CKifuRecord(1, 1, 2, &main);
                branch->recordKind = RECORD_BRANCH;
                branch->branchNumber = 1;
                // The branch is filled after it is attached, through the same pointer; all its
                // entries must be in place before the file is written.
                main.setChildAt(1, branch);
                addEntry(*branch, makeKifuEntry(KIFU_WHITE, 2, 16, 3));
                addEntry(*branch, makeKifuEntry(KIFU_BLACK, 3, 16, 16), g.branchComment);
                ASSERT_GT(writeGameFile(main, gameFilePlace(list, number), getGameInfo(list, number, false)), 0u);
            }
            ASSERT_TRUE(saveChangedGameLists(list));
        }
        // Saved after both lists, because opening a list and adding a game are given the group
        // table too.
        ASSERT_GT(saveGroupList(groups), 0);
        ASSERT_TRUE(host.messages.empty());
    }

    CliRun search(std::vector<std::string> args) const
    {
        std::vector<std::string> all{"search", "--data", dir().string()};
        all.insert(all.end(), args.begin(), args.end());
        return run(all);
    }
};

TEST_F(SearchCli, HitsInCommentsNamesAndBranchesOneALine)
{
    makeStore();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    // The columns are group, game number, move number and text; a hit in a name or player has move
    // 0. Without --branches, 定石 misses game 1, whose only hit is at move 3 of the branch. A
    // comment prints its first line only, so 三々に入る appears without 二行目. The ideographic space
    // separates search words, and one matching word is enough. A search without hits still ends
    // with status 0.
    const Case cases[] = {
        {"GameNameHitComesFirstAndAlone", {"--group", "2", "定石"},
         lines({"2\t2\t0\t定石の研究", "2\t3\t2\t三々\u3000定石"})},
        {"BranchesWhenAsked", {"--group", "2", "--branches", "定石"},
         lines({"2\t1\t3\t定石の変化", "2\t2\t0\t定石の研究", "2\t3\t2\t三々\u3000定石"})},
        {"NoNameSearchesItsComments", {"--group", "2", "--no-name", "小目"}, lines({"2\t2\t2\t小目"})},
        {"TwoWordsAnyOfThem", {"--group", "2", "三々\u3000小目"},
         lines({"2\t1\t2\t三々に入る", "2\t2\t2\t小目", "2\t3\t2\t三々\u3000定石"})},
        {"PlayersAreSearched", {"--group", "2", "白石"}, lines({"2\t1\t0\t白石", "2\t2\t0\t白石", "2\t3\t0\t白石"})},
        {"NoPlayers", {"--group", "2", "--no-players", "白石"}, ""},
        {"EveryGroup", {"--all", "--no-name", "定石どおり"}, lines({"1\t1\t2\t定石どおり"})},
    };
    for (const Case& c : cases) {
        const CliRun r = search(c.args);
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
    // Two scopes at once or no word to look for are usage errors; a group that does not exist is a
    // failure with status 1.
    EXPECT_EQ(search({"--group", "2", "--all", "x"}).status, 2);
    EXPECT_EQ(search({"--group", "2"}).status, 2);
    EXPECT_EQ(search({"--group", "77", "定石"}).status, 1);
}

TEST_F(SearchCli, SelectFiltersAndSortsAsTheSelectionDialog)
{
    makeStore();
    // White is listed before Black. Without --group the three games of group 2 are listed, and 練習
    // of group 1 is not.
    const std::string g1 = "1\t第一局\t白石\t黒田\t６.５目\t黒2.5目勝ち\t2024/ 2/ 1";
    const std::string g2 = "2\t定石の研究\t黒田\t白石\t６.５目\t白中押し勝ち\t2023/ 7/ 7";
    const std::string g3 = "3\t第三局\t白石\t黒田\t６.５目\t持碁\t2024/ 9/ 9";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    // By code unit 定 (5B9A) comes before 第 (7B2C), and 一 (4E00) before 三 (4E09), hence g2, g1, g3.
    // By result the draw comes first, then Black's win, then White's. A colour without a player
    // takes that side of every game, so White's loss is Black's win in g1.
    const Case cases[] = {
        {"ByNameInCodeUnitOrder", {}, lines({g2, g1, g3})},
        {"ByDateReversed", {"--sort", "date", "--desc"}, lines({g3, g1, g2})},
        {"ByResult", {"--sort", "result"}, lines({g3, g1, g2})},
        {"NamePart", {"--name", "局"}, lines({g1, g3})},
        {"PlayerAsBlackWon", {"--player", "黒田", "--colour", "black", "--result", "win"}, lines({g1})},
        {"WhiteLost", {"--colour", "white", "--result", "loss"}, lines({g1})},
        {"Draws", {"--result", "draw"}, lines({g3})},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"search", "select", "--data", dir().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
    // An unknown player is a failed lookup, an unknown sort key a usage error.
    EXPECT_EQ(run({"search", "select", "--data", dir().string(), "--player", "誰"}).status, 1);
    EXPECT_EQ(run({"search", "select", "--data", dir().string(), "--sort", "moves"}).status, 2);
}

// makeStore is not called here on purpose: a search only reads, so on an empty folder it has to
// fail without leaving a store behind.
TEST_F(SearchCli, AMissingStoreExits1AndCreatesNothing)
{
    EXPECT_EQ(search({"定石"}).status, 1);
    EXPECT_EQ(run({"search", "select", "--data", dir().string()}).status, 1);
    EXPECT_FALSE(fs::exists(dir() / "Vantorel"));
}

}  // namespace

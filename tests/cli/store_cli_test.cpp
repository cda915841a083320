// morivo-cli store list: groups and games of a data store, read only.
#include "cli/cli_runner.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"

#include <map>

namespace {

namespace fs = std::filesystem;

// One game as makeStore writes it, with the line the listing must print for it. Member numbers 1
// and 2 are Kuro and Shiro and 0 is no player, so Zeta's two name columns stay empty. A win with
// margin 0 prints without a figure: Eps gives "B+", and its komi -3 prints without decimals.
struct GameRow {
    const char* name;
    int black;
    int white;
    int handicap;
    float komi;
    int result;
    float margin;
    const char* listed;   // the line expected for it, after the game number
};

// Results in every form, free placement, unknown players, and enough games that
// the last one lies in the group's second list file.
const GameRow kGames[] = {
    {"Alpha", 1, 2, 0, 6.5f, kResultBlackWins, 6.5f, "Alpha\tKuro\tShiro\t0\t6.5\tB+6.5"},
    {"Beta", 2, 1, 3, 0.5f, kResultWhiteWins, kMarginResignation, "Beta\tShiro\tKuro\t3\t0.5\tW+R"},
    {"Gamma", 1, 2, 1, 0, kResultBlackWins, kMarginOnTime, "Gamma\tKuro\tShiro\t1\t0\tB+T"},
    {"Delta", 1, 2, 0, 6.5f, kResultDraw, 0, "Delta\tKuro\tShiro\t0\t6.5\tDraw"},
    {"Eps", 1, 2, 0, -3, kResultBlackWins, 0, "Eps\tKuro\tShiro\t0\t-3\tB+"},
    {"Zeta", 0, 0, 0, 6.5f, kResultNone, 0, "Zeta\t\t\t0\t6.5\t"},
    {"Eta", 1, 2, 0, 6.5f, kResultWhiteWins, 0.5f, "Eta\tKuro\tShiro\t0\t6.5\tW+0.5"},
    {"Theta", 1, 2, 0, 6.5f, kResultNone, 0, "Theta\tKuro\tShiro\t0\t6.5\t"},
    {"Iota", 1, 2, 0, 6.5f, kResultNone, 0, "Iota\tKuro\tShiro\t0\t6.5\t"},
    {"Kappa", 1, 2, 0, 6.5f, kResultNone, 0, "Kappa\tKuro\tShiro\t0\t6.5\t"},
    {"対局十", 2, 1, 9, 0.5f, kResultWhiteWins, kMarginOnTime, "対局十\tShiro\tKuro\t9\t0.5\tW+T"},
};

// Tests that use a store get it from makeStore, which writes it in this process; the tool is then
// run on the same folder through --data.
class StoreList : public CliTest {
protected:
    fs::path store() const { return dir() / "Vantorel" / "Morivo"; }
    // The folder name is not ASCII: it goes into the group as UTF-16 and must come back unharmed
    // in the listing.
    fs::path external() const { return dir() / "外部棋譜"; }

    // The default groups, two members, the games above in group 1 and one game in
    // an external-record group, written by the store's own code.
    void makeStore() const
    {
        // Points the store code at the test's own folder until makeStore returns. Its message list
        // is checked at the end, so a store call that only reports its trouble to the user still
        // fails the set-up.
        ScopedHostPlatform host;
        host.dataRoot = dir().u16string();
        dataFolderPath();
        GROUP_TABLE groups;
        createDefaultGroups(groups);
        GROUP_INFO ext;
        ext.name = u"外部";
        ext.flags = kGroupExternal;
        ext.externalFolder = external().u16string();
        // The default groups take the numbers 0 to 4, so this one must become 5; the game list
        // opened below and the expected listing both rely on it. ASSERT macros leave with a plain
        // return, which is why makeStore returns void.
        ASSERT_EQ(addGroup(groups, ext), 5);

        MEMBER_TABLE members;
        // The order matters, since kGames refers to the two players by these numbers.
        ASSERT_EQ(addMember(members, MEMBER_INFO{.name = u"Kuro"}), 1);
        ASSERT_EQ(addMember(members, MEMBER_INFO{.name = u"Shiro"}), 2);
        ASSERT_GT(saveMemberLists(members), 0);

        GAME_LIST list;
        openGameList(list, groups, 1);
        for (const GameRow& g : kGames) {
            GAME_ID_INFO entry;
            entry.gameName = utf8ToUtf16(g.name);
            entry.blackMember = g.black;
            entry.whiteMember = g.white;
            entry.handicap = static_cast<int16_t>(g.handicap);
            entry.komi = g.komi;
            entry.result = static_cast<int16_t>(g.result);
            entry.margin = g.margin;
            ASSERT_GT(addGame(list, groups, entry), 0);
        }
        ASSERT_TRUE(saveChangedGameLists(list));
        GAME_LIST extList;
        openGameList(extList, groups, 5);
        GAME_ID_INFO entry;
        entry.gameName = u"Ext";
        ASSERT_EQ(addGame(extList, groups, entry), 1);
        ASSERT_TRUE(saveChangedGameLists(extList));
        // The group table is handed to every addGame above, so it is written after the last of
        // them.
        ASSERT_GT(saveGroupList(groups), 0);
        ASSERT_TRUE(host.messages.empty());
    }

    std::string expectedListing() const
    {
        // Game 0 of a group, which is listed even though nothing is stored in it: number 0, empty
        // name and players, handicap 0, komi 0 and an empty result.
        const std::string scratch = "\t0\t\t\t\t0\t0\t\n";
        std::string text = "0\t0x001\tメール碁\n" + scratch + "1\t0x010\t対局・記録\n" + scratch;
        // Games count from 1 in the order of kGames, so Alpha is 1 and the last row 11.
        int number = 1;
        for (const GameRow& g : kGames)
            text += "\t" + std::to_string(number++) + "\t" + g.listed + "\n";
        text += "2\t0x100\t棋譜鑑賞\n" + scratch + "3\t0x002\t終局したメール碁の保存\n" + scratch +
                "4\t0x020\t終局した対局の保存\n" + scratch;
        // Only an external group has a fourth column, its folder. The game Ext was stored with
        // nothing but a name, so the rest of its line is defaults.
        text += "5\t0x200\t外部\t" + external().string() + "\n" + scratch + "\t1\tExt\t\t\t0\t0\t\n";
        return text;
    }

    // Maps each path below the test folder to its content. Folders are entered too, so that even a
    // new empty folder makes two snapshots differ.
    std::map<fs::path, std::string> snapshot() const
    {
        std::map<fs::path, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir()))
            files[e.path()] = e.is_regular_file() ? readText(e.path()) : "<dir>";
        return files;
    }
};

TEST_F(StoreList, ListsGroupsAndGamesInNumberOrderWithoutChangingAFile)
{
    makeStore();
    const auto before = snapshot();
    const CliRun r = run({"store", "list", "--data", dir().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expectedListing());
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(snapshot(), before);
}

// makeStore is not called, so the folder is empty. The run must stop at the group list and must
// not set up a store with default groups on the way.
TEST_F(StoreList, MissingStoreExits1AndCreatesNothing)
{
    const CliRun r = run({"store", "list", "--data", dir().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("GroupIdList.dat"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir() / "Vantorel"));
}

struct Damage {
    const char* name;
    const char* file;        // below the store folder
    bool cut;                // cut short by 10 bytes, else a foreign version number
    const char* message;     // part of what standard error must say
    const char* stillListed; // a line that can still be read; "": nothing can
};

class StoreListDamaged : public StoreList, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreListDamaged, PrintsTheMessageAndExits1)
{
    makeStore();
    const fs::path file = store() / GetParam().file;
    std::string bytes = readText(file);
    // Keeps the subtraction below from wrapping round and makes sure that byte 4 exists.
    ASSERT_GT(bytes.size(), 10u);
    // Cutting the end leaves the start of the file as it was, while changing byte 4 leaves its
    // length as it was, so each case shows one kind of damage.
    if (GetParam().cut)
        bytes.resize(bytes.size() - 10);
    else
        bytes[4] = 99;
    writeText(file, bytes);

    const CliRun r = run({"store", "list", "--data", dir().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    if (*GetParam().stillListed)
        EXPECT_NE(r.out.find(GetParam().stillListed), std::string::npos) << r.out;
    else
        EXPECT_EQ(r.out, "");
}

// The lines still listed show how far each damage reaches. With the second list file of group 1
// cut, Alpha from the first is still there; with the first unreadable, the listing goes on to
// group 5. Zeta has no players, so its line needs nothing from the member list. Without the group
// list nothing can be listed.
INSTANTIATE_TEST_SUITE_P(
    Cli, StoreListDamaged,
    ::testing::Values(
        Damage{"GameListCut", "Group001/GameIdList00001.dat", true, "エラーが発生しました。保存されたデータが異常です。",
               "\t1\tAlpha\t"},
        Damage{"GameListVersion", "Group001/GameIdList00000.dat", false,
               "対局情報ファイルの読み込みが失敗しました。", "5\t0x200\t外部\t"},
        Damage{"MemberListCut", "MemberIdList.dat", true, "エラーが発生しました。保存されたデータが異常です。",
               "\t6\tZeta\t"},
        Damage{"MemberListVersion", "MemberIdList.dat", false, "メンバー情報ファイルの読み込みが失敗しました。",
               "\t6\tZeta\t"},
        Damage{"GroupListVersion", "GroupIdList.dat", false, "グループ情報ファイルの読み込みが失敗しました。", ""}),
    CaseName());

TEST_F(CliTest, StoreListUsageExits2)
{
    // The first element spells out its type so that the type of the whole list can be deduced from
    // it. The five argument lists have 1 to 5 words, so the size printed on failure tells which
    // one it was.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"store"}, {"store", "list"}, {"store", "list", "--data"}, {"store", "show", "--data", "x"},
          {"store", "list", "--data", "x", "y"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

}  // namespace

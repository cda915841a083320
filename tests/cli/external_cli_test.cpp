// morivo-cli external scan and external sync, run as a user would, with every
// file of the record folder hashed before and after each step.
#include "cli/cli_runner.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/game_list.h"
#include "store/group_list.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

constexpr long long kBase = 1700000000;  // 2023-11-14 22:13:20 UTC

// The name is put into GN unescaped, so it must not contain "]". It is also the game name that
// sync and store list are expected to print.
std::string record(const std::string& name)
{
    return "(;GM[1]FF[4]SZ[19]GN[" + name + "]PB[Kuro]PW[Shiro];B[pd];W[dp])";
}

// Tests change the record folder with put and touch, run sync, then compare its report with
// gamesOf, which asks the program again through store list. Record folder and data folder are
// siblings, so the files sync stores never show up in hashes().
class ExternalCli : public CliTest {
protected:
    ExternalCli() { fs::create_directories(folder()); }

    // The non-ASCII name sends such a path through the command line and through the folder setting
    // that later syncs rely on.
    fs::path folder() const { return dir() / "棋譜フォルダ"; }
    std::string data() const { return (dir() / "data").string(); }

    void put(const std::string& name, const std::string& bytes, long long time = kBase) const
    {
        // The write sets the modification time to now, so touch has to come after it. With the
        // default time, rewriting a file leaves its time unchanged; a test that wants a change
        // noticed passes a later one.
        writeText(folder() / name, bytes);
        touch(name, time);
    }
    void touch(const std::string& name, long long time) const
    {
        // The first entry is the access time and the second the modification time; both get whole
        // seconds with no fraction.
        const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (folder() / name).c_str(), times, 0), 0);
    }

    // Each file of the folder: a hash of its bytes and its modification time.
    std::map<std::string, std::pair<size_t, long long>> hashes() const
    {
        // A map orders the entries by file name, so two snapshots compare equal whatever order the
        // directory is read in.
        std::map<std::string, std::pair<size_t, long long>> out;
        for (const auto& e : fs::directory_iterator(folder())) {
            struct stat info {};
            stat(e.path().c_str(), &info);
            out[e.path().filename().string()] = {std::hash<std::string>{}(readText(e.path())),
                                                 static_cast<long long>(info.st_mtim.tv_sec)};
        }
        return out;
    }

    // One sync; the folder must come out of it as it went in.
    CliRun sync(int group, bool withFolder = false) const
    {
        const auto before = hashes();
        std::vector<std::string> args{"external", "sync", "--data", data(), "--group", std::to_string(group)};
        // The folder is named only when a group is first synced; later calls leave it out and so
        // test that the program remembered it.
        if (withFolder) args.insert(args.end(), {"--folder", folder().string()});
        CliRun r = run(args);
        // An EXPECT lets the result go back to the caller, so the test's own checks still run if
        // the folder was altered.
        EXPECT_EQ(hashes(), before) << "the folder changed";
        return r;
    }

    // The games of a group as store list prints them: "NUMBER NAME" lines.
    std::vector<std::string> gamesOf(int group) const
    {
        const CliRun r = run({"store", "list", "--data", data()});
        std::vector<std::string> out;
        std::istringstream in(r.out);
        bool inGroup = false;
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            // Group lines start with their number and game lines with a tab, so the first
            // character tells which kind a line is.
            if (line[0] != '\t') {
                // A match at position 0 makes this a prefix test, and the tab ends the number:
                // group 2 looks for "2" and a tab, which a line for group 20 doesn't start with.
                inGroup = line.rfind(std::to_string(group) + "\t", 0) == 0;
            } else if (inGroup) {
                // Dropping the leading tab makes the number the first field; a line with the
                // fields 1 and 第一局 gives "1 第一局".
                std::istringstream fields(line.substr(1));
                std::string number;
                std::string name;
                std::getline(fields, number, '\t');
                std::getline(fields, name, '\t');
                // Entries numbered 0 are left out of the result, so the expected lists hold only
                // games numbered from 1.
                if (number != "0") out.push_back(number + " " + name);
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(ExternalCli, ScanListsTheRecordsInCodeUnitOrder)
{
    // The latest file is written first yet expected last: the order follows the names, where A and
    // G come before lower-case b, and not the times. Game.SGF also shows that the extension
    // matches in capitals.
    put("b.sgf", record("B"), kBase + 3600);
    put("A.sgf", record("A"));
    put("Game.SGF", record("G"));
    put("a.txt", "notes");
    const auto before = hashes();
    const CliRun r = run({"external", "scan", folder().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, lines({"2023-11-14 22:13:20\tA.sgf", "2023-11-14 22:13:20\tGame.SGF",
                            "2023-11-14 23:13:20\tb.sgf"}));
    EXPECT_EQ(hashes(), before);

    // An unreadable folder fails with 1 and a message, while leaving the folder argument out is a
    // usage error, 2.
    const CliRun missing = run({"external", "scan", (dir() / "none").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_EQ(run({"external", "scan"}).status, 2);
}

TEST_F(ExternalCli, SyncFollowsTheFolderAndASecondRunChangesNothing)
{
    put("a.sgf", record("第一局"));
    put("b.sgf", record("第二局"));
    put("notes.txt", "not a record");
    const int group = 2;  // 棋譜鑑賞

    // The change is made just before a sync; out is what that sync must print and games is what
    // the group must hold afterwards.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string out;
        std::vector<std::string> games;
    };
    // The steps build on each other and can't be reordered. A new time alone counts as a change,
    // even with the same bytes. A rename is a removal followed by an addition: a.sgf gives up
    // number 1 and c.sgf takes it, so the list of games looks the same.
    const Step steps[] = {
        {"first run", [] {}, lines({"added\t1\t第一局\ta.sgf", "added\t2\t第二局\tb.sgf"}),
         {"1 第一局", "2 第二局"}},
        {"second run", [] {}, "", {"1 第一局", "2 第二局"}},
        {"touched", [&] { touch("a.sgf", kBase + 10); }, lines({"changed\t1\t第一局\ta.sgf"}),
         {"1 第一局", "2 第二局"}},
        {"rewritten under another name",
         [&] { put("b.sgf", record("決勝"), kBase + 20); }, lines({"changed\t2\t決勝\tb.sgf"}),
         {"1 第一局", "2 決勝"}},
        {"renamed",
         [&] { fs::rename(folder() / "a.sgf", folder() / "c.sgf"); },
         lines({"removed\t1\t第一局\ta.sgf", "added\t1\t第一局\tc.sgf"}), {"1 第一局", "2 決勝"}},
        {"deleted", [&] { fs::remove(folder() / "b.sgf"); }, lines({"removed\t2\t決勝\tb.sgf"}), {"1 第一局"}},
        {"after the deletion", [] {}, "", {"1 第一局"}},
    };
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Only the first step passes the folder.
        const CliRun r = sync(group, first);
        first = false;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, step.out);
        EXPECT_EQ(gamesOf(group), step.games);
    }
    EXPECT_TRUE(fs::exists(folder() / "notes.txt"));
}

TEST_F(ExternalCli, GroupKeepsTheGamesItHadBeforeItBecameExternal)
{
    {
        // The store functions are called in this process to prepare a group with a game of its
        // own. The block ends the host setup before the program is run on the same data folder.
        ScopedHostPlatform host;
        host.dataRoot = utf8ToUtf16(data());
        fs::create_directories(data());
        dataFolderPath();
        GROUP_TABLE groups;
        createDefaultGroups(groups);
        GAME_LIST list;
        openGameList(list, groups, 2);
        // The number returned must be 1, because the checks below count on the synced game getting
        // 2.
        ASSERT_EQ(addGame(list, groups, GAME_ID_INFO{.gameName = u"自分の対局"}), 1);
        ASSERT_TRUE(saveChangedGameLists(list));
        ASSERT_GT(saveGroupList(groups), 0);
    }
    put("a.sgf", record("外の棋譜"));
    EXPECT_EQ(sync(2, true).out, lines({"added\t2\t外の棋譜\ta.sgf"}));
    fs::remove(folder() / "a.sgf");
    put("b.sgf", record("次"));
    // Removal comes first and frees number 2, which the new file takes at once. Game 1 came from
    // no file, so its absence from the folder doesn't remove it.
    EXPECT_EQ(sync(2).out, lines({"removed\t2\t外の棋譜\ta.sgf", "added\t2\t次\tb.sgf"}));
    EXPECT_EQ(gamesOf(2), (std::vector<std::string>{"1 自分の対局", "2 次"}));
}

TEST_F(ExternalCli, FilesThatAreNotRecordsAndFoldersThatCannotBeRead)
{
    put("broken.sgf", "no game tree here");
    put("a.sgf", record("A"));
    CliRun r = sync(2, true);
    // One unreadable record doesn't fail the run: it is named on standard error and the other file
    // is still added.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, lines({"added\t1\tA\ta.sgf"}));
    EXPECT_NE(r.err.find("not a game record: broken.sgf"), std::string::npos);
    // A later time gives the sync a reason to look at the broken file again; it must still add
    // nothing.
    touch("broken.sgf", kBase + 30);
    EXPECT_EQ(sync(2).out, "");

    // The folder moved away: the run fails and keeps the games.
    fs::rename(folder(), dir() / "moved");
    // Called directly and not through sync(), whose hashes() would throw while the folder is away.
    r = run({"external", "sync", "--data", data(), "--group", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    fs::rename(dir() / "moved", folder());
    // The game kept its number and name, so a folder that can't be read is not taken for an empty
    // one.
    EXPECT_EQ(gamesOf(2), std::vector<std::string>{"1 A"});

    EXPECT_EQ(run({"external", "sync", "--data", data(), "--group", "1"}).status, 1) << "not an external group";
    EXPECT_EQ(run({"external", "sync", "--data", data()}).status, 2);
}

TEST_F(ExternalCli, ScanCutShortAddsButRemovesNothing)
{
    put("a.sgf", record("A"));
    put("b.sgf", record("B"));
    ASSERT_EQ(sync(2, true).status, 0);
    fs::remove(folder() / "b.sgf");
    // With a.sgf these make 2000 records, enough for the scan to stop before the end.
    for (int i = 0; i < 1999; ++i) put("f" + std::to_string(i) + ".sgf", "(;GM[1])");
    const CliRun r = sync(2);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("stopped early"), std::string::npos);
    // After a partial scan, a file that wasn't seen may still exist. Nothing may be removed,
    // although b.sgf really is gone.
    EXPECT_EQ(r.out.find("removed"), std::string::npos);
    const std::vector<std::string> games = gamesOf(2);
    // B was added second in the first sync, hence number 2. The list is searched and not compared
    // whole, because it also holds games added from the filler files.
    EXPECT_NE(std::find(games.begin(), games.end(), "2 B"), games.end());
}

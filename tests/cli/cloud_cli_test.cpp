// morivo-cli cloud: two data folders play through one cloud folder. The test plays
// the users (each move enters its own side through "mail receive") and the sync
// client (both sides see the one folder).
#include "cli/cli_runner.h"

#include <chrono>
#include <regex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Two sides can store the same game on different days and with different thinking times, so these
// fields are blanked before dumps are compared. "date=2024-05-01" becomes "date=*", while "
// elapsed=12" goes entirely, with its leading space; the optional minus also covers negative
// times.
std::string withoutClock(const std::string& dump)
{
    const std::string dated = std::regex_replace(dump, std::regex("date=[0-9]{4}-[0-9]{2}-[0-9]{2}"), "date=*");
    return std::regex_replace(dated, std::regex(" elapsed=-?[0-9]+"), "");
}

// Sides are named by one letter, and each letter gets its own data folder beside the shared cloud
// folder. A test enters a game on each side first, which makes it game 1 of group 0, then links
// it; link, send and dump all have that number fixed in them.
class CloudCli : public CliTest {
protected:
    CloudCli() { fs::create_directories(cloud()); }

    fs::path cloud() const { return dir() / "cloud"; }
    // Nothing in the fixture creates this folder; the first "mail receive" for the side is handed
    // a path that does not exist yet.
    std::string data(char side) const { return path(std::string(1, side)); }

    // Enters a text into a side as its user would: a mail into group 0.
    void enter(char side, const std::string& text)
    {
        // Both sides reuse in.txt. That works because run() waits for the child to end before the
        // next call overwrites the file.
        const CliRun r = run({"mail", "receive", "--data", data(side), "--group", "0", write("in.txt", text)});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    void link(char side, const std::string& file)
    {
        // Each side has its own data folder, so the first link on either side is expected to print
        // the same id, 65536.
        const CliRun r = run({"cloud", "link", "--data", data(side), "--group", "0", "--game", "1",
                              (cloud() / file).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "id 65536\n");
    }
    // Sends; returns what send printed. File times count whole seconds, as the
    // registry keeps them, so two players never write within one second here.
    std::string send(char side, Args extra = {})
    {
        using namespace std::chrono;
        while (floor<seconds>(system_clock::now()) == lastSend_) std::this_thread::sleep_for(milliseconds(50));
        // The second is noted before the program starts. If one send notes 12:00:05, another asked
        // for at 12:00:05.9 sleeps in 50 ms steps until 12:00:06.
        lastSend_ = floor<seconds>(system_clock::now());
        Args args{"cloud", "send", "--data", data(side), "--group", "0", "--game", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliRun r = run(args);
        // EXPECT rather than ASSERT, since an ASSERT can't be used in a function that returns a
        // value; the text is returned even after a failure.
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    // Unlike send, this returns the whole run unchecked, so a test can look at the exit status and
    // the output of a poll that takes nothing.
    CliRun poll(char side) { return run({"cloud", "poll", "--data", data(side), "--group", "0"}); }
    std::string dump(char side)
    {
        // Reads the stored game file directly, so the comparison covers what was saved and not
        // just what poll reported. The path holds only for group 0, game 1.
        const CliRun r = run({"game", "dump", data(side) + "/Vantorel/Morivo/Group000/Game00001.dat"});
        EXPECT_EQ(r.status, 0) << r.err;
        return withoutClock(r.out);
    }
    std::string taken(const std::string& file) const { return "taken " + (cloud() / file).string() + "\n"; }

private:
    // One value serves both sides, because they write to the same cloud file. It starts at the
    // epoch, so the first send doesn't wait.
    std::chrono::sys_seconds lastSend_{};
};

TEST_F(CloudCli, AGamePlayedByFilesAloneIsTheSameOnBothSides)
{
    const std::string next = (cloud() / "Corr.nextmove").string();
    // A starts with move 1 and B with the settings alone, so the first poll on B has exactly one
    // move to bring over.
    enter('A', "【対局】 Corr\n【設定】 Shiro,Kuro,0,6.5,19\n1手 16,4\n");
    enter('B', "【対局】 Corr\n【設定】 Shiro,Kuro,0,6.5,19\n");
    link('A', "Corr.nextmove");
    link('B', "Corr.nextmove");

    EXPECT_EQ(send('A'), "sent " + next + "\n");
    EXPECT_EQ(poll('A').out, "");  // the own file is not taken back
    EXPECT_EQ(poll('B').out, taken("Corr.nextmove"));
    // Polling again with the file unchanged prints nothing: a file already taken is not reported
    // twice.
    EXPECT_EQ(poll('B').out, "");

    enter('B', "【対局】 Corr\n2手 4,16\n");
    send('B');
    EXPECT_EQ(poll('A').out, taken("Corr.nextmove"));
    enter('A', "【対局】 Corr\n3手 パス\n");
    send('A');
    EXPECT_EQ(poll('B').out, taken("Corr.nextmove"));
    enter('B', "【対局】 Corr\n4手 16,16\n");
    send('B');
    EXPECT_EQ(poll('A').out, taken("Corr.nextmove"));

    // A studies another third move and sends the line; B files it as a branch.
    enter('A', "【対局】 Corr\n【分岐】 2\n3手 10,10\n4手 11,11\n");
    // The study goes to a file of its own, named after the game plus "-B001", so the main line's
    // file stays as the last send left it.
    EXPECT_EQ(send('A', {"--study", "1"}), "sent " + (cloud() / "Corr-B001.nextmove").string() + "\n");
    EXPECT_EQ(poll('B').out, "taken study " + (cloud() / "Corr-B001.nextmove").string() + "\n");
    // Taking a study removes its file from the cloud folder, whereas the main file is still there
    // to be listed below.
    EXPECT_FALSE(fs::exists(cloud() / "Corr-B001.nextmove"));

    const std::string a = dump('A');
    EXPECT_EQ(a, dump('B'));
    // Equal dumps could both be wrong in the same way. These two checks make sure that the main
    // line kept its pass as move 3 and that the branch was filed.
    EXPECT_NE(a.find(" PASS 3 "), std::string::npos) << a;
    EXPECT_NE(a.find("LINK"), std::string::npos) << a;

    const CliRun listed = run({"cloud", "list", "--data", data('B')});
    EXPECT_EQ(listed.status, 0);
    // Dots in the path are turned into "[.]" so that they match only themselves. The eight
    // characters after T are the time, as in 22:13:20.
    EXPECT_TRUE(std::regex_match(listed.out, std::regex("65536\t0/1\t" + std::regex_replace(next, std::regex("[.]"), "[.]") +
                                                        "\t[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z\n")))
        << listed.out;
}

TEST_F(CloudCli, ASmallBoardGameWithAHostileNameStaysInTheCloudFolder)
{
    // Once the C++ escapes are read, the name is ..\..\evil, which as a path from the cloud folder
    // leads two levels up.
    const std::string name = "..\\..\\evil";
    enter('A', "【対局】 " + name + "\n【設定】 Shiro,Kuro,0,6.5,13\n1手 4,4\n");
    enter('B', "【対局】 " + name + "\n【設定】 Shiro,Kuro,0,6.5,13\n");
    link('A', "x.nextmove");
    link('B', "x.nextmove");
    const std::string safe = ".__.__evil.nextmove";  // the registration follows the game's name
    // The file name keeps the length of the game name: the second dot of each pair and each
    // backslash come out as underscores, giving .__.__evil.
    EXPECT_EQ(send('A'), "sent " + (cloud() / safe).string() + "\n");
    EXPECT_EQ(poll('B').out, taken(safe));
    enter('B', "【対局】 " + name + "\n2手 10,10\n");
    send('B');
    EXPECT_EQ(poll('A').out, taken(safe));

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(cloud())) files.push_back(entry.path().filename().string());
    // Exactly one file shows that B's reply reused A's file and that x.nextmove, the name given to
    // link, was never written.
    EXPECT_EQ(files, std::vector<std::string>{safe});
    EXPECT_FALSE(fs::exists(dir().parent_path() / "evil.nextmove"));
    const std::string a = dump('A');
    EXPECT_NE(a.find("size=13"), std::string::npos) << a;
    EXPECT_EQ(a, dump('B'));
}

TEST_F(CloudCli, APartFileIsSkippedUntilItIsWhole)
{
    const std::string next = (cloud() / "Corr.nextmove").string();
    enter('A', "【対局】 Corr\n【設定】 Shiro,Kuro,0,6.5,19\n1手 16,4\n");
    enter('B', "【対局】 Corr\n【設定】 Shiro,Kuro,0,6.5,19\n");
    link('A', "Corr.nextmove");
    link('B', "Corr.nextmove");
    send('A');
    const std::string whole = readText(next);
    // Dropping the last three bytes imitates a sync client that has delivered only part of the
    // file.
    writeText(next, whole.substr(0, whole.size() - 3));
    const CliRun part = poll('B');
    EXPECT_EQ(part.out, "skipped still arriving " + next + "\n");
    // A partial file is an expected state, so the poll succeeds and just names the file it left
    // alone.
    EXPECT_EQ(part.status, 0);
    writeText(next, whole);
    // The skip must not mark the file as seen; otherwise the whole version would be passed over
    // here.
    EXPECT_EQ(poll('B').out, taken("Corr.nextmove"));
}

TEST_F(CloudCli, RefusalsAndUsage)
{
    enter('A', "【対局】 Corr\n1手 16,4\n");
    EXPECT_EQ(run({"cloud", "send", "--data", data('A'), "--group", "0", "--game", "1"}).status, 1);  // not linked
    // Status 1 is for well-formed commands that can't be carried out, here because only game 1 was
    // entered. The calls expecting 2 have a wrong command line: an option left out, one that list
    // does not take, or an unknown subcommand.
    EXPECT_EQ(run({"cloud", "link", "--data", data('A'), "--group", "0", "--game", "7", path("x.nextmove")}).status, 1);
    EXPECT_EQ(run({"cloud", "send", "--data", data('A'), "--group", "0"}).status, 2);
    EXPECT_EQ(run({"cloud", "poll", "--group", "0"}).status, 2);
    EXPECT_EQ(run({"cloud", "list", "--data", data('A'), "--game", "1"}).status, 2);
    EXPECT_EQ(run({"cloud", "fly"}).status, 2);
    const CliRun empty = run({"cloud", "list", "--data", path("nothing")});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    // Listing must not create the data folder it was pointed at.
    EXPECT_FALSE(fs::exists(path("nothing")));
}

}  // namespace

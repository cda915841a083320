// morivo-cli game dump of files written by the store: trees read back as they were
// saved, files without identity, a game of the mail intake, damaged files.
#include "cli/cli_runner.h"
#include "board/igo_board_base.h"
#include "formats/sgf_reader.h"
#include "platform/host/host_platform.h"
#include "store/game_file.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

std::string afterFirstLine(const std::string& text)
{
    const size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(end + 1);
}

// A link's copy of its variation's comment is not kept in the file (the program
// makes it again when the game is opened).
std::string withoutLinkComments(const std::string& dump)
{
    std::string out;
    size_t start = 0;
    while (start < dump.size()) {
        const size_t end = dump.find('\n', start);
        std::string line = dump.substr(start, end - start);
        if (line.find(" LINK ") != std::string::npos && line.find(" comment=") != std::string::npos)
            line.resize(line.find(" comment="));
        out += line + "\n";
        start = end + 1;
    }
    return out;
}

class GameDump : public CliTest {
protected:
    // The tree of a record file, saved as game 7 by the store's own writer.
    std::string saveAsGameFile(const std::string& recordFile, bool withIdentity) const
    {
        ScopedHostPlatform host;
        host.dataRoot = dir().u16string();
        CIgoBoardBase board;
        GAME_ID_INFO game;
        MEMBER_TABLE members;
        const std::u16string from = cliData(recordFile).u16string();
        EXPECT_TRUE(readSgfText(board, game, &members, {}, &from));
        game.gameNumber = 7;
        const GAME_FILE_PLACE place{dir().u16string(), 7, GameEntryForm::Full};
        EXPECT_GT(writeGameFile(*board.mainRecord, place, withIdentity ? &game : nullptr), 0u);
        return fs::path(gameFilePath(place)).string();
    }
};

// Entries, comments, every mark kind, setup stones, elapsed times, a branch and a
// reference with its answer kind come back from the file as they were read.
TEST_F(GameDump, ListsTheTreeAsItWasSaved)
{
    for (const char* file : {"foreign.sgf", "corr.sgf", "handicap.UGI"}) {
        const std::string dat = saveAsGameFile(file, true);
        const CliRun sgf = run({"sgf", "dump", cliData(file).string()});
        const CliRun r = run({"game", "dump", dat});
        EXPECT_EQ(r.status, 0) << file << r.err;
        EXPECT_EQ(r.out, withoutLinkComments(sgf.out)) << file;
    }
}

TEST_F(GameDump, FileWithoutIdentityEntryGivesTheDefaults)
{
    const std::string dat = saveAsGameFile("corr.sgf", false);
    const CliRun r = run({"game", "dump", dat});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1),
              "game name= black= white= size=19 handicap=0 komi=0 result=0/0 date=0000-00-00 type=0 flags=0 tag=0\n");
    EXPECT_EQ(afterFirstLine(r.out),
              withoutLinkComments(afterFirstLine(run({"sgf", "dump", cliData("corr.sgf").string()}).out)));
}

// A game taken in from mails reads back from its file as the intake left it.
TEST_F(GameDump, GameSavedByTheMailIntake)
{
    const std::string corr = cliData("corr.sgf").string();
    const std::string store = path("store");
    CliRun received;
    for (const Args& compose : {Args{"mail", "compose", corr}, Args{"mail", "compose", corr, "--study", "1"}}) {
        const std::string mail = write("mail.txt", run(compose).out);
        received = run({"mail", "receive", "--data", store, "--group", "0", mail});
        ASSERT_EQ(received.status, 0) << received.err;
    }
    const CliRun r = run({"game", "dump", path("store/Vantorel/Morivo/Group000/Game00001.dat")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, withoutLinkComments(received.out));
}

// Cut short anywhere, or of another version: the message, and no game listed.
TEST_F(GameDump, DamagedOrIncompatibleFileExits1)
{
    const std::string dat = saveAsGameFile("foreign.sgf", true);
    const std::string whole = readText(dat);
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"NoEndItem", whole.substr(0, whole.size() - 4), "エラーが発生しました。保存されたデータが異常です。"},
        {"CutInTheLastRecord", whole.substr(0, whole.size() - 9), "エラーが発生しました。保存されたデータが異常です。"},
        {"CutInTheIdentity", whole.substr(0, 40), "エラーが発生しました。保存されたデータが異常です。"},
        {"CutInTheHeader", whole.substr(0, 6), "エラーが発生しました。保存されたデータが異常です。"},
        {"OtherVersion", [&] {
             std::string b = whole;
             b[4] = 99;
             return b;
         }(),
         "内部棋譜データファイルの読み込みが失敗しました。"},
    };
    for (const auto& c : cases) {
        writeText(dat, c.bytes);
        const CliRun r = run({"game", "dump", dat});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST_F(CliTest, GameDumpMissingFileAndUsage)
{
    const struct {
        Args args;
        int status;
    } cases[] = {
        {{"game", "dump", path("Game00001.dat")}, 1},
        {{"game", "dump"}, 2},
        {{"game"}, 2},
        {{"game", "list", path("Game00001.dat")}, 2},
        {{"game", "dump", path("a.dat"), path("b.dat")}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_NE(r.err, "") << c.args.back();
    }
}

}  // namespace

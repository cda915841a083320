// morivo-cli game dump, and the UGF files that sgf dump and board --sgf take.
#include "cli/cli_runner.h"
#include "platform/host/host_platform.h"
#include "store/game_file_codec.h"

namespace {

// Black 1 with a comment and 30 seconds, white 2 and a reference to a variation
// with white 2 elsewhere, under an identity entry with both players' names.
std::string gameFileBytes()
{
    // Declared first so that it is destroyed last, after the records and the identity entry built
    // below it.
    ScopedHostPlatform host;
    CKifuRecord main(0, 0, 1, nullptr);
    KIFU_REC b1 = makeKifuEntry(KIFU_BLACK, 1, 3, 3);
    b1.elapsed = 30;
    // The 5 is the length of a "q" in characters, the quotes included. The quotes are there so
    // that the dump has something to escape; the entry refers to the text by the returned index.
    b1.commentIndex = static_cast<int16_t>(main.addComment(5, u"a \"q\""));
    main.appendKifuRecord(b1);
    main.appendKifuRecord(makeKifuEntry(KIFU_WHITE, 2, 15, 15));
    KIFU_REC link = makeKifuEntry(KIFU_LINK, 2);
    // Has to be the slot passed to setChildAt below, since that is how the dump finds the
    // variation to print indented under the link.
    link.childSlot = 1;
    link.branchNumber = 1;
    link.linkType = LINK_REFERENCE;
    main.appendKifuRecord(link);
    auto* child = new CKifuRecord(1, 1, 2, &main);
    child->recordKind = RECORD_REFERENCE;
    child->appendKifuRecord(makeKifuEntry(KIFU_WHITE, 2, 16, 3));
    main.setChildAt(1, child);
    GAME_ID_INFO info;
    info.gameName = u"第3局";
    info.komi = 6.5f;
    info.blackName = u"Kuro";
    info.whiteName = u"Shiro";
    const std::vector<uint8_t> bytes = encodeGameFile(main, &info, GameEntryForm::Full);
    // Built from the iterator range and not from a C string, so zero bytes inside the file do not
    // cut it short.
    return std::string(bytes.begin(), bytes.end());
}

class GameCli : public CliTest {};

}  // namespace

TEST_F(GameCli, DumpListsTheIdentityAndTheTree)
{
    const CliRun r = run({"game", "dump", write("Game00003.dat", gameFileBytes())});
    EXPECT_EQ(r.status, 0) << r.err;
    // Points print as zero-based column and row letters: 3,3 is dd, 15,15 is pp and 16,3 is qd.
    // The link was given no point and prints tt.
    EXPECT_EQ(r.out, lines({
                         "game name=第3局 black=Kuro white=Shiro size=19 handicap=0 komi=6.5 result=0/0 "
                         "date=0000-00-00 type=0 flags=0 tag=0",
                         "0 B 1 dd elapsed=30 comment=\"a \\\"q\\\"\"",
                         "1 W 2 pp",
                         "2 LINK 2 tt reference #1",
                         "  0 W 2 qd",
                     }));
}

TEST_F(GameCli, UgfFilesThroughTheSgfCommands)
{
    // With the IGS coordinate type rows count from the bottom edge: PD is column p, fourth row
    // from below, which is row 15 from the top and so pp; DP becomes dd in the same way. The comma
    // in the title is dropped, and Hdcp holds the handicap and then the komi.
    const std::string ugf = write("game.UGF",
                                  "[Header]\r\nTitle=Cup,Final\r\nPlayerB=Kuro\r\nHdcp=0,6.5\r\n"
                                  "CoordinateType=IGS\r\n[Data]\r\nPD,B1,1,0\r\nDP,W1,2,0\r\n");
    const CliRun dump = run({"sgf", "dump", ugf});
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, lines({
                            "game name=CupFinal black=Kuro white= size=19 handicap=0 komi=6.5 result=0/0 "
                            "date=0000-00-00 type=0 flags=0 tag=0",
                            "0 B 1 pp",
                            "1 W 2 dd",
                        }));
    const CliRun board = run({"board", "--sgf", ugf});
    EXPECT_EQ(board.status, 0) << board.err;
    EXPECT_EQ(board.out, Diagram().at("pp", 'X').at("dd", 'O').text() + "moves 2\nprisoners black 0 white 0\n");

    const CliRun convert = run({"sgf", "convert", ugf, path("out.sgf")});
    EXPECT_EQ(convert.status, 0) << convert.err;
    // The closing parenthesis is part of the search, so a move or variation written after W[dd]
    // would fail the test.
    EXPECT_NE(readText(dir() / "out.sgf").find(";B[pp];W[dd])"), std::string::npos);
}

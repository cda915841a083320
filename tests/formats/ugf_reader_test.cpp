/*
 * Reads UGF files from the test data folder into a board and a game entry and checks both. The
 * parsed moves become entries of the board's main record, the board is then played to the last
 * move, and the header fields go into the game entry. Player names go to the member table when one
 * is passed, or else into the entry itself.
 */
#include "formats/ugf_reader.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::u16string dataFile(const char* name)
{
    return std::filesystem::path(std::string(MORIVO_TEST_DATA) + "/ugf/" + name).u16string();
}

struct Entry {
    int kind, number, x, y;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{" << e.kind << "," << e.number << "," << e.x << "," << e.y << "}";
}

std::vector<Entry> entriesOf(const CKifuRecord& r)
{
    std::vector<Entry> out;
    for (int i = 0; i < r.getEntryCount(); ++i) {
        const KIFU_REC& e = *r.entryAt(i);
        out.push_back({e.kind, e.number, e.x, e.y});
    }
    return out;
}

// Replaces the display hooks with counters, so that a test can see whether the reader told the
// board to show its new state.
class RecordingBoard : public CIgoBoardBase {
public:
    int playersShown = 0;
    // Starts at -1, so a call that never came differs from a call with move 0.
    int stateShownAfter = -1;
    void setGamePlayersInfo() override { ++playersShown; }
    void showStateAfterMove(int number) override { stateShownAfter = number; }
};

}  // namespace

TEST(UgfReader, FileIntoRecordAndGameEntry)
{
    ScopedHostPlatform host;
    RecordingBoard board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    SGF_READ_OPTIONS options;
    // Must stop the test on failure: the checks below use the main record, which this test does
    // not create itself.
    ASSERT_TRUE(readUgfText(board, game, &members, options, dataFile("igs_game.ugf")));

    // IGS rows are turned over; the unknown section after the data ends the reading.
    const std::vector<Entry> expected = {
        {KIFU_BLACK, 1, 15, 15}, {KIFU_WHITE, 2, 3, 3}, {KIFU_BLACK, 3, 15, 3}, {KIFU_WHITE, 4, 3, 15}};
    EXPECT_EQ(entriesOf(*board.mainRecord), expected);
    EXPECT_EQ(game.gameName, u"Club CupFinal,Game 2");
    EXPECT_EQ(game.startDate.year, 2023);
    EXPECT_EQ(game.startDate.month, 11);
    EXPECT_EQ(game.startDate.day, 5);
    EXPECT_EQ(game.handicap, 0);
    EXPECT_FLOAT_EQ(game.komi, 6.5f);
    EXPECT_EQ(game.result, 2);
    EXPECT_FLOAT_EQ(game.margin, 1000.0f);
    EXPECT_EQ(game.playerTexts, u"[3d],[2d],[Kyoto]");
    // Guards the two lookups below, which use the returned pointer directly.
    ASSERT_NE(findMemberByName(members, u"Sato"), nullptr);
    EXPECT_EQ(game.blackMember, findMemberByName(members, u"Sato")->memberNumber);
    EXPECT_EQ(game.whiteMember, findMemberByName(members, u"Ito")->memberNumber);
    EXPECT_EQ(board.mainRecord->handicapCount, 0);
    // Reading counts as one change, not one for each of the four entries.
    EXPECT_EQ(board.modificationCount, 1);

    // The board stands after the last move with the game's komi and players.
    EXPECT_EQ(board.moveCount, 4);
    EXPECT_EQ(board.nextMoveNumber(), 5);
    EXPECT_EQ(board.stateShownAfter, 4);
    EXPECT_EQ(board.playersShown, 1);
    EXPECT_FLOAT_EQ(board.gameKomi, 6.5f);
    EXPECT_TRUE(board.gameHasResult);
    // Looks at the position itself: the first move must stand on the board, not just in the
    // record.
    EXPECT_EQ(board.point(15, 15).colour, COLOUR_BLACK);
}

TEST(UgfReader, HandicapStonesAndAGivenName)
{
    ScopedHostPlatform host;
    CIgoBoardBase board;
    GAME_ID_INFO game;
    game.gameName = u"kept";
    SGF_READ_OPTIONS options;
    options.keepGameName = true;
    // With no member table the names can only be kept as text, which is why blackName and
    // whiteName are checked below instead of member numbers.
    ASSERT_TRUE(readUgfText(board, game, nullptr, options, dataFile("handicap.UGI")));
    const std::vector<Entry> expected = {
        {KIFU_BLACK, 1, 16, 3}, {KIFU_BLACK, 1, 3, 15}, {KIFU_WHITE, 2, 15, 15}, {KIFU_BLACK, 3, 3, 3}};
    EXPECT_EQ(entriesOf(*board.mainRecord), expected);
    EXPECT_EQ(board.mainRecord->handicapCount, 2);
    // The two handicap stones share number 1, so White's first move has number 2; adding the
    // offset of -1 brings it back to 1.
    EXPECT_EQ(board.mainRecord->numberOffset, -1);
    EXPECT_EQ(board.handicapCount, 2);
    EXPECT_EQ(game.gameName, u"kept");
    EXPECT_EQ(game.blackName, u"黒田");
    EXPECT_EQ(game.whiteName, u"白石");
    EXPECT_EQ(game.handicap, 2);
    EXPECT_TRUE(game.playerTexts.empty());
}

TEST(UgfReader, MissingFileReadsNothing)
{
    ScopedHostPlatform host;
    CIgoBoardBase board;
    GAME_ID_INFO game;
    // The default options and the null table are both allowed, so the false can only come from the
    // missing file.
    EXPECT_FALSE(readUgfText(board, game, nullptr, SGF_READ_OPTIONS{}, dataFile("missing.ugf")));
}

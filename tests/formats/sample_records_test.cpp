// The sample records shipped beside the program load as the command loads them.
#include "formats/record_import.h"
#include "store/game_file.h"
#include "store/store_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Builds default groups, an opened game list and a board with a main record, then hands them all
// to one CRecordImport. loadDemoRecords fills import.outcomes, and each outcome's group and game
// number lead to a game file that is read into a new record. The checks on links and board size
// therefore look at what was stored, while the name and group come from the outcome.
class SampleRecords : public StoreTest {
protected:
    SampleRecords()
    {
        dataFolderPath();
        createDefaultGroups(groups);
        openGameList(games, groups, 0);
        board.createMainRecord();
    }
    SETTINGS_INFO settings;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    CIgoBoardBase board;
};

// Counts links among the record's own entries; links inside its variations are not visited.
int answerLinks(const CKifuRecord& record, int kind)
{
    int n = 0;
    for (int i = 0; i < record.getEntryCount(); ++i)
        if (const KIFU_REC* e = record.entryAt(i); e->kind == KIFU_LINK && e->markType == kind) ++n;
    return n;
}

TEST_F(SampleRecords, EachIsFiledByItsNameAndReadWhole)
{
    CRecordImport import(board, settings, groups, games, members);
    const auto folder = (std::filesystem::path(MORIVO_TEST_DATA) / ".." / ".." / "resources" / "bundle").lexically_normal();
    ASSERT_TRUE(import.loadDemoRecords(folder.u16string()));
    ASSERT_EQ(import.outcomes.size(), 5u);
    int problems = 0;
    for (const IMPORT_OUTCOME& o : import.outcomes) {
        ASSERT_TRUE(o.imported) << std::string(o.message.begin(), o.message.end());
        EXPECT_EQ(o.name.find(u'('), std::u16string::npos);
        CKifuRecord record(0, 0, 1, nullptr);
        GAME_ID_INFO game;
        ASSERT_EQ(readGameFile(record, gameFilePlace(o.group, o.game), &game), 1);
        if (o.name.starts_with(u"詰碁")) {
            ++problems;
            EXPECT_EQ(o.group, 2);
            EXPECT_EQ(answerLinks(record, 1), 1);
            EXPECT_EQ(answerLinks(record, 3), 1);
        } else if (o.name == u"十三路盤の対局") {
            EXPECT_EQ(o.group, 1);
            // The low byte is a size code, not 13 itself: 1 stands for the 13-line board.
            EXPECT_EQ(game.gameOptions & 0xFF, 1);
        } else {
            EXPECT_EQ(o.name, u"入門対局");
            EXPECT_EQ(o.group, 2);
            EXPECT_EQ(answerLinks(record, 0), 2) << "two variations with comments";
        }
    }
    // Shows that three of the five outcomes took the problem branch, leaving two for the others.
    EXPECT_EQ(problems, 3);
}

}  // namespace

/*
 * Takes game files through the disk: naming, writing, reading back, deleting and copying. A test
 * gets a GAME_FILE_PLACE, from which the path and the entry form follow, creates the group folder
 * and then hands record trees to the write and read functions. Failures show in two ways, as a
 * zero or false result and as messages collected by the host, and the tests check which failures
 * are silent. Bytes reach the disk through a replaceable sink, which lets a test force a write to
 * fail.
 */
#include "game_file_trees.h"

#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/safe_file.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

class GameFileDisk : public StoreTest {};

class FailingSink : public IFileSink {
public:
    bool writeNewFile(const std::u16string&, std::span<const uint8_t>) override { return false; }
};

}  // namespace

TEST_F(GameFileDisk, NamesAndFolders)
{
    // The game number is padded to five digits, so 23 becomes Game00023.dat.
    const GAME_FILE_PLACE inGroup = gameFilePlace(4, 23);
    EXPECT_EQ(gameFilePath(inGroup), joinPath(groupFolderPath(4), u"Game00023.dat"));
    EXPECT_EQ(inGroup.form, GameEntryForm::Full);
    GAME_LIST external;
    external.groupNumber = 106;
    // A list with its own folder is resolved there and not through its group number, and its files
    // use the packed form.
    external.folder = u"/records/club";
    const GAME_FILE_PLACE viewed = gameFilePlace(external, 7);
    EXPECT_EQ(gameFilePath(viewed), joinPath(u"/records/club", u"Game00007.dat"));
    EXPECT_EQ(viewed.form, GameEntryForm::Packed);
}

TEST_F(GameFileDisk, WriteReadAndDelete)
{
    // The folder has to exist before the write, because writeGameFile does not create it and would
    // return 0.
    createGroupFolder(1);
    const GAME_FILE_PLACE place = gameFilePlace(1, 5);
    RecordPtr tree = richTree();
    GAME_ID_INFO info;
    info.gameNumber = 5;
    info.gameName = u"練習";
    info.blackName = u"A";
    info.whiteName = u"B";
    const size_t size = writeGameFile(*tree, place, &info);
    // The result is the byte count of the whole file, identity included, so it must match both the
    // encoder's output and the size on disk.
    EXPECT_EQ(size, encodeGameFile(*tree, &info, GameEntryForm::Full).size());
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(gameFilePath(place))), size);

    RecordPtr back = newMainRecord();
    GAME_ID_INFO readInfo;
    ASSERT_EQ(readGameFile(*back, place, &readInfo), 1);
    EXPECT_EQ(readInfo.gameName, u"練習");
    EXPECT_EQ(back->getEntryCount(), tree->getEntryCount());
    EXPECT_TRUE(host.messages.empty());

    EXPECT_TRUE(deleteGameFile(place));
    EXPECT_FALSE(fileExists(gameFilePath(place)));
    EXPECT_EQ(readGameFile(*back, place, nullptr), 0);
    EXPECT_TRUE(host.messages.empty()) << "a missing file is no message";
}

TEST_F(GameFileDisk, FailedWriteKeepsThePreviousFile)
{
    createGroupFolder(2);
    const GAME_FILE_PLACE place = gameFilePlace(2, 1);
    RecordPtr first = smallTree();
    ASSERT_GT(writeGameFile(*first, place, nullptr), 0u);
    std::vector<uint8_t> before;
    ASSERT_TRUE(readFileBytes(gameFilePath(place), before));

    // The sink is a local object whose address is installed globally, so it must be removed before
    // the test ends. The check in between is an EXPECT, which does not leave the function, so the
    // reset is reached even when it fails.
    FailingSink failing;
    setFileSink(&failing);
    RecordPtr second = richTree();
    EXPECT_EQ(writeGameFile(*second, place, nullptr), 0u);
    setFileSink(nullptr);

    std::vector<uint8_t> after;
    ASSERT_TRUE(readFileBytes(gameFilePath(place), after));
    EXPECT_EQ(after, before);
    // A folder that does not exist cannot take the file.
    EXPECT_EQ(writeGameFile(*first, gameFilePlace(9, 1), nullptr), 0u);
}

TEST_F(GameFileDisk, BadFilesGiveTheirMessages)
{
    createGroupFolder(3);
    const GAME_FILE_PLACE place = gameFilePlace(3, 2);
    RecordPtr tree = smallTree();
    std::vector<uint8_t> bytes = encodeGameFile(*tree, nullptr, GameEntryForm::Full);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::u16string text;
        std::u16string title;
    };
    std::vector<uint8_t> version2 = bytes;
    // Offset 4 lies in the header's version field. A version the reader does not accept has its
    // own message, distinct from the one for damage.
    version2[4] = 2;
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 30);
    const Case cases[] = {
        {"version 2", version2, loadTextCopy(11611), loadTextCopy(11606)},
        {"cut inside the last record", cut, u"エラーが発生しました。保存されたデータが異常です。", u"棋譜データの読み込み"},
        {"short header", {0x54, 0x63, 0x72}, u"エラーが発生しました。保存されたデータが異常です。", u"棋譜データの読み込み"},
    };
    for (const Case& c : cases) {
        // Raw bytes go straight to the sink, past the encoder, and replace the file of the
        // previous round.
        ASSERT_TRUE(fileSink().writeNewFile(gameFilePath(place), c.bytes));
        // Without this the count of one message below would include those of earlier rounds.
        host.messages.clear();
        RecordPtr back = newMainRecord();
        EXPECT_EQ(readGameFile(*back, place, nullptr), 0) << c.what;
        ASSERT_EQ(host.messages.size(), 1u) << c.what;
        EXPECT_EQ(host.messages[0].text, c.text) << c.what;
        EXPECT_EQ(host.messages[0].title, c.title) << c.what;
    }
}

TEST_F(GameFileDisk, CopyTakesTheNewEntryAndKeepsTheNames)
{
    const GAME_FILE_PLACE from = gameFilePlace(1, 3);
    createGroupFolder(1);
    createGroupFolder(2);
    RecordPtr tree = richTree();
    GAME_ID_INFO info;
    info.gameNumber = 3;
    info.gameName = u"original";
    info.blackName = u"Kuro";
    info.whiteName = u"Shiro";
    ASSERT_GT(writeGameFile(*tree, from, &info), 0u);

    GAME_ID_INFO target;
    target.gameNumber = 8;
    // The player names stay unset here, so the copy has to take them from the source file, while
    // the number and the game name come from this entry.
    target.gameName = u"copy";
    ASSERT_TRUE(copyGameRecordFile(from.folder, 3, groupFolderPath(2), target));
    RecordPtr back = newMainRecord();
    GAME_ID_INFO copied;
    ASSERT_EQ(readGameFile(*back, gameFilePlace(2, 8), &copied), 1);
    EXPECT_EQ(copied.gameName, u"copy");
    EXPECT_EQ(copied.blackName, u"Kuro");
    EXPECT_EQ(copied.whiteName, u"Shiro");
    // Null identities leave the names out of both encodings, so this compares the trees alone,
    // byte for byte.
    EXPECT_EQ(encodeGameFile(*back, nullptr, GameEntryForm::Full), encodeGameFile(*tree, nullptr, GameEntryForm::Full));
    // Group 1 has no game 4, and a missing source makes the copy fail.
    EXPECT_FALSE(copyGameRecordFile(from.folder, 4, groupFolderPath(2), target));
}

/*
 * Damages store files on disk and checks that the save following the read first puts the damaged
 * bytes aside under damagedCopyPath, while a whole file gets no copy. One table describes the
 * group list, a game list, a member list and the settings, and the parameterised tests run the
 * same steps on its rows: write whole, damage, load, save, compare bytes. The last two tests cover
 * a copy that cannot be made and the settings file with its backup.
 */
#include "store/damaged_copy.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/safe_file.h"
#include "store/settings.h"
#include "platform/utf.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> cutShort(std::vector<uint8_t> bytes)
{
    // Needs at least three bytes, because the size is unsigned and a smaller one would wrap round
    // to a huge value.
    bytes.resize(bytes.size() - 3);
    return bytes;
}

std::vector<uint8_t> otherVersion(std::vector<uint8_t> bytes)
{
    // The length stays as it was, so this damage can be noticed only from the content, unlike a
    // cut file.
    bytes[4] = 2;
    return bytes;
}

// One file of the store: how to write it whole, and the load and save that the
// program does around a change.
struct StoreFile {
    // Also becomes the suffix of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // A function and not a string, because the table is built before any fixture has set up a data
    // folder.
    std::function<std::u16string()> path;
    std::function<void()> saveWhole;
    std::function<void()> loadAndSave;
    std::function<void()> load;  // the read alone (list files)
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const StoreFile& file, std::ostream* os)
{
    *os << file.name;
}

// A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well.
void saveGroups()
{
    GROUP_TABLE groups;
    createDefaultGroups(groups);
    ASSERT_GT(saveGroupList(groups), 0);
}

// Opens the list before adding to it, so the same function writes the first file and also serves
// as the load and save around a change. The added game gives saveChangedGameLists something to
// write.
void saveGames()
{
    GROUP_TABLE groups;
    createDefaultGroups(groups);
    GAME_LIST list;
    openGameList(list, groups, 1);
    GAME_ID_INFO entry;
    entry.gameName = u"対局";
    ASSERT_GT(addGame(list, groups, entry), 0);
    ASSERT_TRUE(saveChangedGameLists(list));
}

// Runs several times within one test, so addMember has to return a number above zero even when
// Kuro was loaded from the file.
void saveMembers()
{
    MEMBER_TABLE members;
    loadMemberLists(members);
    ASSERT_GT(addMember(members, MEMBER_INFO{.name = u"Kuro"}), 0);
    ASSERT_GT(saveMemberLists(members), 0);
}

void saveGroupsAfterLoad()
{
    GROUP_TABLE groups;
    // The table is refilled with the defaults right afterwards; the load stays because the save is
    // expected to act on the damage that this read met.
    loadGroupList(groups);
    createDefaultGroups(groups);
    ASSERT_GT(saveGroupList(groups), 0);
}

void saveSettingsAfterLoad()
{
    SETTINGS_INFO s;
    loadSettings(s);
    ASSERT_TRUE(saveSettings(s));
}

// The settings row leaves load empty. Calling an empty std::function throws, so that row must stay
// out of ListFileCutTest, whose range ends after the third row.
const StoreFile kFiles[] = {
    {"GroupList", [] { return dataFolderPath() + u"GroupIdList.dat"; }, saveGroups, saveGroupsAfterLoad,
     [] {
         GROUP_TABLE groups;
         loadGroupList(groups);
     }},
    {"GameList", [] { return gameListFilePath(groupFolderPath(1), 0); }, [] { saveGroups(); saveGames(); },
     saveGames,
     [] {
         GAME_SLOTS slots;
         loadGameListFile(groupFolderPath(1), 1, 0, slots);
     }},
    {"MemberList", [] { return memberFilePath(0); }, saveMembers, saveMembers,
     [] {
         MEMBER_TABLE members;
         loadMemberLists(members);
     }},
    {"Settings", [] { return dataFolderPath() + u"Settings.dat"; }, [] { ASSERT_TRUE(saveSettings({})); },
     saveSettingsAfterLoad},
};

class DamagedCopyTest : public StoreTest, public ::testing::WithParamInterface<StoreFile> {};

TEST_P(DamagedCopyTest, TheSaveAfterADamagedReadKeepsTheOriginalBytesAndAWholeFileNone)
{
    const StoreFile& file = GetParam();
    const std::u16string path = file.path();
    const std::u16string copy = damagedCopyPath(path);
    ASSERT_NO_FATAL_FAILURE(file.saveWhole());
    const std::vector<uint8_t> whole = readAll(path);
    // Makes sure that cutting three bytes and changing byte 4 both stay inside the file.
    ASSERT_GT(whole.size(), 16u);

    ASSERT_NO_FATAL_FAILURE(file.loadAndSave());
    EXPECT_FALSE(fileExists(copy));

    // A newer damage replaces the older copy.
    for (const auto& damaged : {cutShort(whole), otherVersion(whole)}) {
        // Both damaged forms come from the bytes read at the start, so the second round does not
        // depend on what the first round's save wrote.
        writeAll(path, damaged);
        ASSERT_NO_FATAL_FAILURE(file.loadAndSave());
        EXPECT_EQ(readAll(copy), damaged);
        // Shows that the save went through after the copy was made, and did not stop at the copy.
        EXPECT_NE(readAll(path), damaged);
    }

    // Once saved, the file reads whole again and a further save copies nothing.
    fs::remove(fs::path(copy));
    // The damaged rounds may have left messages, and the check below needs to see only those of
    // this load.
    host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(file.loadAndSave());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(fileExists(copy));
}

// A class of its own gives these tests a separate instantiation, so they can run on fewer rows
// than DamagedCopyTest.
class ListFileCutTest : public DamagedCopyTest {};

// A list file cut short anywhere gives the damaged-list message, never a half-read list.
TEST_P(ListFileCutTest, AListFileCutShortAnywhereIsDamaged)
{
    const StoreFile& file = GetParam();
    ASSERT_NO_FATAL_FAILURE(file.saveWhole());
    const std::u16string path = file.path();
    const std::vector<uint8_t> whole = readAll(path);
    // Starts with an empty file and ends one byte short of the whole, the longest cut that is
    // still damage.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        writeAll(path, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        host.messages.clear();
        file.load();
        // An ASSERT, because the next line reads the first message and must not run on an empty
        // list.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].text.starts_with(u"エラーが発生しました。保存されたデータが異常です。"))
            << utf16ToUtf8(host.messages[0].text);
    }
}

INSTANTIATE_TEST_SUITE_P(Store, DamagedCopyTest, ::testing::ValuesIn(kFiles),
                         [](const auto& p) { return std::string(p.param.name); });
// The three list files lead the table; the settings file has no list frame.
INSTANTIATE_TEST_SUITE_P(Store, ListFileCutTest, ::testing::ValuesIn(kFiles, kFiles + 3),
                         [](const auto& p) { return std::string(p.param.name); });

class DamagedCopyFailureTest : public StoreTest {};

TEST_F(DamagedCopyFailureTest, WithoutTheCopyTheSaveFailsAndTheDamagedFileStays)
{
    ASSERT_NO_FATAL_FAILURE(saveGroups());
    const std::u16string path = dataFolderPath() + u"GroupIdList.dat";
    const std::vector<uint8_t> damaged = cutShort(readAll(path));
    writeAll(path, damaged);
    // A folder where the copy belongs: nothing can replace it.
    const fs::path blocker(damagedCopyPath(path));
    // The inner folder keeps the blocker from being empty, so neither a rename over it nor a plain
    // remove can clear the way.
    fs::create_directories(blocker / "inside");

    GROUP_TABLE groups;
    loadGroupList(groups);
    createDefaultGroups(groups);
    // Zero is the failure result here; a successful save returns a number above zero.
    EXPECT_EQ(saveGroupList(groups), 0);
    EXPECT_EQ(readAll(path), damaged);
    EXPECT_FALSE(fileExists(temporaryPathFor(path)));
    EXPECT_FALSE(fileExists(temporaryPathFor(damagedCopyPath(path))));

    // The next save tries again.
    fs::remove_all(blocker);
    // Saves the same table without loading again, so the damage noted by the first read must
    // outlast the failed save.
    EXPECT_GT(saveGroupList(groups), 0);
    EXPECT_EQ(readAll(damagedCopyPath(path)), damaged);
}

TEST_F(DamagedCopyFailureTest, ADamagedSettingsFileLeavesTheGoodBackupAlone)
{
    SETTINGS_INFO first;
    first.replaySpeed = 20;
    SETTINGS_INFO second;
    second.replaySpeed = 30;
    ASSERT_TRUE(saveSettings(first));
    // The second save turns the first one's bytes into the backup: the backup then holds speed 20
    // and the settings file 30.
    ASSERT_TRUE(saveSettings(second));
    const std::u16string path = dataFolderPath() + u"Settings.dat";
    const std::u16string backup = dataFolderPath() + u"Settings_$.dat";
    const std::vector<uint8_t> damaged = cutShort(readAll(path));
    writeAll(path, damaged);

    ASSERT_NO_FATAL_FAILURE(saveSettingsAfterLoad());
    // The damaged file goes to its own copy and not into the backup, which still holds the first
    // settings.
    EXPECT_EQ(readAll(backup), settingsFileBytes(first));
    EXPECT_EQ(readAll(damagedCopyPath(path)), damaged);

    // Read from a damaged backup, the settings file's save keeps the backup's bytes.
    fs::remove(fs::path(path));
    // With the settings file gone, the load has only the backup to read.
    writeAll(backup, damaged);
    ASSERT_NO_FATAL_FAILURE(saveSettingsAfterLoad());
    EXPECT_EQ(readAll(damagedCopyPath(backup)), damaged);
    // The bytes now live under the copy's name, derived from the backup's path, and no backup
    // remains.
    EXPECT_FALSE(fileExists(backup));
}

}  // namespace

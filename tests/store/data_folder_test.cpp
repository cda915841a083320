/*
 * Checks how store paths are composed and how the data folder and its group folders are created,
 * emptied, removed and shown. The first two tests depend on a fixture that has not yet created the
 * data folder: one sees the first use create it, the other sees that composing a path does not.
 * The tests of emptying and removing put real files, folders and a link on disk and look at what
 * is left.
 */
#include "store/data_folder.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

class DataFolderTest : public StoreTest {};

}  // namespace

TEST_F(DataFolderTest, FirstUseCreatesBothFoldersAndThePathEndsInASeparator)
{
    ASSERT_FALSE(std::filesystem::exists(dataDir()));
    const std::u16string folder = dataFolderPath();
    EXPECT_TRUE(std::filesystem::is_directory(dataDir()));
    EXPECT_EQ(folder.back(), kPathSeparator);
    // Joining an empty name adds a separator to the end, so the comparison covers the separator
    // too.
    EXPECT_EQ(std::filesystem::path(folder), dataDir() / "");
}

TEST_F(DataFolderTest, StorePathsFollowThePatternIndexAndGroupRule)
{
    struct Case {
        std::u16string pattern;
        int index;
        int group;
        std::filesystem::path expected;
    };
    // An index or group of -1 means that the path has none. Otherwise the index fills the number
    // in the pattern and the group becomes a folder with at least three digits: 4 gives Group004,
    // 105 gives Group105.
    const Case cases[] = {
        {u"GameIdList%05d.dat", 2, 4, dataDir() / "Group004" / "GameIdList00002.dat"},
        {u"Game%05d.dat", 23, 7, dataDir() / "Group007" / "Game00023.dat"},
        {u"Settings.dat", -1, -1, dataDir() / "Settings.dat"},
        {u"MemberIdList%03d.dat", 12, -1, dataDir() / "MemberIdList012.dat"},
        {u"GroupIdList.dat", -1, 105, dataDir() / "Group105" / "GroupIdList.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::path(storePath(c.pattern, c.index, c.group)), c.expected) << c.expected;
    EXPECT_FALSE(std::filesystem::exists(dataDir()));  // never touches the disk
}

TEST_F(DataFolderTest, GroupFoldersAreCreatedAndRemovedOnlyWhenEmpty)
{
    EXPECT_EQ(std::filesystem::path(createGroupFolder(7)), dataDir() / "Group007");
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() / "Group007"));
    // One file inside is enough to make the removal refuse.
    writeAll(storePath(u"Game%05d.dat", 1, 7), {1});
    EXPECT_FALSE(removeGroupFolder(7));
    std::filesystem::remove(dataDir() / "Group007" / "Game00001.dat");
    EXPECT_TRUE(removeGroupFolder(7));
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "Group007"));
}

TEST_F(DataFolderTest, EmptyingSparesDotFoldersAndNeverFollowsLinks)
{
    const std::filesystem::path group = std::filesystem::path(createGroupFolder(3));
    const std::filesystem::path outside = dataDir().parent_path() / "outside";
    writeAll((outside / "precious.sgf").u16string(), {1});
    writeAll((group / "a.dat").u16string(), {1});
    writeAll((group / "SGF" / "deep" / "b.sgf").u16string(), {1});
    writeAll((group / ".sync" / "state").u16string(), {1});
    std::filesystem::create_directory_symlink(outside, group / "link");

    emptyFolder(group.u16string());
    EXPECT_TRUE(std::filesystem::is_directory(group));
    EXPECT_FALSE(std::filesystem::exists(group / "a.dat"));
    EXPECT_FALSE(std::filesystem::exists(group / "SGF"));
    // symlink_status looks at the link itself; exists on the plain path would follow it and report
    // on the target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(group / "link")));
    EXPECT_TRUE(std::filesystem::exists(group / ".sync" / "state"));
    // Deleting through the link would have taken this file.
    EXPECT_TRUE(std::filesystem::exists(outside / "precious.sgf"));
}

TEST_F(DataFolderTest, OpeningShowsTheGroupFolderOrTheDataFolder)
{
    openDataFolder(5);
    openDataFolder(-1);
    ASSERT_EQ(host.opened.size(), 2u);
    // Requests are recorded in call order, so the group's folder comes first.
    EXPECT_EQ(std::filesystem::path(host.opened[0]), dataDir() / "Group005");
    EXPECT_EQ(std::filesystem::path(host.opened[1]), dataDir() / "");
}

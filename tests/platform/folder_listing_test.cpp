// The host backend's folder listing, which morivo-cli and the native tests scan
// external record folders with.
#include "platform/host/host_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and host platform. folder_ has to stay declared before
// dir_, because members are initialised in declaration order and dir_ is taken from folder_.
class FolderListingTest : public ::testing::Test {
protected:
    FolderListingTest() : folder_("morivo_listing"), dir_(folder_.path()) {}

    // Gathers write times by file name and passes the way the listing ended out through end. The
    // callback returns true to ask for the next file.
    std::map<std::u16string, DATE_TIME> list(FolderListing& end)
    {
        std::map<std::u16string, DATE_TIME> files;
        end = host.listFolderFiles(dir_.u16string(), [&](const FOLDER_FILE& f) {
            files[f.name] = f.lastWriteUtc;
            return true;
        });
        return files;
    }

    TempFolder folder_;
    fs::path dir_;
    ScopedHostPlatform host;
};

}  // namespace

TEST_F(FolderListingTest, RegularFilesWithTheirUtcTimes)
{
    std::ofstream(dir_ / "棋譜.sgf") << "(;)";
    // The pair is access time and modification time. 1700000000 seconds is 2023-11-14 22:13:20
    // UTC, so a conversion to local time would show up below.
    const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir_ / "棋譜.sgf").c_str(), times, 0), 0);
    fs::create_directory(dir_ / "folder.sgf");
    // The directory and the dangling link both end in .sgf but are not regular files; leaving them
    // out still counts as a complete listing.
    fs::create_symlink(dir_ / "nowhere", dir_ / "dangling.sgf");

    FolderListing end{};
    const auto files = list(end);
    EXPECT_EQ(end, FolderListing::Complete);
    ASSERT_EQ(files.size(), 1u);
    const DATE_TIME& t = files.at(u"棋譜.sgf");
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
              std::vector<int>({2023, 11, 14, 22, 13, 20}));
    EXPECT_EQ(host.fileWriteTimeUtc((dir_ / "棋譜.sgf").u16string())->minute, 13);
    EXPECT_FALSE(host.fileWriteTimeUtc((dir_ / "folder.sgf").u16string()));
    EXPECT_FALSE(host.fileWriteTimeUtc((dir_ / "missing.sgf").u16string()));
}

TEST_F(FolderListingTest, ListingThatMissesAFileSaysSo)
{
    std::ofstream(dir_ / "a.sgf") << "(;)";
    std::ofstream(dir_ / "b\xff.sgf") << "(;)";  // no UTF-16 name to open it by
    FolderListing end{};
    EXPECT_EQ(list(end).size(), 1u);
    EXPECT_EQ(end, FolderListing::Interrupted);

    // A callback that returns false ends the listing as Stopped, which callers can tell apart from
    // Interrupted, where a file was missed.
    end = host.listFolderFiles(dir_.u16string(), [](const FOLDER_FILE&) { return false; });
    EXPECT_EQ(end, FolderListing::Stopped);
    EXPECT_EQ(host.listFolderFiles((dir_ / "missing").u16string(), [](const FOLDER_FILE&) { return true; }),
              FolderListing::Unreadable);
}

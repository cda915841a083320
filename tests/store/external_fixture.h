// A data folder and a folder of SGF files for the external-record tests, with a
// fingerprint of the folder to prove that synchronising left every file alone.
#pragma once

#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/external_sync.h"
#include "store/file_io.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Tests check the minute and second that follow from this value, such as 22:13:20 and 22:14:20 a
// minute later, so changing it breaks them.
constexpr long long kBaseTime = 1700000000;  // 2023-11-14 22:13:20 UTC

// The host backend, with a listing that fails after a number of files.
class ExternalHost : public ScopedHostPlatform {
public:
    // Negative lets the whole listing through. With 2, the first two files are handed on and the
    // listing stops when a third is offered, so a folder of exactly two files still ends normally.
    int interruptAfter = -1;

    FolderListing listFolderFiles(std::u16string_view folder, const FolderFileSink& take) override
    {
        if (interruptAfter < 0) return HostPlatform::listFolderFiles(folder, take);
        int offered = 0;
        bool cut = false;
        const FolderListing end = HostPlatform::listFolderFiles(folder, [&](const FOLDER_FILE& file) {
            if (offered++ == interruptAfter) {
                cut = true;
                return false;
            }
            return take(file);
        });
        // The base listing only knows that its sink stopped it, so its own result is replaced when
        // the stop was the simulated one.
        return cut ? FolderListing::Interrupted : end;
    }
};

// Each file by name: its bytes and its modification time.
using Fingerprint = std::map<std::string, std::pair<std::string, long long>>;

// The record has three moves, a number that tests count on. The names go in unescaped, so they
// must not contain a closing bracket or a backslash.
inline std::string sgfGame(const std::string& name, const std::string& black = "Kuro")
{
    return "(;GM[1]FF[4]SZ[19]KM[6.5]GN[" + name + "]PB[" + black + "]PW[Shiro];B[pd];W[dp];B[pp])";
}

class ExternalFolderTest : public ::testing::Test {
protected:
    // The test name is part of the folder name, which keeps tests apart. The data root has to be
    // set before the first store call, and the group must exist before its game list can be
    // opened.
    ExternalFolderTest()
        : folder_("morivo_external_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          root_(folder_.path())
    {
        std::filesystem::create_directories(root_ / "棋譜");
        host.dataRoot = root_.u16string();
        // Called for its effect, since the first use creates the data folder.
        dataFolderPath();
        createDefaultGroups(groups);
        externalGroup = addGroup(groups, GROUP_INFO{.name = u"外部", .flags = kGroupViewing | kGroupExternal,
                                                    .externalFolder = folder().u16string()});
        saveGroupList(groups);
        openGameList(games, groups, externalGroup);
        // No game counts as open until a test picks one.
        games.currentGame = -1;
    }

    std::filesystem::path root() const { return root_; }
    std::filesystem::path folder() const { return root_ / "棋譜"; }

    void put(const std::string& name, const std::string& bytes, long long time = kBaseTime,
             const std::filesystem::path& where = {}) const
    {
        const std::filesystem::path path = (where.empty() ? folder() : where) / name;
        // The stream is a temporary that closes at the end of this statement. The time is set only
        // afterwards, because a later write would replace it with the current time.
        std::ofstream(path, std::ios::binary) << bytes;
        setTime(path, time);
    }
    // Returns void because ASSERT_EQ can only be used in a function that does. Access and
    // modification time both get whole seconds.
    static void setTime(const std::filesystem::path& path, long long time)
    {
        const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    }
    void touch(const std::string& name, long long time) const { setTime(folder() / name, time); }

    // Looks at one level only: a subfolder counts with its name and time but with empty bytes, and
    // times are compared in whole seconds.
    static Fingerprint fingerprint(const std::filesystem::path& where)
    {
        Fingerprint print;
        for (const auto& entry : std::filesystem::directory_iterator(where)) {
            struct stat info {};
            stat(entry.path().c_str(), &info);
            std::ostringstream bytes;
            if (entry.is_regular_file()) bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            print[entry.path().filename().string()] = {bytes.str(), static_cast<long long>(info.st_mtim.tv_sec)};
        }
        return print;
    }

    // Built from the fixture's members at each call, so hooks that a test sets beforehand take
    // part.
    EXTERNAL_SYNC_CONTEXT context() { return {groups, games, members, state, hooks}; }
    // One immediate synchronisation; the group's folder must come out of it as it went in.
    EXTERNAL_SYNC_RESULT syncNow(int group = -1)
    {
        group = group < 0 ? externalGroup : group;
        const GROUP_INFO* entry = findGroup(groups, group);
        // A group without a folder gives an empty path, which is no directory. The comparison is
        // then skipped, as it is when the folder is gone or a file stands in its place.
        const std::filesystem::path where(entry && entry->externalFolder ? *entry->externalFolder : u"");
        const bool present = std::filesystem::is_directory(where);
        const Fingerprint before = present ? fingerprint(where) : Fingerprint{};
        EXTERNAL_SYNC_CONTEXT c = context();
        EXTERNAL_SYNC_RESULT result = syncExternalGroupNow(c, group);
        if (present) {
            EXPECT_EQ(fingerprint(where), before) << "the folder changed";
        }
        return result;
    }

    // File name -> game name of the group's external games, as its list files hold them.
    std::map<std::string, std::string> storedGames(int group = -1)
    {
        // Opened afresh, so the result shows what was saved and not what the games member holds in
        // memory.
        GAME_LIST fresh;
        openGameList(fresh, groups, group < 0 ? externalGroup : group);
        std::map<std::string, std::string> out;
        // Starts at 1 because game 0 is the scratch game. A group's own games have no file name
        // and share the empty key, so at most one of them shows in the map.
        for (int n = 1; n < fresh.gameCount; ++n)
            if (const GAME_ID_INFO* game = getGameInfo(fresh, n, false))
                out[utf16ToUtf8(game->mailSubject)] = utf16ToUtf8(game->gameName);
        return out;
    }

    // Declared first, so the host is in place before the tables are built and is destroyed after
    // them.
    ExternalHost host;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    // Kept for the whole test, so one synchronisation sees what earlier ones left.
    EXTERNAL_SYNC_STATE state;
    EXTERNAL_SYNC_HOOKS hooks;
    int externalGroup = -1;

private:
    // Must stay above root_, which is initialised from it; members are built in the order of
    // declaration.
    TempFolder folder_;
    std::filesystem::path root_;
};

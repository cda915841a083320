// Settings and list files from a hostile data folder: any bytes must give a
// message or a result, never a crash or a read outside the file.
#include "platform/host/host_platform.h"
#include "store/data_folder.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Sets everything up on the first call and hands back the same host later. The process id in the
// folder name keeps fuzzers running side by side from overwriting each other's files.
HostPlatform& fuzzHost()
{
    static HostPlatform host;
    static const bool installed = [] {
        const auto root = std::filesystem::temp_directory_path() / ("morivo_store_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(root);
        host.dataRoot = root.u16string();
        setPlatform(&host);
        return true;
    }();
    (void)installed;
    return host;
}

// Truncating drops the tail of a longer earlier input, and the stream closes on return, so the
// loaders called afterwards see the bytes complete.
void put(const std::u16string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HostPlatform& host = fuzzHost();
    host.messages.clear();
    SETTINGS_INFO settings;
    readSettingsBytes({data, size}, settings);

    const std::u16string folder = dataFolderPath();
    // The same bytes stand in for three files, so one input reaches the group, member and game
    // list loaders. The groups are loaded before the game list because opening that list takes
    // them.
    put(folder + u"GroupIdList.dat", data, size);
    put(memberFilePath(0), data, size);
    put(gameListFilePath(createGroupFolder(0), 0), data, size);
    GROUP_TABLE groups;
    loadGroupList(groups);
    MEMBER_TABLE members;
    loadMemberLists(members);
    GAME_LIST list;
    openGameList(list, groups, 0);
    for (int n = 0; n < list.gameCount; ++n)
        getGameInfo(list, n, false);
    return 0;
}

/*
 * Gives commands an opened data store and turns group kinds and number texts into checked values.
 * openCliStore fills the caller's CLI_STORE step by step: the data root comes first because the
 * loads after it read from there, then settings, groups, the chosen group's games and the members.
 * modeOfGroup works on the group table loaded there, and readCliNumber needs no store at all.
 */
#include "cli/cli_store.h"

#include "board/working_mode.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

bool openCliStore(const std::string& dataRoot, int group, CLI_STORE& store)
{
    auto* host = dynamic_cast<HostPlatform*>(&platform());
    if (!host) return false;
    host->dataRoot = utf8ToUtf16(dataRoot);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(host->dataRoot), ec);
    dataFolderPath();
    if (!loadSettings(store.settings)) applyStartupDefaults(store.settings, host->isJapaneseInterface());
    fixZeroSettings(store.settings);
    loadGroupList(store.groups);
    if (createDefaultGroups(store.groups) > 0) saveGroupList(store.groups);
    if (group < 0) {
        // The low 16 bits of lastPlace are the group number. If that group is gone, group 0 is
        // tried, while a group named by the caller gets no such fallback.
        group = store.settings.lastPlace & 0xFFFF;
        if (!findGroup(store.groups, group)) group = 0;
    }
    if (!findGroup(store.groups, group)) {
        std::fprintf(stderr, "morivo-cli: no group %d\n", group);
        return false;
    }
    openGameList(store.games, store.groups, group);
    store.games.currentGame = -1;
    loadMemberLists(store.members);
    return true;
}

int modeOfGroup(const GROUP_TABLE& groups, int group)
{
    if (group < 0 || group >= kGroupSlots || !groups.slots[static_cast<size_t>(group)]) return kModePlay;
    // The first matching flag wins, so a group with both the mail go and the problems flag counts
    // as mail go.
    const int flags = groups.slots[static_cast<size_t>(group)]->flags;
    if (flags & kGroupMailGo) return kModeMailGo;
    if (flags & kGroupFinishedMailGo) return kModeMailGoFinished;
    if (flags & kGroupPlay) return kModePlay;
    if (flags & kGroupFinishedPlay) return kModePlayFinished;
    if (flags & kGroupProblems) return kModeProblems;
    if (flags & kGroupViewing) return kModeViewing;
    return kModePlay;
}

bool readCliNumber(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // "12x" leaves end on the x and is refused. Empty text needs its own test, because there end
    // already stands on the terminator. On failure value keeps its old content.
    if (text.empty() || *end != 0 || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// morivo-cli external: the scan of an external record folder (scan) and one
// synchronisation of an external-record group with its folder (sync).
#include "cli/command.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/external_folder_setting.h"
#include "store/external_sync.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Exit status for a scan that ended early, kept apart from failure (1) and wrong usage (2) so that
// a script can tell a partial result.
constexpr int kCutShort = 3;

// Accepts 0 up to but not including kExternalViewGroup. Trailing characters and empty text are
// refused, and value is then unchanged.
bool readGroupNumber(const std::string& text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < 0 || v >= kExternalViewGroup) return false;
    value = static_cast<int>(v);
    return true;
}

// The exit status for how the scan ended, with its reason on standard error.
int reportScanEnd(ExternalScanEnd end, const std::string& folder)
{
    const char* why = nullptr;
    switch (end) {
    case ExternalScanEnd::Complete: return 0;
    case ExternalScanEnd::NoFolder:
    case ExternalScanEnd::Unreadable:
        std::fprintf(stderr, "morivo-cli: cannot read the folder %s\n", folder.c_str());
        return 1;
    // From here on the scan did read part of the folder, so the end is reported as cut short and
    // not as a failure.
    case ExternalScanEnd::Interrupted: why = "an error part-way through the folder"; break;
    case ExternalScanEnd::FileLimit: why = "more than 1999 SGF files"; break;
    case ExternalScanEnd::PoolFull: why = "the file names fill the name pool"; break;
    }
    std::fprintf(stderr, "morivo-cli: the scan of %s stopped early (%s); no game was removed\n", folder.c_str(), why);
    return kCutShort;
}

// Prints the fields as they are stored, with no zone mark, as in 2024-03-05 07:08:09.
std::string timeText(const PACKED_TIME& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

int runScan(const CliArgs& args)
{
    if (args.size() != 1) return printUsage();
    // The items are printed before the end is judged, so a scan that stopped early still lists
    // what it found.
    const EXTERNAL_LISTING listing = scanExternalFolder(utf8ToUtf16(args[0]));
    for (const EXTERNAL_ITEM& item : listing.items)
        std::printf("%s\t%s\n", timeText(item.time).c_str(), utf16ToUtf8(item.name).c_str());
    return reportScanEnd(listing.end, args[0]);
}

// The first column of the sync output.
const char* changeWord(ExternalChange kind)
{
    switch (kind) {
    case ExternalChange::Added: return "added";
    case ExternalChange::Changed: return "changed";
    case ExternalChange::Removed: return "removed";
    }
    return "";
}

// group starts at -1 so that a missing --group can be told from group 0. Without folder the group
// keeps the one it already has.
struct SyncArgs {
    std::string dataRoot;
    int group = -1;
    std::optional<std::string> folder;
};

// Reads the arguments as name and value pairs. With five arguments the loop handles two pairs and
// never looks at the fifth; the test for an even count then refuses the line. An empty folder name
// is refused too.
bool parseSync(const CliArgs& args, SyncArgs& out)
{
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--data") out.dataRoot = args[i + 1];
        else if (args[i] == "--group") {
            if (!readGroupNumber(args[i + 1], out.group)) return false;
        } else if (args[i] == "--folder") out.folder = args[i + 1];
        else return false;
    }
    return args.size() % 2 == 0 && !out.dataRoot.empty() && out.group >= 0 && (!out.folder || !out.folder->empty());
}

// The folder as the group dialog stores it: a whole path.
std::u16string wholePath(const std::string& folder)
{
    // With the error code a failure does not throw, and the name is used as typed. In /home/u,
    // "a/../sgf" becomes /home/u/sgf; the ".." is removed in the text alone, without following
    // links on the disk.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(folder), ec);
    return ec ? utf8ToUtf16(folder) : utf8ToUtf16(path.lexically_normal().string());
}

// Runs one synchronisation outside the program: open the store, set the folder if one is given,
// check the group, synchronise, then report.
int runSync(const CliArgs& args)
{
    SyncArgs a;
    if (!parseSync(args, a)) return printUsage();
    auto* host = dynamic_cast<HostPlatform*>(&platform());
    if (!host) return 1;
    host->dataRoot = utf8ToUtf16(a.dataRoot);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(host->dataRoot), ec);
    dataFolderPath();

    GROUP_TABLE groups;
    loadGroupList(groups);
    // A new data folder gets its default groups here and they are saved at once, so the group
    // number can be checked against them.
    if (createDefaultGroups(groups) > 0) saveGroupList(groups);
    if (!findGroup(groups, a.group)) {
        std::fprintf(stderr, "morivo-cli: no group %d\n", a.group);
        return 1;
    }
    MEMBER_TABLE members;
    loadMemberLists(members);
    GAME_LIST games;
    openGameList(games, groups, a.group);
    games.currentGame = -1;
    EXTERNAL_SYNC_STATE state;
    EXTERNAL_SYNC_CONTEXT context{groups, games, members, state, {}};

    if (a.folder) {
        std::u16string message;
        applyExternalFolderSetting(context, a.group, {true, wholePath(*a.folder)}, message);
        // The new folder is stored before the scan, so it remains set even if the synchronisation
        // then ends early.
        if (!saveGroupList(groups)) {
            std::fprintf(stderr, "morivo-cli: cannot write the group list\n");
            return 1;
        }
    }
    // Tested after the setting is applied, so it judges the group as --folder has left it.
    if (!isExternalGroup(groups, a.group)) {
        std::fprintf(stderr, "morivo-cli: group %d is not an external record group\n", a.group);
        return 1;
    }
    // This copy serves only the messages of reportScanEnd; a group without a stored folder gives
    // an empty text here.
    const std::string folder = utf16ToUtf8(findGroup(groups, a.group)->externalFolder.value_or(u""));
    const EXTERNAL_SYNC_RESULT result = syncExternalGroupNow(context, a.group);
    // Changes go to standard output as tab-separated lines, unread files to standard error, so a
    // script can read the changes alone.
    for (const EXTERNAL_CHANGE& change : result.changes)
        std::printf("%s\t%d\t%s\t%s\n", changeWord(change.kind), change.gameNumber,
                    utf16ToUtf8(change.gameName).c_str(), utf16ToUtf8(change.fileName).c_str());
    for (const std::u16string& file : result.unreadFiles)
        std::fprintf(stderr, "morivo-cli: not a game record: %s\n", utf16ToUtf8(file).c_str());
    // The status follows the end of the scan only. Files that are no game record are reported but
    // do not make the command fail.
    return reportScanEnd(result.scanEnd, folder);
}

// Takes the subcommand off the front and hands on the rest, so runScan and runSync count only
// their own arguments.
int runExternal(const CliArgs& args)
{
    if (args.empty()) return printUsage();
    const CliArgs rest(args.begin() + 1, args.end());
    if (args[0] == "scan") return runScan(rest);
    if (args[0] == "sync") return runSync(rest);
    return printUsage();
}

const CliCommand command("external",
                         "external scan FOLDER\n"
                         "  morivo-cli external sync --data DIR --group G [--folder FOLDER]",
                         runExternal);

}  // namespace

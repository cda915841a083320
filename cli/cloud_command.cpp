// morivo-cli cloud: a game's next-move file in a shared cloud folder, from outside
// the program: link a game to a file, send its move, poll as the timer does, and
// list the registry.
#include "cli/command.h"
#include "mailgo/cloud_cleanup.h"
#include "mailgo/cloud_poll.h"
#include "mailgo/cloud_send.h"
#include "mailgo/cloud_store.h"
#include "mailgo/mail_send.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The defaults stand for "not given": -1 is outside the ranges accepted for group and game, and
// study 0 means the next move rather than a branch, since --study starts at 1.
struct CloudArgs {
    std::string data;
    int group = -1;
    int game = -1;
    int study = 0;
    std::string path;
};

// The whole text has to be a decimal number within [low, high]; trailing characters or empty text
// fail, and value is then left unchanged. A number too large for long is clamped by strtol and so
// falls to the range test.
bool readNumber(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// Reads the options; allowed lists the ones the command takes ("g" group, "n" game,
// "s" study, "p" a path argument).
bool parseCloudArgs(const CliArgs& args, const std::string& allowed, CloudArgs& out)
{
    // An option whose letter is not in allowed matches no branch below and ends in the final else,
    // so "cloud poll --game 3" is a usage error instead of being ignored.
    auto takes = [&](char c) { return allowed.find(c) != std::string::npos; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option standing last has no value: hasValue is false, the text starts with "--", and
        // it falls through to the refusal. A repeated option simply overwrites the earlier value.
        if (a == "--data" && hasValue) out.data = args[++i];
        else if (a == "--group" && hasValue && takes('g')) {
            if (!readNumber(args[++i], 0, kGroupSlots - 1, out.group)) return false;
        } else if (a == "--game" && hasValue && takes('n')) {
            if (!readNumber(args[++i], 1, kMaxGameNumbers - 1, out.game)) return false;
        } else if (a == "--study" && hasValue && takes('s')) {
            if (!readNumber(args[++i], 1, 255, out.study)) return false;
        } else if (a.rfind("--", 0) != 0 && takes('p') && out.path.empty()) {
            // Only one path is taken. A second plain argument finds path filled and is refused.
            out.path = a;
        } else {
            return false;
        }
    }
    // --data is required by every command, and group, game and path just where allowed lists them.
    // --study stays optional, so it is not tested here.
    return !out.data.empty() && (!takes('g') || out.group >= 0) && (!takes('n') || out.game >= 1) &&
           (!takes('p') || !out.path.empty());
}

// Games made from the command line have no player of the kind self. The user is
// then the side of the last move he sent, or before his first send the side that
// made the last stored move when the game was first looked at.
class CliCloudDesk : public CMailGoDesk {
public:
    using CMailGoDesk::CMailGoDesk;
    // There is no dialog on the command line, so a new game is accepted without asking.
    bool confirmNewGame(MAIL_NEW_GAME&) override { return true; }
    // Settles the side from the strongest evidence down: a player of kind self, the last sent
    // move, the side remembered in sides_, and last the stored record. The third step matters
    // because the record grows when an answer is taken, and working the side out again would then
    // turn it round.
    bool userPlaysBlackIn(const GAME_ID_INFO& game) override
    {
        const MEMBER_INFO* black = findMember(members, game.blackMember);
        const MEMBER_INFO* white = findMember(members, game.whiteMember);
        if ((black && black->memberKind == kMemberSelf) || (white && white->memberKind == kMemberSelf))
            return CMailGoDesk::userPlaysBlackIn(game);
        // Odd move numbers count as Black's: a last sent move 7 makes the user Black, 8 makes him
        // White.
        if (game.lastSentMove > 0) return game.lastSentMove % 2 == 1;
        const auto known = sides_.find(game.gameNumber);
        if (known != sides_.end()) return known->second;
        // A separate board is used for the look into the file, so the game open on the desk is not
        // disturbed.
        CIgoBoardBase stored;
        stored.createMainRecord();
        const bool read = readGameFile(*stored.mainRecord, {games.folder, game.gameNumber}, nullptr) == 1;
        // A record ending at move 5 gives Black. A file that cannot be read, or a record with no
        // moves, gives White, and that answer is remembered as well.
        const bool userBlack = read && stored.mainRecord->getLastNumber() % 2 == 1;
        sides_[game.gameNumber] = userBlack;
        return userBlack;
    }

private:
    // Keyed by game number alone, which is enough only because a desk works on the one group its
    // store was opened on.
    std::map<int, bool> sides_;
};

// A data folder opened on one group, with the registry.
struct CliStore {
    SETTINGS_INFO settings;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    CIgoBoardBase board;
    CLOUD_REGISTRY registry;
    // Declared last, so it is destroyed before the members it was built from. Its cloud part
    // points at registry, so the store must stay where it is once open has run.
    std::unique_ptr<CliCloudDesk> desk;

    // Has to succeed before any other member is used, since desk is null until then. The data root
    // is set before the first load, and the groups are loaded before the game list that is looked
    // up through them. On false the reason is printed only for an unknown group.
    bool open(const CloudArgs& args)
    {
        auto* host = dynamic_cast<HostPlatform*>(&platform());
        if (!host) return false;
        host->dataRoot = utf8ToUtf16(args.data);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(host->dataRoot), ec);
        dataFolderPath();
        if (!loadSettings(settings)) applyStartupDefaults(settings, host->isJapaneseInterface());
        fixZeroSettings(settings);
        loadGroupList(groups);
        if (createDefaultGroups(groups) > 0) saveGroupList(groups);
        if (!findGroup(groups, args.group)) {
            std::fprintf(stderr, "morivo-cli: no group %d\n", args.group);
            return false;
        }
        openGameList(games, groups, args.group);
        games.currentGame = -1;
        loadMemberLists(members);
        loadCloudRegistry(registry);
        board.createMainRecord();
        // These commands work on mail go games, so the board gets that mode whatever the kind of
        // the group.
        board.workingMode = kModeMailGo;
        desk = std::make_unique<CliCloudDesk>(board, settings, groups, games, members);
        desk->cloud.registry = &registry;
        // As the program does whenever it loads a group's lists.
        cleanUpCloudFiles(registry, games);
        return true;
    }

    // Looks the game up and prints the reason when there is none. The entry stays owned by games.
    // The second test is needed because gameCount is one past the last number: with a gameCount of
    // 4 the games are 1 to 3.
    GAME_ID_INFO* game(int number)
    {
        GAME_ID_INFO* entry = getGameInfo(games, number, false);
        if (!entry || number >= games.gameCount) {
            std::fprintf(stderr, "morivo-cli: no game %d in group %d\n", number, games.groupNumber);
            return nullptr;
        }
        return entry;
    }
};

// Gives "-" for a time that is not known, otherwise a fixed-width form such as
// 2024-03-05T07:08:09Z.
std::string timeText(const std::optional<CLOUD_TIME>& t)
{
    if (!t) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t->year, t->month, t->day, t->hour, t->minute,
                  t->second);
    return text;
}

// Registers the file first and only then writes its id into the game, so a failed registration
// leaves the game as it was.
int runLink(const CliArgs& args)
{
    CloudArgs a;
    if (!parseCloudArgs(args, "gnp", a)) return printUsage();
    CliStore store;
    if (!store.open(a) || !store.game(a.game)) return 1;
    // The registry gets an absolute path, so the link does not depend on the directory a later
    // command is started from.
    const std::u16string path = std::filesystem::absolute(std::filesystem::path(a.path)).u16string();
    const int32_t id = registerCloudFile(store.registry, path);
    if (id == 0) {
        std::fprintf(stderr, "morivo-cli: cannot register %s\n", a.path.c_str());
        return 1;
    }
    GAME_ID_INFO* game = getGameInfo(store.games, a.game, true);
    game->cloudFileId = id;
    // The bits are added with OR, so flags already set on the game survive.
    game->cloudFlags |= kCloudFlagUses | 0x0100;
    // The registry is saved first, and && skips the game lists if that fails. A stored game
    // therefore does not end up with an id that was never written to the registry.
    const bool saved = saveCloudRegistry(store.registry) && saveChangedGameLists(store.games);
    if (!saved) {
        std::fprintf(stderr, "morivo-cli: cannot save the registry or the game list\n");
        return 1;
    }
    std::printf("id %d\n", id);
    return 0;
}

// Finds a branch that leaves the main line itself. Links inside other branches are not searched,
// and the result is null when no link carries the number. The record returned belongs to main.
CKifuRecord* branchByNumber(CKifuRecord& main, int branch)
{
    for (int i = 0; i < main.getEntryCount(); ++i) {
        const KIFU_REC* e = main.entryAt(i);
        if (e->kind == KIFU_LINK && e->branchNumber == branch) return main.childAt(e->childSlot);
    }
    return nullptr;
}

// Sends through the same desk call as mail does. The game must be open before a branch is looked
// up in the board's main record, and the branch must be on the path before sendMoveMail runs.
int runSend(const CliArgs& args)
{
    CloudArgs a;
    if (!parseCloudArgs(args, "gns", a)) return printUsage();
    CliStore store;
    if (!store.open(a) || !store.game(a.game)) return 1;
    CliCloudDesk& desk = *store.desk;
    // The lookup can be dereferenced because the same number was already found two lines up.
    const int32_t id = cloudFileOfGame(desk.cloud, *store.game(a.game));
    if (id == 0) {
        std::fprintf(stderr, "morivo-cli: game %d has no cloud file (cloud link)\n", a.game);
        return 1;
    }
    desk.userPlaysBlackIn(*store.game(a.game));  // fixes the side before anything changes
    if (!desk.openGame(a.game)) {
        std::fprintf(stderr, "morivo-cli: cannot read game %d\n", a.game);
        return 1;
    }
    if (a.study > 0) {
        CKifuRecord* line = branchByNumber(*store.board.mainRecord, a.study);
        if (!line) {
            std::fprintf(stderr, "morivo-cli: game %d has no branch %d\n", a.game, a.study);
            return 1;
        }
        // Puts the branch on the board's path, so that the study is sent from that line and not
        // from the main line.
        store.board.pushPathRecord(line);
    }
    const MAIL_SEND_RESULT sent = sendMoveMail(desk, a.study > 0 ? MailKind::Study : MailKind::NextMove);
    // Without a cloud send the command ends here, before saveCurrentGame, so the game is not saved
    // by this command.
    if (!sent.cloud) return 1;
    desk.saveCurrentGame();
    const char16_t colour = desk.userPlaysBlack() ? u'B' : u'W';
    std::printf("sent %s\n", utf16ToUtf8(cloudMovePath(store.registry, id, colour, a.study)).c_str());
    return 0;
}

// The words that begin each line of the poll's output. The return after the switch is reached only
// by a value outside the enumeration.
const char* outcomeText(CloudPollOutcome outcome)
{
    switch (outcome) {
    case CloudPollOutcome::Taken: return "taken";
    case CloudPollOutcome::TakenStudy: return "taken study";
    case CloudPollOutcome::StillArriving: return "skipped still arriving";
    case CloudPollOutcome::FailedBefore: return "skipped failed before, unchanged";
    case CloudPollOutcome::Waiting: return "skipped";
    case CloudPollOutcome::Failed: return "failed";
    }
    return "";
}

// Polls every linked file of the group once and prints one line for each result.
int runPoll(const CliArgs& args)
{
    CloudArgs a;
    if (!parseCloudArgs(args, "g", a)) return printUsage();
    CliStore store;
    if (!store.open(a)) return 1;
    CliCloudDesk& desk = *store.desk;
    // Fixes the side in every game before polling. With 5 stored moves the user is Black; if the
    // answer, move 6, were taken first, the same rule would make him White.
    for (int n = 1; n < store.games.gameCount; ++n)
        if (const GAME_ID_INFO* game = getGameInfo(store.games, n, false)) desk.userPlaysBlackIn(*game);
    const CLOUD_POLL_REPORT report = pollCloudFiles(desk, false);
    bool failed = false;
    for (const CLOUD_POLL_LINE& line : report.lines) {
        std::printf("%s %s", outcomeText(line.outcome), utf16ToUtf8(line.path).c_str());
        if (!line.reason.empty()) std::printf(": %s", utf16ToUtf8(line.reason).c_str());
        std::printf("\n");
        // Only a fresh failure makes the exit status 1. A file skipped because it failed before
        // and has not changed does not count.
        failed = failed || line.outcome == CloudPollOutcome::Failed;
    }
    // Saved even after a failure, so that what was taken from the other files is kept.
    saveChangedGameLists(store.games);
    return failed ? 1 : 0;
}

// Joins two sources by cloud file id: the game lists say which games use a file, the registry says
// which file it is. The users map is built first over all groups, then the registry is printed
// against it.
int runList(const CliArgs& args)
{
    CloudArgs a;
    if (!parseCloudArgs(args, "", a)) return printUsage();
    auto* host = dynamic_cast<HostPlatform*>(&platform());
    if (!host) return 1;
    host->dataRoot = utf8ToUtf16(a.data);
    // Read only: the registry and the lists are read, nothing is created.
    CLOUD_REGISTRY registry;
    // A registry or group list that does not exist is not loaded, and its table stays empty. With
    // neither there, the command prints nothing and returns 0.
    if (fileExists(cloudDataPath())) loadCloudRegistry(registry);
    std::map<int32_t, std::string> users;
    GROUP_TABLE groups;
    if (fileExists(dataFolderName() + u"GroupIdList.dat")) loadGroupList(groups);
    for (const auto& group : groups.slots) {
        if (!group) continue;
        GAME_LIST games;
        openGameList(games, groups, group->groupNumber);
        for (int n = 1; n < games.gameCount; ++n) {
            const GAME_ID_INFO* game = getGameInfo(games, n, false);
            if (!game || game->cloudFileId == 0) continue;
            // The first use creates an empty text, later ones add a comma, so game 5 of group 2
            // and game 1 of group 3 give "2/5,3/1".
            std::string& text = users[game->cloudFileId];
            text += (text.empty() ? "" : ",") + std::to_string(group->groupNumber) + "/" + std::to_string(n);
        }
    }
    for (const auto& folder : registry.folders) {
        if (!folder) continue;
        for (const CLOUD_FILE& file : folder->files) {
            // Must be built as the ids stored in cloudFileId are, or no user is found. Folder 2
            // with slot and kind adding up to 5 gives 2 * 65536 + 5 = 131077.
            const int32_t id = folder->folderNumber * 65536 + file.fileSlot + file.kind;
            // A slot whose id the registry does not know is left out.
            if (!findCloudFile(registry, id)) continue;
            const auto user = users.find(id);
            // Tab-separated: id, the games using the file, its path and its remembered time. A
            // file that no game uses has "-" in the second column.
            std::printf("%d\t%s\t%s\t%s\n", id, user == users.end() ? "-" : user->second.c_str(),
                        utf16ToUtf8(cloudFilePath(registry, id)).c_str(),
                        timeText(rememberedCloudTime(registry, id)).c_str());
        }
    }
    return 0;
}

// The first argument picks the subcommand and is cut off, so the option parser sees only what
// follows it.
int runCloud(const CliArgs& args)
{
    if (args.empty()) return printUsage();
    const CliArgs rest(args.begin() + 1, args.end());
    if (args[0] == "link") return runLink(rest);
    if (args[0] == "send") return runSend(rest);
    if (args[0] == "poll") return runPoll(rest);
    if (args[0] == "list") return runList(rest);
    return printUsage();
}

// The constructor registers the command before main runs. The later usage lines carry their own
// indent and program name; the first does not.
const CliCommand command("cloud",
                         "cloud link --data DIR --group G --game N PATH\n"
                         "  morivo-cli cloud send --data DIR --group G --game N [--study BRANCH]\n"
                         "  morivo-cli cloud poll --data DIR --group G\n"
                         "  morivo-cli cloud list --data DIR",
                         runCloud);

}  // namespace

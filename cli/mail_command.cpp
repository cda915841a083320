// morivo-cli mail: the next-move text of a game (compose) and the intake of a
// received mail into a data folder (receive).
#include "cli/cli_board.h"
#include "cli/command.h"
#include "formats/sgf_dump.h"
#include "formats/sgf_reader.h"
#include "mailgo/mail_compose.h"
#include "mailgo/mail_intake.h"
#include "mailgo/mail_scan.h"
#include "platform/host/host_platform.h"
#include "platform/texts.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/file_io.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kDefaultTitlePattern = 12500;

// The text must be used up by the number: "12x" leaves end on the x and fails. A value too large
// for long comes back as the limit of long and fails the range test. The output is written only on
// success.
bool readNumber(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// Looks at the links among the main record's own entries, so a branch that starts inside another
// branch is not found. The first link with the number wins, and null means there is none.
const CKifuRecord* branchByNumber(CKifuRecord& main, int branch)
{
    for (int i = 0; i < main.getEntryCount(); ++i) {
        const KIFU_REC* e = main.entryAt(i);
        if (e->kind == KIFU_LINK && e->branchNumber == branch) return main.linkedChild(*e);
    }
    return nullptr;
}

int runCompose(const CliArgs& args)
{
    std::string file;
    bool english = false;
    int maxMoves = 5;
    // 0 means that no study was asked for; --study accepts 1 to 255, so it cannot be confused with
    // a branch number.
    int study = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--english") english = true;
        else if (args[i] == "--max-moves" && i + 1 < args.size()) {
            if (!readNumber(args[++i], 1, 1000, maxMoves)) return printUsage();
        } else if (args[i] == "--study" && i + 1 < args.size()) {
            if (!readNumber(args[++i], 1, 255, study)) return printUsage();
        } else if (args[i].rfind("--", 0) == 0 || !file.empty()) {
            return printUsage();
        } else {
            file = args[i];
        }
    }
    if (file.empty()) return printUsage();

    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    if (!readCliRecordFile(board, game, members, file))
        return 1;
    // Set after the record has been read into game, and only on this copy in memory.
    if (english) game.gameFlags |= kGameFlagEnglishMail;
    MAIL_OPTIONS options;
    options.maxMoves = maxMoves;
    options.japaneseInterface = platform().isJapaneseInterface();
    options.titlePattern = loadTextCopy(kDefaultTitlePattern);
    MAIL_CONTENT content;
    if (study > 0) {
        const CKifuRecord* child = branchByNumber(*board.mainRecord, study);
        if (!child) {
            std::fprintf(stderr, "morivo-cli: %s has no branch %d\n", file.c_str(), study);
            return 1;
        }
        // The path leads from the main record straight to the branch, one level deep.
        content = studyContent({board.mainRecord, child}, game, options);
    } else {
        // White comes first here, then black.
        const MAIL_PLAYER_NAMES names{memberName(members, game.whiteMember), memberName(members, game.blackMember)};
        content = nextMoveContent(*board.mainRecord, game, names, options, board.mainRecord->getLastNumber());
    }
    // Only the mail text goes to standard output; this command's own messages go to the error
    // stream, so the output can be redirected as it is.
    std::fputs(utf16ToUtf8(composeMailText(content).text).c_str(), stdout);
    return 0;
}

// The intake answers the new-game question with yes.
class CliDesk : public CMailGoDesk {
public:
    using CMailGoDesk::CMailGoDesk;
    // The proposed game is accepted unchanged, so the intake can run without a prompt.
    bool confirmNewGame(MAIL_NEW_GAME&) override { return true; }
};

int runReceive(const CliArgs& args)
{
    std::string dataRoot;
    std::string file;
    int group = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) dataRoot = args[++i];
        else if (args[i] == "--group" && i + 1 < args.size()) {
            if (!readNumber(args[++i], 0, kGroupSlots - 1, group)) return printUsage();
        } else if (args[i].rfind("--", 0) == 0 || !file.empty()) {
            return printUsage();
        } else {
            file = args[i];
        }
    }
    if (dataRoot.empty() || group < 0 || file.empty()) return printUsage();
    auto* host = dynamic_cast<HostPlatform*>(&platform());
    if (!host) return 1;
    // The root must be set before settings, groups, games and members are loaded, since they
    // belong to the folder under it.
    host->dataRoot = utf8ToUtf16(dataRoot);
    std::error_code ec;
    // A folder that exists already is no error, so repeated runs can add to the same data.
    std::filesystem::create_directories(std::filesystem::path(host->dataRoot), ec);
    dataFolderPath();

    std::vector<uint8_t> bytes;
    if (!readFileBytes(utf8ToUtf16(file), bytes)) {
        std::fprintf(stderr, "morivo-cli: cannot read %s\n", file.c_str());
        return 1;
    }
    SETTINGS_INFO settings;
    // A folder without settings gets the start-up defaults. The zero fix follows in both cases.
    if (!loadSettings(settings)) applyStartupDefaults(settings, host->isJapaneseInterface());
    fixZeroSettings(settings);
    GROUP_TABLE groups;
    loadGroupList(groups);
    // The default groups must be in place before the lookup below, or a new folder could refuse a
    // group it is about to have. The list is written only if something was added.
    if (createDefaultGroups(groups) > 0) saveGroupList(groups);
    // A number within the slot range may still have no group behind it.
    if (!findGroup(groups, group)) {
        std::fprintf(stderr, "morivo-cli: no group %d\n", group);
        return 1;
    }
    GAME_LIST games;
    openGameList(games, groups, group);
    // Clears the current game so that the dump at the end depends on what the intake opens, not on
    // an earlier choice.
    games.currentGame = -1;
    MEMBER_TABLE members;
    loadMemberLists(members);
    CIgoBoardBase board;
    board.createMainRecord();
    board.workingMode = kModeMailGo;
    CliDesk desk(board, settings, groups, games, members);

    const std::u16string text =
        decodeMailFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Tested on the decoded text and before the intake, so a whole game record is never taken in
    // as a move.
    if (looksLikeSgf(text)) {
        std::fprintf(stderr, "morivo-cli: %s is an SGF record, not a move mail\n", file.c_str());
        return 1;
    }
    const MAIL_INTAKE_RESULT result = takeInMailText(desk, text, MailSource::Clipboard, false);
    if (const GAME_ID_INFO* game = desk.currentGame())
        std::fputs(dumpSgfGame(*game, &members, *board.mainRecord).c_str(), stdout);
    // Success needs an intake that ran and reported no error. The dump above does not depend on
    // this, so a game can be printed with exit code 1.
    return result.ran && !result.error ? 0 : 1;
}

int runMail(const CliArgs& args)
{
    if (args.empty()) return printUsage();
    // The sub-command word is dropped here, so both handlers see only their own options.
    const CliArgs rest(args.begin() + 1, args.end());
    if (args[0] == "compose") return runCompose(rest);
    if (args[0] == "receive") return runReceive(rest);
    return printUsage();
}

// printUsage puts the program name before the first line only, which is why the second line
// carries its own.
const CliCommand command("mail",
                         "mail compose FILE.sgf [--english] [--max-moves N] [--study BRANCH]\n"
                         "  morivo-cli mail receive --data DIR --group G FILE",
                         runMail);

}  // namespace

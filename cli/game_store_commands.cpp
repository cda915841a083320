/*
 * Two commands that change a stored data folder: one creates a game through the settings editor,
 * the other plays moves on a stored game and saves it. Each checks its options before openCliStore
 * touches the folder, then sets up a board over the store's tables with the working mode of the
 * chosen group. Creation passes its values in a request, with the komi set through an overridden
 * dialog. Play opens the game through the mail desk, copies the game's terms to the board and only
 * then applies the moves.
 */
#include "cli/game_store_commands.h"

#include "cli/cli_board.h"
#include "cli/cli_store.h"
#include "formats/sgf_dump.h"
#include "mailgo/mail_clock.h"
#include "mailgo/mail_desk.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "platform/utf.h"
#include "store/choice_lists.h"
#include "store/game_file_save.h"
#include "store/game_settings_edit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

struct NEW_ARGS {
    std::string dataRoot;
    // Stays -1 until --group is read; accepted numbers start at 0, so parseNewArgs can tell a
    // missing group from group 0.
    int group = -1;
    std::string name, black, white;
    // Empty without --self, and then no members are added; true means that the user plays black.
    std::optional<bool> selfBlack;
    int handicap = 0;
    // Empty means that no komi was asked for, which is different from a komi of 0.
    std::optional<float> komi;
    int size = 19;
};

// The whole text must be a number: "6.5" passes, while "6.5x" leaves end on the x and fails. The
// finite test is needed for NaN, which would slip through the comparison with 100. The output is
// written only on success.
bool readKomi(const std::string& text, float& komi)
{
    char* end = nullptr;
    const double k = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(k) || std::fabs(k) > 100) return false;
    komi = static_cast<float>(k);
    return true;
}

// Options come strictly in pairs, so a name at the end without a value fails. A repeated option
// overwrites the earlier one.
bool parseNewArgs(const CliArgs& args, NEW_ARGS& out)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return false;
        const std::string& v = args[++i];
        if (a == "--data") out.dataRoot = v;
        else if (a == "--group") { if (!readCliNumber(v, 0, kGroupSlots - 1, out.group)) return false; }
        else if (a == "--name") out.name = v;
        else if (a == "--black") out.black = v;
        else if (a == "--white") out.white = v;
        else if (a == "--self" && (v == "black" || v == "white")) out.selfBlack = v == "black";
        else if (a == "--handicap") { if (!readCliNumber(v, 0, 9, out.handicap)) return false; }
        else if (a == "--komi") {
            float k = 0;
            if (!readKomi(v, k)) return false;
            out.komi = k;
        } else if (a == "--size" && v == "13") out.size = 13;
        else return false;
    }
    return !out.dataRoot.empty() && out.group >= 0 && !out.name.empty() && !out.black.empty() && !out.white.empty();
}

// The user and the opponent, entered as the member dialog would before the game.
void addPlayerOfKind(MEMBER_TABLE& members, const std::string& name, int16_t kind)
{
    const std::u16string n = utf8ToUtf16(name);
    // A name already in the table keeps its entry and its kind, so creating a second game with the
    // same players adds no duplicates.
    if (findMemberByName(members, n)) return;
    MEMBER_INFO m;
    m.name = n;
    m.memberKind = kind;
    addMember(members, m);
}

// The dialog confirmed as the options fill it.
class CliSettings : public CGameSettingsEditor {
public:
    using CGameSettingsEditor::CGameSettingsEditor;
    std::optional<int> komiValue;
    bool runGameSettingsDialog(GAME_SETTINGS_DIALOG& d) override
    {
        // The komi must be chosen before the base method runs, since that method finishes the
        // dialog and gives the result.
        if (komiValue) chooseKomi(d, *komiValue);
        return CGameSettingsEditor::runGameSettingsDialog(d);
    }
};

}  // namespace

int runGameNew(const CliArgs& rawArgs)
{
    NEW_ARGS args;
    if (!parseNewArgs(rawArgs, args)) return printUsage();
    CLI_STORE store;
    if (!openCliStore(args.dataRoot, args.group, store)) return 1;
    std::optional<int> komiValue;
    if (args.komi) {
        // The list is picked by a setting of the opened store, which is why --komi can be checked
        // only after openCliStore.
        const CHOICE_LIST& komi = komiChoices(store.settings.komiAsInteger != 0);
        const int row = choiceRow(komi, komiTenths(*args.komi));
        // Leaving here, before members are added and the editor runs, keeps a refused komi from
        // changing the store.
        if (row < 0) {
            std::fprintf(stderr, "morivo-cli: komi %g is not in the komi list\n", static_cast<double>(*args.komi));
            return 2;
        }
        komiValue = komi[static_cast<size_t>(row)].value;
    }
    // With --self white, --black A and --white B, B is entered as the user and A as the opponent.
    if (args.selfBlack) {
        addPlayerOfKind(store.members, *args.selfBlack ? args.black : args.white, kMemberSelf);
        addPlayerOfKind(store.members, *args.selfBlack ? args.white : args.black, kMemberOpponent);
    }
    CIgoBoardBase board;
    board.createMainRecord();
    board.workingMode = modeOfGroup(store.groups, args.group);
    CliSettings editor(board, store.settings, store.groups, store.games, store.members);
    editor.komiValue = komiValue;
    GAME_SETTINGS_REQUEST request;
    request.sizeHint = args.size;
    request.proposal = {utf8ToUtf16(args.name), utf8ToUtf16(args.black), utf8ToUtf16(args.white), args.handicap,
                        0, args.size == 13};
    if (!editor.editGameSettings(request)) {
        // A full game list has said so already.
        if (!editor.lastAlert.empty()) std::fprintf(stderr, "morivo-cli: %s\n", utf16ToUtf8(editor.lastAlert).c_str());
        return 1;
    }
    // Read after the edit, this is the number that the play command takes as --game.
    std::printf("game %d\n", store.games.currentGame);
    return 0;
}

namespace {

// Moves on the main line take their thinking time from the game's clock, as on the board.
class ClockedBoard : public CliBoard {
public:
    GAME_ID_INFO* game = nullptr;
    void recordMoveTime(KIFU_REC& entry) override
    {
        // Moves in variations take no time from the clock, and nothing is timed until runGamePlay
        // has set the game.
        if (game && isOnMainLine()) advanceGameClock(*game, entry);
    }
};

}  // namespace

int runGamePlay(const CliArgs& args)
{
    std::string dataRoot;
    int group = -1, gameNumber = -1;
    std::vector<std::string> moveTexts;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option without its value fails this test and falls through to the check for a leading
        // "--", which ends in the usage text.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--data" && hasValue) dataRoot = args[++i];
        else if (args[i] == "--group" && hasValue) {
            if (!readCliNumber(args[++i], 0, kGroupSlots - 1, group)) return printUsage();
        } else if (args[i] == "--game" && hasValue) {
            if (!readCliNumber(args[++i], 0, kMaxGameNumbers - 1, gameNumber)) return printUsage();
        } else if (args[i].rfind("--", 0) == 0) return printUsage();
        else moveTexts.push_back(args[i]);
    }
    if (dataRoot.empty() || group < 0 || gameNumber < 0 || moveTexts.empty()) return printUsage();
    CLI_STORE store;
    if (!openCliStore(dataRoot, group, store)) return 1;
    ClockedBoard board;
    board.createMainRecord();
    board.workingMode = modeOfGroup(store.groups, group);
    CMailGoDesk desk(board, store.settings, store.groups, store.games, store.members);
    if (!desk.openGame(gameNumber)) {
        std::fprintf(stderr, "morivo-cli: %s\n", utf16ToUtf8(formatText(loadTextCopy(11602), gameNumber)).c_str());
        return 1;
    }
    // The game's entry is looked up after openGame has succeeded, and the protection, handicap and
    // komi must be on the board before the first move is played.
    board.game = getGameInfo(store.games, gameNumber, true);
    board.gameProtected = board.game->protectedFlag > 0;
    board.gameHandicapCount = board.game->handicap;
    board.gameKomi = board.game->komi;
    // Move texts are read against the size of the opened board, so a malformed one ends the
    // command before any move is played or saved.
    const auto moves = parseCliMoves(moveTexts, board.size);
    if (!moves) return printUsage();
    // A refusal is only remembered here. The save and the dump still run, so what the board holds
    // by then is stored and shown.
    const std::optional<std::string> refused = playCliMoves(board, *moves);

    GAME_SAVE_CONTEXT context{board, store.games, store.groups, store.members, store.settings};
    const bool saved = saveGameNow(context, false);
    saveGroupList(store.groups);
    std::fputs(dumpSgfGame(*board.game, &store.members, *board.mainRecord).c_str(), stdout);
    // A refused move outranks a failed save: if both happen, the exit code is 3 and the protection
    // message is not printed.
    if (refused) {
        std::printf("%s\n", refused->c_str());
        return 3;
    }
    if (!saved) {
        std::fprintf(stderr, "morivo-cli: %s\n", utf16ToUtf8(loadTextCopy(kTextGameProtected)).c_str());
        return 1;
    }
    return 0;
}

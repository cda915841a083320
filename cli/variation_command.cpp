// morivo-cli variation: one editing step of the record tree, as the board or the
// move list does it, with the line dialog and the questions answered from the
// command line; the result is written with the program's writer and listed.
#include "cli/cli_board.h"
#include "cli/command.h"
#include "formats/sgf_dump.h"
#include "formats/sgf_save.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Applies one editing operation to a game read from a file, then writes and lists the tree.
// parseArgs settles the whole command line before the board is touched. runVariation reads the
// game, moves to the shown position and calls runOperation, which loads the prepared answers into
// the board and the host before it starts the operation, since they are asked for while it runs. A
// refused operation gives this exit code, but OUT is still written; a failed read or write gives
// 1.
constexpr int kExitRefused = 3;

// Dialog 143 answered with the line type and comment of the command line.
class ScriptedBoard : public CliBoard {
public:
    int lineType = LINE_BRANCH;
    std::u16string comment;
    int lineDialogs = 0;
    // Hands back the prepared comment through text and the line type as the result, so the
    // operation goes on without waiting for a user.
    int chooseLineType(std::u16string& text) override
    {
        ++lineDialogs;
        text = comment;
        return lineType;
    }
};

struct VARIATION_ARGS {
    std::string in;
    std::string out;
    std::optional<int> show;
    std::string operation;
    std::string point;
    std::optional<std::string> as;
    std::optional<std::string> comment;
    // Stays unset without --yes or --no, and then no answer is queued.
    std::optional<bool> answer;
};

// At most four digits, so stoi cannot throw; out is unchanged on false.
bool parseNumber(const std::string& text, int& out)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(text);
    return true;
}

// The order is fixed up to the operation: IN, OUT, an optional --show N, then the operation and,
// for play, its point. Options follow in any order.
std::optional<VARIATION_ARGS> parseArgs(const CliArgs& args)
{
    VARIATION_ARGS v;
    if (args.size() < 3) return std::nullopt;
    v.in = args[0];
    v.out = args[1];
    size_t i = 2;
    if (args[i] == "--show") {
        int n = 0;
        if (i + 1 >= args.size() || !parseNumber(args[i + 1], n)) return std::nullopt;
        v.show = n;
        i += 2;
    }
    // --show N may have used up the last words, so the operation has to be checked for again.
    if (i >= args.size()) return std::nullopt;
    v.operation = args[i++];
    if (v.operation == "play") {
        if (i >= args.size()) return std::nullopt;
        v.point = args[i++];
    } else if (v.operation != "copy" && v.operation != "delete" && v.operation != "undo") {
        return std::nullopt;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option is tied to the operations that use it and may come once; a repeat or a
        // misplaced one, such as "delete --as branch", drops to the last else and is refused.
        if (a == "--as" && i + 1 < args.size() && !v.as && v.operation != "delete" && v.operation != "undo")
            v.as = args[++i];
        else if (a == "--comment" && i + 1 < args.size() && !v.comment && v.operation == "play")
            v.comment = args[++i];
        else if ((a == "--yes" || a == "--no") && !v.answer && (v.operation == "delete" || v.operation == "undo"))
            v.answer = a == "--yes";
        else
            return std::nullopt;
    }
    // play must name its line type, while copy may leave it out and gets a branch from lineTypeOf.
    if (v.operation == "play" && !v.as) return std::nullopt;
    // pass is a line type for play alone, so "copy --as pass" is refused.
    if (v.as && *v.as != "branch" && *v.as != "reference" && !(*v.as == "pass" && v.operation == "play"))
        return std::nullopt;
    return v;
}

int lineTypeOf(const std::optional<std::string>& as)
{
    if (!as || *as == "branch") return LINE_BRANCH;
    // What is neither branch nor reference must be pass here, because parseArgs let nothing else
    // through.
    return *as == "reference" ? LINE_REFERENCE : LINE_PASS_BRANCH;
}

bool runOperation(ScriptedBoard& board, const VARIATION_ARGS& v)
{
    board.lineType = lineTypeOf(v.as);
    if (v.comment) board.comment = utf8ToUtf16(*v.comment);
    // Queued before the operation starts, so the answer is there when the question comes.
    if (v.answer)
        if (auto* host = dynamic_cast<HostPlatform*>(&platform())) host->answers.push_back(*v.answer);
    if (v.operation == "play") {
        // The point is read against the size of the loaded board, so this cannot be done in
        // parseArgs. An unreadable point counts as a refused operation.
        const auto moves = parseCliMoves({v.point}, board.size);
        if (!moves) return false;
        const CLI_MOVE& m = moves->front();
        return m.pass ? board.passMove() : board.playMove(m.x, m.y);
    }
    if (v.operation == "copy") return board.copyFollowingToNewLine();
    if (v.operation == "delete") {
        // The variation that leaves at the shown move is entered first, as Ctrl+Right does.
        board.enterVariation();
        return board.deleteShownVariation();
    }
    return board.undoMove();
}

int runVariation(const CliArgs& args)
{
    const auto v = parseArgs(args);
    if (!v) return printUsage();
    ScriptedBoard board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    if (!readCliRecordFile(board, game, members, v->in)) return 1;
    showCliEnd(board);
    // The board already stands at the end, so a number at or past the last move changes nothing:
    // with 120 moves, --show 120 stays at the end and --show 40 goes back.
    if (v->show && *v->show < board.moveCount) {
        board.viewMove = *v->show;
        board.rebuildPosition(false);
    }
    // Comes after the shown move is settled, so the list matches the position the operation starts
    // from.
    board.refreshMoveList();
    const bool done = runOperation(board, *v);
    if (!done) {
        // The reason can be empty, and then the message ends after "refused".
        const std::string reason = utf16ToUtf8(board.lastRuleMessage);
        std::fprintf(stderr, "morivo-cli: refused%s%s\n", reason.empty() ? "" : ": ", reason.c_str());
    }
    SETTINGS_INFO settings;
    settings.sgfEncoding = SGF_CHARSET_UTF8;
    if (!saveSgfFile(board, &game, members, settings, utf8ToUtf16(v->out), false)) {
        std::fprintf(stderr, "morivo-cli: cannot write %s\n", v->out.c_str());
        return 1;
    }
    std::fputs(dumpSgfGame(game, &members, *board.mainRecord).c_str(), stdout);
    // By now the file is written and listed; this code alone tells a script whether the operation
    // was carried out.
    return done ? 0 : kExitRefused;
}

const CliCommand command("variation",
                         "variation IN OUT [--show N] (play POINT --as branch|reference|pass [--comment TEXT] | "
                         "copy [--as branch|reference] | delete [--yes|--no] | undo [--yes|--no])",
                         runVariation);

}  // namespace

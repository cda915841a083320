// morivo-cli score: opens the territory analysis on a position and prints the
// judged board, whether the endgame test accepted it, the scores and results.
#include "cli/command.h"
#include "board/analysis_diagram.h"
#include "cli/cli_board.h"
#include "formats/sgf_reader.h"
#include "platform/utf.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds a position, either from moves typed on the command line or from a game file, runs the
// board's territory analysis on it and prints the outcome. The position and the komi must both be
// in place before startAnalysis. The result texts reach the printout through ScoreBoard, which
// keeps the panel state handed to its override. A typed move that the board refuses ends the run
// with this exit code, an unreadable file with 1.
constexpr int kExitRefused = 3;

// Stands in for a visible panel: the last state passed in is copied, so printAnalysis can read its
// texts once the analysis has run.
class ScoreBoard : public CliBoard {
public:
    TERRITORY_PANEL panel;
    void showTerritoryPanelState(const TERRITORY_PANEL& p) override { panel = p; }
};

struct ScoreOptions {
    int size = 19;
    int handicap = 0;
    std::optional<float> komi;
    std::vector<std::string> moves;
    std::optional<std::string> sgfFile;
    std::optional<int> move;
    // Needed because a typed --size 19 or --handicap 0 looks the same as the default, yet must
    // still be refused next to --sgf.
    bool sizeOrHandicapGiven = false;
};

// Digits alone, at most four of them, so stoi can neither throw nor overflow. "-1" and "10000" are
// refused.
std::optional<int> parseCount(const std::string& text)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

std::optional<float> parseKomi(const std::string& text)
{
    // strtof leaves errno alone on success, so an older value has to be cleared or it would refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || value < -1000 || value > 1000)
        return std::nullopt;
    return value;
}

// An option whose value is missing or unfit fails its own branch and falls through to the "--"
// test, which refuses it: --size 9 ends there. Words without the two dashes are collected as
// moves.
std::optional<ScoreOptions> parseOptions(const CliArgs& args)
{
    ScoreOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--size" && hasValue && (args[i + 1] == "19" || args[i + 1] == "13")) {
            o.size = std::stoi(args[++i]);
            o.sizeOrHandicapGiven = true;
        } else if (a == "--handicap" && hasValue && parseCount(args[i + 1])) {
            o.handicap = *parseCount(args[++i]);
            o.sizeOrHandicapGiven = true;
        } else if (a == "--sgf" && hasValue && !o.sgfFile) {
            o.sgfFile = args[++i];
        } else if (a == "--move" && hasValue && parseCount(args[i + 1])) {
            o.move = *parseCount(args[++i]);
        } else if (a == "--komi" && hasValue && parseKomi(args[i + 1])) {
            o.komi = parseKomi(args[++i]);
        } else if (a.rfind("--", 0) == 0) {
            return std::nullopt;
        } else {
            o.moves.push_back(a);
        }
    }
    // A file brings its own size, handicap and moves; --move needs a file.
    if (o.sgfFile ? o.sizeOrHandicapGiven || !o.moves.empty() : o.move.has_value())
        return std::nullopt;
    return o;
}

void printAnalysis(const ScoreBoard& board)
{
    const CTerritoryAnalysis& a = board.territory;
    std::fputs(analysisDiagram(a).c_str(), stdout);
    std::printf("valid %s\n", a.valid() ? "yes" : "no");
    std::printf("white %d\n", a.whiteScore());
    std::printf("black %d\n", a.blackScore());
    std::printf("%s\n", utf16ToUtf8(board.panel.boardResult).c_str());
    std::printf("%s\n", utf16ToUtf8(board.panel.komiResult).c_str());
}

// The game of a file at its end, or after move N; its komi unless --komi.
bool readGame(ScoreBoard& board, const ScoreOptions& options, float& komi)
{
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    if (!readCliRecordFile(board, game, members, *options.sgfFile))
        return false;
    komi = game.komi;
    // The move count has to be known before --move is compared with it. In a game of 200 moves, 50
    // shows move 50, while 200 or 250 gives -1, the end.
    board.moveCount = board.mainRecord->getLastNumber();
    board.viewMove = options.move && *options.move < board.moveCount ? *options.move : -1;
    board.rebuildPosition(false);
    return true;
}

int runScore(const CliArgs& args)
{
    const std::optional<ScoreOptions> options = parseOptions(args);
    if (!options)
        return printUsage();
    ScoreBoard board;
    float komi = 0;
    if (options->sgfFile) {
        if (!readGame(board, *options, komi))
            return 1;
    } else {
        // Words that cannot be read as moves are a usage error; moves that read well but are
        // refused on the board print the reason and skip the analysis.
        const auto moves = parseCliMoves(options->moves, options->size);
        if (!moves)
            return printUsage();
        setUpCliBoard(board, options->size, options->handicap);
        if (const auto refused = playCliMoves(board, *moves)) {
            std::printf("%s\n", refused->c_str());
            return kExitRefused;
        }
    }
    // --komi wins over the file's komi; typed moves without --komi are scored with 0.
    board.gameKomi = options->komi.value_or(komi);
    board.startAnalysis();
    printAnalysis(board);
    return 0;
}

const CliCommand command("score",
                         "score (--sgf FILE [--move N] | [--size 19|13] [--handicap N] MOVE...) [--komi K]",
                         runScore);

}  // namespace

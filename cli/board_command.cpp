// morivo-cli board: plays SGF points from Black's first move and prints the position.
#include "cli/command.h"
#include "cli/cli_board.h"
#include "formats/sgf_reader.h"
#include "platform/utf.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exit code for a move the board refused; an unreadable SGF file gives 1 instead.
constexpr int kExitRefused = 3;

// The main line of an SGF file, at its end or after move N (--sgf FILE [--move N]).
int showSgfPosition(const std::string& file, std::optional<int> move)
{
    CliBoard board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    if (!readCliRecordFile(board, game, members, file))
        return 1;
    const int last = board.mainRecord->getLastNumber();
    board.selectPathRecord(board.mainRecord);
    // A move number at or past the end shows the end: with 120 moves, --move 50 gives 50 and
    // --move 500 gives 120. moveCount and viewMove are both set before the rebuild, and moveCount
    // is also the total printed.
    board.moveCount = move && *move < last ? *move : last;
    board.viewMove = board.moveCount;
    board.rebuildPosition(false);
    printCliPosition(board);
    return 0;
}

// Sorts the arguments into options and moves, then either shows an SGF file or plays the moves;
// the two ways cannot be mixed.
int runBoard(const CliArgs& args)
{
    int size = 19;
    int handicap = 0;
    std::optional<std::string> sgfFile;
    std::optional<int> sgfMove;
    std::vector<std::string> moveArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        // An --sgf without a file name, or a second one, falls through to the moves and ends in
        // the usage text.
        if (args[i] == "--sgf" && i + 1 < args.size() && !sgfFile) {
            sgfFile = args[++i];
        } else if (args[i] == "--move") {
            // One to four digits only, so stoi can neither throw nor return a negative number; the
            // largest value is 9999.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].size() > 4 ||
                args[i + 1].find_first_not_of("0123456789") != std::string::npos)
                return printUsage();
            sgfMove = std::stoi(args[++i]);
        } else if (args[i] == "--size") {
            if (i + 1 >= args.size() || (args[i + 1] != "19" && args[i + 1] != "13"))
                return printUsage();
            size = std::stoi(args[++i]);
        } else if (args[i] == "--handicap") {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].size() > 4 ||
                args[i + 1].find_first_not_of("0123456789") != std::string::npos)
                return printUsage();
            handicap = std::stoi(args[++i]);
        } else {
            moveArgs.push_back(args[i]);
        }
    }
    if (sgfFile) {
        // Compared by value: --size 19 or --handicap 0 written out beside --sgf passes, being the
        // default.
        if (!moveArgs.empty() || size != 19 || handicap != 0)
            return printUsage();
        return showSgfPosition(*sgfFile, sgfMove);
    }
    if (sgfMove)
        return printUsage();
    const auto moves = parseCliMoves(moveArgs, size);
    if (!moves)
        return printUsage();

    CliBoard board;
    setUpCliBoard(board, size, handicap);
    // The moves before the refused one stay on the board, so the position is printed first and the
    // reason after it.
    if (const auto refused = playCliMoves(board, *moves)) {
        printCliPosition(board);
        std::printf("%s\n", refused->c_str());
        return kExitRefused;
    }
    printCliPosition(board);
    return 0;
}

const CliCommand command("board", "board [--size 19|13] [--handicap N] MOVE... | board --sgf FILE [--move N]",
                         runBoard);

}  // namespace

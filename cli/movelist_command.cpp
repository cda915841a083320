// morivo-cli movelist: the rows of the move list for a record file, and what a click
// on the row of a main-line move shows.
#include "cli/cli_board.h"
#include "cli/command.h"
#include "platform/utf.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Four digits at most, so the largest value is 9999 and stoi cannot overflow; a sign is refused.
bool parseNumber(const std::string& text, int& out)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(text);
    return true;
}

void printRows(const MoveList& list)
{
    // Two spaces for each level: a row at depth 2 starts after four spaces.
    for (const auto& [depth, row] : list.rowsInOrder())
        std::printf("%s%s\n", std::string(static_cast<size_t>(depth) * 2, ' ').c_str(), utf16ToUtf8(row->text).c_str());
}

int runMoveList(const CliArgs& args)
{
    std::string file;
    bool variationsOnly = false;
    bool marks = false;
    std::vector<int> selections;
    for (size_t i = 0; i < args.size(); ++i) {
        // A --select without a valid number after it falls through to the usage text, because the
        // file branch refuses a leading "--".
        int n = 0;
        if (args[i] == "--variations-only")
            variationsOnly = true;
        else if (args[i] == "--marks")
            marks = true;
        else if (args[i] == "--select" && i + 1 < args.size() && parseNumber(args[i + 1], n)) {
            selections.push_back(n);
            ++i;
        } else if (file.empty() && args[i].rfind("--", 0) != 0)
            file = args[i];
        else
            return printUsage();
    }
    if (file.empty()) return printUsage();

    CliBoard board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    if (!readCliRecordFile(board, game, members, file)) return 1;
    showCliEnd(board);
    // Both switches must be set before refreshMoveList, as the rows are printed straight after it.
    board.moveList.variationsOnly = variationsOnly;
    board.moveList.showMarks = marks;
    board.refreshMoveList();
    printRows(board.moveList);
    for (const int n : selections) {
        // The number is looked up in the main record, and its row is known only after the refresh.
        // A move can exist and still have no row. Selections run in the order given on the same
        // board, so a failure leaves the earlier ones already printed.
        const KIFU_REC* entry = board.mainRecord->getKifuDataByNumber(n);
        if (!entry || !board.moveList.row(entry->viewRow)) {
            std::fprintf(stderr, "morivo-cli: move %d has no row\n", n);
            return 1;
        }
        board.onRowSelected(entry->viewRow, false);
        std::printf("selected %d view %d moves %d\n", n, board.viewMove, board.moveCount);
        printCliPosition(board);
    }
    return 0;
}

const CliCommand command("movelist", "movelist FILE [--variations-only] [--marks] [--select N]...", runMoveList);

}  // namespace

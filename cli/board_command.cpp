// morivo-cli board: plays SGF points from Black's first move and prints the position.
#include "cli/command.h"
#include "board/igo_board_base.h"
#include "formats/sgf_reader.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "platform/utf.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitRefused = 3;
constexpr int kOccupiedPointText = 11605;
constexpr char16_t kRecordFullText[] = u"the record is full";

class CliBoard : public CIgoBoardBase {
public:
    std::u16string lastRuleMessage;
    void showRuleMessage(const std::u16string& text) override { lastRuleMessage = text; }
};

struct BoardMove {
    std::string text;
    bool pass = false;
    int x = 0;
    int y = 0;
};

// "pd", or "tt" / "pass" for a pass; nothing for a malformed point or one off the board.
std::optional<BoardMove> parseMove(const std::string& text, int size)
{
    BoardMove m{text};
    if (text == "tt" || text == "pass") {
        m.pass = true;
        return m;
    }
    if (text.size() != 2)
        return std::nullopt;
    m.x = text[0] - 'a';
    m.y = text[1] - 'a';
    if (m.x < 0 || m.y < 0 || m.x >= size || m.y >= size)
        return std::nullopt;
    return m;
}

void printPosition(const CIgoBoardBase& board)
{
    for (int y = 0; y <= board.maxIndex; ++y) {
        std::string row;
        for (int x = 0; x <= board.maxIndex; ++x) {
            const int c = board.point(x, y).colour;
            row += c == COLOUR_BLACK ? 'X' : c == COLOUR_WHITE ? 'O' : '.';
        }
        std::printf("%s\n", row.c_str());
    }
    std::printf("moves %d\n", board.moveCount);
    std::printf("prisoners black %d white %d\n", board.prisonersOfBlack, board.prisonersOfWhite);
}

// The main line of an SGF file, at its end or after move N (--sgf FILE [--move N]).
int showSgfPosition(const std::string& file, std::optional<int> move)
{
    CliBoard board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    const std::u16string path = utf8ToUtf16(file);
    if (!readSgfText(board, game, &members, {}, &path)) {
        std::fprintf(stderr, "morivo-cli: cannot read %s\n", file.c_str());
        return 1;
    }
    const int last = board.mainRecord->getLastNumber();
    board.selectPathRecord(board.mainRecord);
    board.moveCount = move && *move < last ? *move : last;
    board.viewMove = board.moveCount;
    board.rebuildPosition(false);
    printPosition(board);
    return 0;
}

int runBoard(const CliArgs& args)
{
    int size = 19;
    int handicap = 0;
    std::optional<std::string> sgfFile;
    std::optional<int> sgfMove;
    std::vector<std::string> moveArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sgf" && i + 1 < args.size() && !sgfFile) {
            sgfFile = args[++i];
        } else if (args[i] == "--move") {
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
        if (!moveArgs.empty() || size != 19 || handicap != 0)
            return printUsage();
        return showSgfPosition(*sgfFile, sgfMove);
    }
    if (sgfMove)
        return printUsage();
    std::vector<BoardMove> moves;
    for (const std::string& a : moveArgs) {
        const auto m = parseMove(a, size);
        if (!m)
            return printUsage();
        moves.push_back(*m);
    }

    CliBoard board;
    board.setBoardSize(size == 13);
    board.createMainRecord();
    // The fixed stones come first, so White plays the first move given.
    if (handicap >= 2) {
        board.placeFixedHandicap(handicap, size == 13);
        board.rebuildPosition(false);
    }
    for (const BoardMove& m : moves) {
        const int number = board.moveCount + 1;
        board.lastRuleMessage.clear();
        const bool played = m.pass ? board.passMove() : board.playMove(m.x, m.y);
        if (played)
            continue;
        std::u16string reason = board.lastRuleMessage;
        // Refused without a rule message: the point holds a stone, or the line takes no more entries.
        const bool occupied = !m.pass && board.point(m.x, m.y).colour != COLOUR_EMPTY;
        if (reason.empty() && occupied)
            reason = formatText(loadTextCopy(kOccupiedPointText), number + board.numberOffset, m.x + 1, m.y + 1);
        else if (reason.empty())
            reason = kRecordFullText;
        printPosition(board);
        std::printf("refused %d %s: %s\n", number, m.text.c_str(), utf16ToUtf8(reason).c_str());
        return kExitRefused;
    }
    printPosition(board);
    return 0;
}

const CliCommand command("board", "board [--size 19|13] [--handicap N] MOVE... | board --sgf FILE [--move N]",
                         runBoard);

}  // namespace

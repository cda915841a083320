/*
 * Lets the command line work a board without a window. Move texts are parsed into CLI_MOVE values,
 * played one by one on a board prepared by setUpCliBoard, and the result is printed as rows of
 * characters; a record can also be read from an SGF file instead. setUpCliBoard has to come before
 * playCliMoves, since it creates the main record. A refused move ends the playing and comes back
 * as text for the caller to print.
 */
#include "cli/cli_board.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "platform/utf.h"

#include <cstdio>

namespace {

constexpr int kOccupiedPointText = 11605;
constexpr char16_t kRecordFullText[] = u"the record is full";

// Letters count from 'a' and from 0: "dp" is x 3, y 15, valid on size 19 but rejected on 13. "tt"
// is taken as a pass before any coordinate is read, and capitals give negative values and are
// rejected.
std::optional<CLI_MOVE> parseCliMove(const std::string& text, int size)
{
    CLI_MOVE m{text};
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

// Refused without a rule message: the point holds a stone, or the line takes no more entries.
std::u16string silentRefusalReason(const CliBoard& board, const CLI_MOVE& m, int number)
{
    // Points are counted from 1 in the message, and the number takes the board's offset.
    if (!m.pass && board.point(m.x, m.y).colour != COLOUR_EMPTY)
        return formatText(loadTextCopy(kOccupiedPointText), number + board.numberOffset, m.x + 1, m.y + 1);
    return kRecordFullText;
}

}  // namespace

// One bad text rejects the whole list, so nothing is played from a partly valid line. An empty
// list gives an empty vector, not nullopt.
std::optional<std::vector<CLI_MOVE>> parseCliMoves(const std::vector<std::string>& texts, int size)
{
    std::vector<CLI_MOVE> moves;
    for (const std::string& text : texts) {
        const auto m = parseCliMove(text, size);
        if (!m)
            return std::nullopt;
        moves.push_back(*m);
    }
    return moves;
}

void setUpCliBoard(CliBoard& board, int size, int handicap)
{
    board.setBoardSize(size == 13);
    board.createMainRecord();
    // The fixed stones come first, so White plays the first move given.
    if (handicap >= 2) {
        board.placeFixedHandicap(handicap, size == 13);
        board.rebuildPosition(false);
    }
}

std::optional<std::string> playCliMoves(CliBoard& board, const std::vector<CLI_MOVE>& moves)
{
    for (const CLI_MOVE& m : moves) {
        // Taken before the attempt, so it is the number the move would get.
        const int number = board.moveCount + 1;
        // Cleared for each move, so that a message left by an earlier one is not given as the
        // reason. An empty message after a refusal leads to silentRefusalReason.
        board.lastRuleMessage.clear();
        if (m.pass ? board.passMove() : board.playMove(m.x, m.y))
            continue;
        const std::u16string reason =
            board.lastRuleMessage.empty() ? silentRefusalReason(board, m, number) : board.lastRuleMessage;
        return "refused " + std::to_string(number) + " " + m.text + ": " + utf16ToUtf8(reason);
    }
    return std::nullopt;
}

bool readCliRecordFile(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE& members, const std::string& file,
                       const SGF_READ_OPTIONS& options)
{
    const std::u16string path = utf8ToUtf16(file);
    if (readSgfText(board, game, &members, options, &path))
        return true;
    // Goes to stderr, so the standard output holds only positions and refusals.
    std::fprintf(stderr, "morivo-cli: cannot read %s\n", file.c_str());
    return false;
}

void printCliPosition(const CIgoBoardBase& board)
{
    // maxIndex is the last valid index, not the size, hence <=. Row y = 0 is printed first.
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

void showCliEnd(CIgoBoardBase& board)
{
    board.selectPathRecord(board.mainRecord);
    // -1 shows the end of the line, here the main line.
    board.viewMove = -1;
    board.rebuildPosition(false);
}

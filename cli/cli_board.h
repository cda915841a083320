// The board both position commands play on: SGF points from the command line,
// played through the rules, with the reason of a refusal in the program's words.
#pragma once

#include "board/igo_board_base.h"
#include "formats/sgf_reader.h"

#include <optional>
#include <string>
#include <vector>

class CliBoard : public CIgoBoardBase {
public:
    std::u16string lastRuleMessage;
    void showRuleMessage(const std::u16string& text) override { lastRuleMessage = text; }
};

struct CLI_MOVE {
    std::string text;
    bool pass = false;
    int x = 0;
    int y = 0;
};

// "pd", or "tt" / "pass" for a pass; nothing when any point is malformed or off the board.
std::optional<std::vector<CLI_MOVE>> parseCliMoves(const std::vector<std::string>& texts, int size);
// An empty board of that size with the fixed stones of the handicap (2 and more) on it.
void setUpCliBoard(CliBoard& board, int size, int handicap);
// Plays the moves in turn; at the first refusal stops and returns its line
// "refused <number> <point>: <reason>".
std::optional<std::string> playCliMoves(CliBoard& board, const std::vector<CLI_MOVE>& moves);

// Reads a record file (SGF, UGF, UGI) into the board as the import does; says on standard
// error when it cannot be read.
bool readCliRecordFile(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE& members, const std::string& file,
                       const SGF_READ_OPTIONS& options = {});

// The position as `board` prints it: the rows, "moves N", "prisoners black B white W".
void printCliPosition(const CIgoBoardBase& board);
// The main line's end, as the board stands after a record is read.
void showCliEnd(CIgoBoardBase& board);

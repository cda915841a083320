// morivo-cli correct: what the record-correction dialog does to a record, written back
// with the program's writer.
#include "board/record_correction.h"
#include "cli/cli_board.h"
#include "cli/command.h"
#include "formats/sgf_save.h"
#include "platform/utf.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Routes a handicap change from the correction into the game entry that is saved later. game is
// not owned and has to be set before any correction, as storeGameHandicap writes through it
// unchecked.
class CorrectionBoard : public CliBoard {
public:
    GAME_ID_INFO* game = nullptr;
    void storeGameHandicap(int count) override { game->handicap = static_cast<int16_t>(count); }
};

struct CORRECT_ARGS {
    std::string in;
    std::string out;
    std::string action;
    std::string value;
    std::vector<std::string> points;
};

// Digits only, so signs and spaces are refused, and at most four of them, which keeps std::stoi
// from overflowing. The largest value is 9999.
std::optional<int> number(const std::string& text)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// The count must match exactly: four arguments, or six for --insert-two with its two points. The
// action's name is not checked here; an unknown one is turned away in apply.
std::optional<CORRECT_ARGS> parse(const CliArgs& args)
{
    if (args.size() < 4) return std::nullopt;
    CORRECT_ARGS a{args[0], args[1], args[2], args[3], {}};
    const size_t wanted = a.action == "--insert-two" ? 6 : 4;
    if (args.size() != wanted) return std::nullopt;
    if (a.action == "--insert-two") a.points = {args[4], args[5]};
    return a;
}

// Status 3 separates a correction the record does not allow from a usage error (2) and a file
// error (1).
int refuse(const char* why)
{
    std::fprintf(stderr, "refused: %s\n", why);
    return 3;
}

// Shows move n of the main line, as the user would before pressing a button.
void showMove(CIgoBoardBase& board, int n)
{
    board.selectPathRecord(board.mainRecord);
    // viewMove has to be set before the rebuild, which sets up the position from it.
    board.viewMove = n;
    board.rebuildPosition(false);
}

// Returns 0 when the correction is made, 2 for bad arguments and 3 for a refusal. It may stop
// half-way, so the caller has to cancel on anything but 0.
int apply(CRecordCorrection& correction, CorrectionBoard& board, const CORRECT_ARGS& a)
{
    if (a.action == "--rotate") {
        const int turns = a.value == "90" ? 1 : a.value == "180" ? 2 : a.value == "270" ? 3 : 0;
        if (turns == 0) return printUsage();
        // A half turn has a map of its own; 90 is one quarter turn to the right and 270 is three
        // of them.
        if (turns == 2) correction.applyMap(CorrectionMap::Rotate180);
        else
            for (int i = 0; i < turns; ++i) correction.applyMap(CorrectionMap::RotateRight90);
        return 0;
    }
    if (a.action == "--mirror") {
        if (a.value == "horizontal") correction.applyMap(CorrectionMap::MirrorLeftRight);
        else if (a.value == "vertical") correction.applyMap(CorrectionMap::MirrorTopBottom);
        else return printUsage();
        return 0;
    }
    const std::optional<int> n = number(a.value);
    if (!n) return printUsage();
    if (a.action == "--handicap") {
        // 0 is accepted and means no handicap, 1 is not a handicap, and 2 to 9 are tried.
        if (*n == 1 || *n > 9) return printUsage();
        if (!correction.controls().handicapList) return refuse("the handicap stones are not a fixed layout");
        if (!correction.changeHandicap(*n)) return refuse("a later move stands on a new handicap point");
        return 0;
    }
    // The controls asked for below depend on the move shown, so the move is selected before they
    // are read.
    showMove(board, *n);
    if (a.action == "--delete-two") {
        if (!correction.controls().deleteTwo) return refuse("two moves cannot be deleted there");
        correction.deleteTwoMoves();
        return 0;
    }
    if (a.action == "--insert-two") {
        const std::optional<std::vector<CLI_MOVE>> points = parseCliMoves(a.points, board.size);
        if (!points) return printUsage();
        if (!correction.controls().insertTwo) return refuse("two moves cannot be inserted there");
        correction.startInsert();
        // The stones go in one at a time. If the second is refused the first is already placed,
        // and the cancel in runCorrect takes it back.
        for (const CLI_MOVE& p : *points)
            if (p.pass || !correction.insertStone(p.x, p.y)) return refuse("the point is not empty");
        return 0;
    }
    return printUsage();
}

int runCorrect(const CliArgs& args)
{
    const std::optional<CORRECT_ARGS> a = parse(args);
    if (!a) return printUsage();
    CorrectionBoard board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    board.game = &game;
    if (!readCliRecordFile(board, game, members, a->in)) return 1;
    board.currentGameNumber = 1;
    // The board keeps its own handicap count, which is copied from the game entry after reading
    // and before the correction starts.
    board.gameHandicapCount = game.handicap;
    board.selectPathRecord(board.mainRecord);
    board.viewMove = -1;
    board.rebuildPosition(false);

    int status = 0;
    {
        // The inner block ends the correction's life before the record is saved. On failure cancel
        // comes before close.
        CRecordCorrection correction(board);
        status = apply(correction, board, *a);
        if (status != 0) correction.cancel();
        correction.close();
    }
    // A refused correction leaves without writing, so an existing output file is not touched.
    if (status != 0) return status;
    SETTINGS_INFO settings;
    // The output is UTF-8 whatever the encoding of the input.
    settings.sgfEncoding = SGF_CHARSET_UTF8;
    if (!saveSgfFile(board, &game, members, settings, utf8ToUtf16(a->out), false)) {
        std::fprintf(stderr, "morivo-cli: cannot write %s\n", a->out.c_str());
        return 1;
    }
    return 0;
}

const CliCommand command("correct",
                         "correct IN OUT (--rotate 90|180|270 | --mirror horizontal|vertical | --handicap N | "
                         "--delete-two N | --insert-two N POINT POINT)",
                         runCorrect);

}  // namespace

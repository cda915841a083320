// morivo-cli print-layout: the plan of the printed page of a record, without a printer.
#include "cli/cli_board.h"
#include "cli/command.h"
#include "platform/utf.h"
#include "shell/print_plan.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

struct LAYOUT_ARGS {
    std::string file;
    // Zero means not given; parse refuses it, which makes --page required.
    int widthMm = 0;
    int heightMm = 0;
    int dpi = 300;
    // Empty when no move was named, which runPrintLayout treats like a number at or past the end.
    std::optional<int> move;
    PRINT_OPTIONS options;
};

// Five digits at most, so the largest value is 99999. Signs are refused, and callers have to check
// for 0 themselves.
std::optional<int> number(const std::string& text)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// Turns a percentage into the number of the choice, not into a scale: 75 gives 2, and a value in
// between such as 60 gives nothing.
std::optional<int> sizeChoice(const std::string& text)
{
    if (text == "100") return 1;
    if (text == "75") return 2;
    if (text == "50") return 3;
    return std::nullopt;
}

std::optional<LAYOUT_ARGS> parse(const CliArgs& args)
{
    LAYOUT_ARGS a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--page" && hasValue) {
            const std::string& page = args[++i];
            // For 210x297 the x is at 3, which splits the text into 210 and 297. Without an x both
            // parts are empty, and a second x stays in the height and fails its digit test.
            const size_t x = page.find('x');
            const std::optional<int> w = x == std::string::npos ? std::nullopt : number(page.substr(0, x));
            const std::optional<int> h = x == std::string::npos ? std::nullopt : number(page.substr(x + 1));
            if (!w || !h) return std::nullopt;
            a.widthMm = *w;
            a.heightMm = *h;
        } else if ((arg == "--dpi" || arg == "--move" || arg == "--first" || arg == "--distant") && hasValue) {
            const std::optional<int> n = number(args[++i]);
            if (!n) return std::nullopt;
            if (arg == "--dpi") a.dpi = *n;
            else if (arg == "--move") a.move = *n;
            else if (arg == "--first") a.options.firstNumberedMove = *n;
            else {
                // One option does two things: it turns the list on and sets its limit.
                a.options.listDistantMoves = true;
                a.options.distanceLimit = *n;
            }
        } else if ((arg == "--diagram" || arg == "--number-size") && hasValue) {
            const std::optional<int> choice = sizeChoice(args[++i]);
            if (!choice) return std::nullopt;
            (arg == "--diagram" ? a.options.diagramSize : a.options.numberSize) = *choice;
        } else if (arg == "--numbers") {
            a.options.moveNumbers = true;
        } else if (arg == "--main") {
            a.options.position = 2;
        } else if (arg.rfind("--", 0) == 0 || !a.file.empty()) {
            return std::nullopt;
        } else {
            a.file = arg;
        }
    }
    // Checked after the loop, so the options may come in any order. A page side or resolution of 0
    // passes the digit test and is refused here.
    if (a.file.empty() || a.widthMm <= 0 || a.heightMm <= 0 || a.dpi <= 0) return std::nullopt;
    return a;
}

void printText(const char* what, const PRINT_TEXT& t)
{
    std::printf("%s %d %d font %d%s %s\n", what, t.x, t.y, t.fontHeight, t.bold ? " bold" : "",
                utf16ToUtf8(t.text).c_str());
}

void printPlan(const PRINT_PLAN& p)
{
    std::printf("page %d %d left %d top %d bottom %d\n", p.pageWidth, p.pageHeight, p.left, p.top, p.bottom);
    std::printf("diagram %d %d size %d cell %.2f\n", p.diagramLeft, p.diagramTop, p.diagramSize, p.cell);
    std::printf("fonts numbers %d %d header %d list %d\n", p.numberFontHeight, p.smallNumberFontHeight,
                p.headerFontHeight, p.listFontHeight);
    std::printf("columns %d lines %d step %d width %d height %d\n", p.columns, p.linesPerColumn, p.columnStep,
                p.columnWidth, p.lineHeight);
    printText("title", p.title);
    for (const PRINT_TEXT& t : p.lines) printText("line", t);
    std::printf("overflow %s\n", p.overflow ? "yes" : "no");
    // Points print as two letters counted from a: x 3 and y 15 give dp. A captured stone has one
    // extra number, other entries have two.
    for (const PRINT_LIST_ENTRY& e : p.list) {
        if (e.kind == PRINT_CAPTURED_STONE)
            std::printf("captured %d %c%c by %d\n", e.number, 'a' + e.x, 'a' + e.y, e.extra1);
        else
            std::printf("distant %d %c%c %d %d\n", e.number, 'a' + e.x, 'a' + e.y, e.extra1, e.extra2);
    }
    // Each comparison adds 1 or 0. The two counts are independent, so a point with both a colour
    // and a number is in both.
    int stones = 0;
    int numbered = 0;
    for (const PRINT_POINT& point : p.points) {
        stones += point.colour != 0;
        numbered += point.number > 0;
    }
    std::printf("stones %d numbered %d\n", stones, numbered);
}

// Reads the record, puts the board at the wanted move and prints the plan made from it. Bad
// options give the usage text before the file is opened.
int runPrintLayout(const CliArgs& args)
{
    const std::optional<LAYOUT_ARGS> a = parse(args);
    if (!a) return printUsage();
    CliBoard board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    if (!readCliRecordFile(board, game, members, a->file)) return 1;
    const int last = board.mainRecord->getLastNumber();
    board.selectPathRecord(board.mainRecord);
    // In a record of 120 moves, --move 50 gives 50, while 120, 200 or no option at all give -1.
    board.viewMove = a->move && *a->move < last ? *a->move : -1;
    // Must follow the choice of path and move, because the plan is made from the board as it
    // stands after this.
    board.rebuildPosition(false);
    // Millimetres of the printable area to device pixels.
    const PRINT_PAGE page{static_cast<int>(a->widthMm * static_cast<long>(a->dpi) * 10 / 254),
                          static_cast<int>(a->heightMm * static_cast<long>(a->dpi) * 10 / 254), a->dpi};
    // Text is measured by the estimating function passed here, since no printer device is at hand
    // to ask.
    printPlan(planPrintPage(board, game, members, a->options, page, estimateTextExtent));
    return 0;
}

const CliCommand command("print-layout",
                         "print-layout FILE --page WIDTHxHEIGHT (millimetres) [--dpi N] [--move N] [--main] "
                         "[--numbers] [--first N] [--distant LIMIT] [--diagram 100|75|50] [--number-size 100|75|50]",
                         runPrintLayout);

}  // namespace

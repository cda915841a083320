/*
 * Computes the layout of a printed game page without touching a printer: the caller passes the
 * page size and a text-measuring function and gets back positions, font heights, board points and
 * text lines. planPrintPage sizes the page, replays the game on a private copy of the board, and
 * then reads the stones, marks and prisoners of the final position. The replay also gathers
 * captured stones and distant moves, which become text lines below the diagram. The steps share
 * that one board copy, so the position has to be rebuilt at the printed move before anything is
 * read from it.
 */
#include "shell/print_plan.h"

#include "board/coordinates.h"
#include "board/point_drawing.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "store/choice_texts.h"
#include "store/result_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kTextColumnSample = 17000;
constexpr int kTextOverflow = 17001;
constexpr int kTextDate = 17002;
constexpr int kTextWhitePlayer = 17003;
constexpr int kTextBlackPlayer = 17004;
constexpr int kTextTerms = 17005;
constexpr int kTextLastMove = 17006;
constexpr int kTextPrisoners = 17007;
constexpr int kTextResult = 17008;
constexpr int kTextCapturedStone = 17009;
constexpr int kLineGap = 8;

struct RecordDeleter {
    void operator()(CKifuRecord* r) const { destroyKifuRecord(r); }
};

// The board the page is replayed on, so the shown board never moves.
class PrintBoard : public CIgoBoardBase {
public:
    // Needs a main record to copy; planPrintPage returns earlier for a board without one.
    PrintBoard(const CIgoBoardBase& shown, int position)
    {
        setBoardSize(shown.isSmallBoard);
        handicapCount = shown.handicapCount;
        numberOffset = shown.numberOffset;
        branchNumbersFromOne = shown.branchNumbersFromOne;
        mainRecord = shown.mainRecord->cloneKifuRecord(nullptr);
        addRecordToList(mainRecord);
        CKifuRecord* top = mainRecord;
        // The shown variation, found again in the copy through its child slots.
        for (int d = 1; position == 1 && d <= shown.pathDepth && top; ++d)
            top = top->childAt(shown.pathRecords[d]->slotInParent);
        // Unless position is 1 the loop is not entered and the main line is chosen. A child
        // missing in the copy makes top null and leads to the main line too.
        selectPathRecord(top ? top : mainRecord);
    }
};

// A record without entries ends just before its first number: firstNumber 21 gives 20.
int lastNumberOf(const CKifuRecord& r) { return r.getEntryCount() > 0 ? r.getLastNumber() : r.firstNumber - 1; }

bool isStone(const KIFU_REC* e) { return e && (e->kind == KIFU_BLACK || e->kind == KIFU_WHITE); }

// The member table comes first, so a renamed member prints under the current name; the name stored
// with the game serves when there is no member or no name.
std::u16string playerOf(MEMBER_TABLE& members, int member, const std::u16string& stored)
{
    const std::u16string name = member > 0 ? memberName(members, member) : u"";
    return name.empty() ? stored : name;
}

struct Replay {
    int lastMove = 0;
    int lastStoneNumber = 0;
    int lastX = 0;
    int lastY = 0;
    std::vector<PRINT_LIST_ENTRY> list;
};

void addEntry(Replay& r, const PRINT_LIST_ENTRY& e)
{
    // Entries beyond the limit are dropped silently while the replay goes on, so the diagram is
    // not affected.
    if (static_cast<int>(r.list.size()) < kMaxPrintListEntries) r.list.push_back(e);
}

// Replays move by move up to the printed move, noting every captured stone and, when
// asked, every move far from the one before.
Replay replay(PrintBoard& board, int target, const PRINT_OPTIONS& options)
{
    Replay r;
    bool havePrevious = false;
    int previousX = 0;
    int previousY = 0;
    for (int n = 1; n <= target; ++n) {
        const KIFU_REC* entry = board.getEntryAtNumber(n);
        if (!entry) continue;
        r.lastMove = n;
        // Set before the rebuild, which is given no move number of its own.
        board.viewMove = n;
        board.rebuildPosition(!board.isOnMainLine());
        // Other entries count for lastMove but not for lastStoneNumber, and the next distance is
        // still measured from the last stone.
        if (!isStone(entry)) continue;
        // Handicap stones are all number 1: they are no moves to list.
        if (n == 1 && board.handicapCount >= 2) continue;
        r.lastStoneNumber = n;
        r.lastX = entry->x;
        r.lastY = entry->y;
        // The count is capped at the size of the log, so the index stays inside the array.
        for (int i = 0; i < std::min(board.captureLogCount, kCaptureLogSize); ++i) {
            const CAPTURE_LOG_ENTRY& c = board.captureLog[i];
            // Only captures made by move n are taken; those of earlier moves still in the log
            // would otherwise be listed again.
            if (c.capturingNumber == n) addEntry(r, {PRINT_CAPTURED_STONE, c.capturedNumber, c.x, c.y, n, 0});
        }
        if (havePrevious && options.listDistantMoves) {
            const int dx = std::abs(entry->x - previousX);
            const int dy = std::abs(entry->y - previousY);
            // One axis is enough: with a limit of 5, going from (3,3) to (4,8) counts, as dy is 5.
            if (dx >= options.distanceLimit || dy >= options.distanceLimit)
                addEntry(r, {PRINT_DISTANT_MOVE, n, entry->x, entry->y, dx, dy});
        }
        // Reached only by listed stones, so the first move after handicap stones has nothing to be
        // compared with.
        havePrevious = true;
        previousX = entry->x;
        previousY = entry->y;
    }
    return r;
}

// Walks the board column by column and keeps only points with a stone or a mark, so an empty point
// has no entry.
std::vector<PRINT_POINT> diagramPoints(PrintBoard& board, const PRINT_OPTIONS& options)
{
    NUMBER_RULES rules;
    rules.numbersShown = true;
    rules.numberOffset = board.numberOffset;
    rules.relativeNumbering = board.relativeNumbering;
    rules.lineStart = board.lineStart;
    std::vector<PRINT_POINT> points;
    for (int x = 0; x <= board.maxIndex; ++x) {
        for (int y = 0; y <= board.maxIndex; ++y) {
            const GRID_STATE& p = board.point(x, y);
            const LABEL_CELL& cell = board.labels[pointIndex(x, y)];
            PRINT_POINT out{x, y, 0, 0, 0, {}};
            if (p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE) out.colour = p.colour;
            if (out.colour && options.moveNumbers) {
                // Stones numbered below the first wanted move stay bare; the lower bound of 1 also
                // drops zero and negative results other than the triangle.
                const int n = numberToDraw(p, true, rules);
                if (n == kNumberTriangle) out.markCode = MARK_TRIANGLE;
                else if (n >= std::max(1, options.firstNumberedMove)) out.number = n;
            }
            const int code = markCodeAt(p, cell);
            if ((code >= MARK_CIRCLE && code <= MARK_SMALL_LETTER) || code == MARK_SIGN_LABEL ||
                code == MARK_SIGN_LABEL_SMALL) {
                // Overrides a triangle set above, while a move number stays beside the mark.
                out.markCode = code;
                // These tests rest on the numeric order of the mark codes: text belongs to codes
                // from the capital letters up, sign text to those from MARK_SIGN_LABEL up. A new
                // code in between would change the outcome.
                if (code >= MARK_CAPITAL_LETTER) {
                    std::u16string sign;
                    const bool hasSign = code >= MARK_SIGN_LABEL && signLabelText(board, cell.letter, sign);
                    out.label = labelLook(code, cell.letter, hasSign ? sign.c_str() : nullptr, p.colour).text;
                }
            }
            if (out.colour || out.markCode) points.push_back(out);
        }
    }
    return points;
}

// The arguments have to fit the placeholders of the resource text in number and type.
std::u16string line(int textId, auto... args)
{
    return cutText(formatText(loadTextCopy(textId), args...), kPrintLineUnits);
}

// Builds the fixed header lines and then the list. The prisoner counts come from the position the
// board stands at, so the caller rebuilds it first.
std::vector<std::u16string> textLines(PrintBoard& board, const GAME_ID_INFO& game, MEMBER_TABLE& members,
                                      const PRINT_OPTIONS& options, const Replay& r, bool printsTheEnd)
{
    const int m = board.maxIndex;
    const int offset = board.numberOffset;
    std::vector<std::u16string> lines;
    lines.push_back(line(kTextDate, game.startDate.year, game.startDate.month, game.startDate.day));
    lines.push_back(line(kTextWhitePlayer, playerOf(members, game.whiteMember, game.whiteName)));
    lines.push_back(line(kTextBlackPlayer, playerOf(members, game.blackMember, game.blackName)));
    lines.push_back(line(kTextTerms, termsText(game.handicap, game.komi)));
    if (r.lastStoneNumber > 0)
        lines.push_back(line(kTextLastMove, r.lastStoneNumber + offset, columnLabelOf(r.lastX, m), rowLabelOf(r.lastY, m)));
    lines.push_back(line(kTextPrisoners, board.prisonersOfWhite, board.prisonersOfBlack));
    // The result is printed only for a decided game whose last main-line move is on the page; the
    // end of a variation says nothing about it.
    if (describeResult(game.result, game.margin).kind != ResultKind::InProgress && printsTheEnd && board.isOnMainLine())
        lines.push_back(line(kTextResult, formatResultText(game)));
    // A single space takes a row of its own and parts the header from the list.
    lines.push_back(u" ");

    std::vector<PRINT_LIST_ENTRY> list = r.list;
    // Brings the entries of one stone next to each other. The duplicate check below looks only at
    // the following entry, so it needs a distant move to sort ahead of a capture of the same
    // number.
    std::stable_sort(list.begin(), list.end(), [](const PRINT_LIST_ENTRY& a, const PRINT_LIST_ENTRY& b) {
        return a.number != b.number ? a.number < b.number : a.kind < b.kind;
    });
    const int first = std::max(1, options.firstNumberedMove);
    for (size_t i = 0; i < list.size(); ++i) {
        const PRINT_LIST_ENTRY& e = list[i];
        // The list is sorted, so nothing after this entry can be within the printed moves.
        if (e.number > r.lastMove) break;
        // Compared as printed, offset included: with an offset of -20 and a first number of 1,
        // move 15 becomes -5 and is left out.
        if (e.number + offset < first) continue;
        // The same stone listed again as captured: the capture line says it.
        if (e.kind == PRINT_DISTANT_MOVE && i + 1 < list.size() && list[i + 1].number == e.number) continue;
        if (e.kind == PRINT_CAPTURED_STONE)
            lines.push_back(line(kTextCapturedStone, e.number + offset, columnLabelOf(e.x, m), rowLabelOf(e.y, m),
                                 e.extra1 + offset));
        else
            lines.push_back(cutText(formatMoveText(e.number + offset, e.x, e.y), kPrintLineUnits));
    }
    return lines;
}

// Columns of lines below the diagram; a page with no room for a column gets the
// overflow line alone.
void layOutLines(PRINT_PLAN& plan, const std::vector<std::u16string>& lines, int textTop,
                 const PrintTextMeasure& measure)
{
    const TEXT_EXTENT sample = measure(loadTextCopy(kTextColumnSample), plan.listFontHeight, true);
    // At least 1 here and for the width, as both are used in divisors below.
    plan.lineHeight = std::max(1, sample.height);
    plan.columnWidth = std::max(1, sample.width);
    const int firstY = textTop + plan.lineHeight + kLineGap;
    const int usable = plan.pageWidth - 2 * plan.left;
    // With bottom 1000, textTop 600 and a line height of 12 this is (400 - 12) / 20 = 19 lines.
    // They start at y 620, and the last one, at 980, ends at 992.
    plan.linesPerColumn = std::max(0, (plan.bottom - textTop - plan.lineHeight) / (plan.lineHeight + kLineGap));
    plan.columns = std::max(0, usable / plan.columnWidth);
    // Spreads the columns over the usable width: 1000 with a column width of 300 gives 3 columns,
    // 333 apart.
    plan.columnStep = plan.columns > 0 ? usable / plan.columns : 0;
    auto text = [&](int x, int y, const std::u16string& t) {
        plan.lines.push_back({x, y, t, plan.listFontHeight, true});
    };
    if (plan.listFontHeight < 1) plan.linesPerColumn = plan.columns = 0;  // no font fits the page
    if (plan.linesPerColumn < 1 || plan.columns < 1) {
        plan.overflow = !lines.empty();
        if (plan.overflow) text(plan.left, firstY, loadTextCopy(kTextOverflow));
        return;
    }
    const int capacity = plan.linesPerColumn * plan.columns;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // Reached only when there is a line too many; exactly capacity lines fit without the
        // overflow text. That text goes one row below the last column, so it replaces no line.
        if (i == capacity) {
            plan.overflow = true;
            const int lastColumn = plan.columns - 1;
            text(plan.left + lastColumn * plan.columnStep, firstY + plan.linesPerColumn * (plan.lineHeight + kLineGap),
                 loadTextCopy(kTextOverflow));
            return;
        }
        // Columns fill from top to bottom: with 19 lines each, index 20 lands in column 1, row 1.
        const int column = i / plan.linesPerColumn;
        const int row = i % plan.linesPerColumn;
        text(plan.left + column * plan.columnStep, firstY + row * (plan.lineHeight + kLineGap), lines[i]);
    }
}

}  // namespace

// Estimates without a font by counting half-widths: characters below U+1100 and half-width
// katakana count one, others two. Two Latin letters and one kanji at height 10 make 4 halves, so
// 20 wide.
TEXT_EXTENT estimateTextExtent(const std::u16string& text, int fontHeight, bool)
{
    int halves = 0;
    for (const char16_t c : text) {
        if (c >= 0xDC00 && c <= 0xDFFF) continue;  // the second half of a pair
        const bool narrow = c < 0x1100 || (c >= 0xFF61 && c <= 0xFF9F);
        halves += narrow ? 1 : 2;
    }
    return {halves * fontHeight / 2, fontHeight};
}

PRINT_PLAN planPrintPage(const CIgoBoardBase& board, const GAME_ID_INFO& game, MEMBER_TABLE& members,
                         const PRINT_OPTIONS& options, const PRINT_PAGE& page, const PrintTextMeasure& measure)
{
    PRINT_PLAN plan;
    // A landscape page is planned no wider than it is high: 3000 by 2000 uses a width of 2000.
    plan.pageWidth = std::max(0, std::min(page.width, page.height));
    plan.pageHeight = std::max(0, page.height);
    plan.left = plan.pageWidth * 6 / 100;
    plan.top = plan.pageHeight * 2 / 100;
    plan.bottom = plan.pageHeight * 97 / 100;
    const int percent = options.diagramSize == 3 ? 50 : options.diagramSize == 2 ? 75 : 100;
    // The margin shrinks with the diagram: a page 1000 wide has a margin of 60, at 50 percent 30,
    // and the diagram is (1000 - 30) * 50 / 100 = 485.
    plan.left = plan.left * percent / 100;
    plan.diagramSize = (plan.pageWidth - plan.left) * percent / 100;
    plan.diagramLeft = plan.left;
    plan.diagramTop = plan.top;
    plan.maxIndex = board.maxIndex;
    // A strip of coordinates on the left and top, then a cell for every point.
    plan.cell = static_cast<float>(plan.diagramSize) / static_cast<float>(board.maxIndex + 2);
    const float scale = options.numberSize == 3 ? 0.5f : options.numberSize == 2 ? 0.75f : 1.0f;
    // Follows the cell, so numbers scale with the diagram: a cell of 40 at full size gives heights
    // of 12 and 9.
    plan.numberFontHeight = static_cast<int>(plan.cell * 0.75f * 0.4f * scale);
    plan.smallNumberFontHeight = static_cast<int>(plan.cell * 0.75f * 0.3f * scale);
    plan.headerFontHeight = static_cast<int>(plan.cell * 0.175f);
    plan.listFontHeight = plan.pageWidth / 200;
    // On a fine printer these heights would be a millimetre high.
    const int readable = page.dpi * kMinPrintTextPoints / 72;
    plan.headerFontHeight = std::max(plan.headerFontHeight, readable);
    plan.listFontHeight = std::max(plan.listFontHeight, readable);
    plan.title = {plan.left, plan.top / 4, cutText(game.gameName, kPrintLineUnits), plan.headerFontHeight, false};
    // Title and measures are already set, so a game without a record still yields a page with its
    // name.
    if (!board.mainRecord) return plan;

    PrintBoard print(board, options.position);
    // Refers to a record of the board copy and is valid only as long as print lives.
    const CKifuRecord& shownLine = *print.currentRecord();
    const int end = lastNumberOf(shownLine);
    // Position 1 prints up to the move on view, capped at the end of the line; a negative viewMove
    // or another position prints the whole line.
    const int target = options.position == 1 && board.viewMove >= 0 ? std::min(board.viewMove, end) : end;
    const Replay r = replay(print, target, options);
    // The replay stops at the last number that has an entry, which may lie before target, so the
    // position is set once more for all the reading below.
    print.viewMove = target;
    print.rebuildPosition(!print.isOnMainLine());
    plan.lastPrintedMove = r.lastMove;
    plan.prisonersWhite = print.prisonersOfWhite;
    plan.prisonersBlack = print.prisonersOfBlack;
    // Kept in the order of play, because textLines sorts a copy of its own.
    plan.list = r.list;
    plan.points = diagramPoints(print, options);

    // The text begins one cell below the diagram.
    const int textTop = plan.top + plan.diagramSize + static_cast<int>(std::lround(plan.cell));
    // target == end tells textLines that the line is printed to its last move, one of the
    // conditions for showing the result.
    layOutLines(plan, textLines(print, game, members, options, r, target == end), textTop, measure);
    return plan;
}

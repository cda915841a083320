/*
 * Decides what a single board point shows, leaving the drawing itself to the caller. markCodeAt
 * reduces the point's own mark and its label cell to one code, which markStyle turns into a shape
 * and labelLook into a text style. For sign labels the text comes first from signLabelText, which
 * searches the records on the shown path, and labelLook then shortens it. Sizes follow the
 * geometry passed in, apart from the fixed sizes of the small images, and nothing is remembered
 * between calls.
 */
#include "board/point_drawing.h"

#include "board/igo_board_base.h"

#include <algorithm>

namespace {

// Adding a half before the cast rounds to the nearest pixel for non-negative sizes: a cell of 23
// at 0.6 is 13.8, then 14.3, so 14.
int fraction(float cell, float part)
{
    return static_cast<int>(cell * part + 0.5f);
}

bool isStone(uint8_t colour)
{
    return colour == COLOUR_BLACK || colour == COLOUR_WHITE;
}

}  // namespace

bool stoneLook(uint8_t colour, const BOARD_GEOMETRY& g, STONE_LOOK& look)
{
    switch (colour) {
    case COLOUR_BLACK:
    case COLOUR_WHITE:
        look = {colour == COLOUR_WHITE, g.stoneSize, 255};
        return true;
    case COLOUR_GHOST_BLACK:
    case COLOUR_GHOST_WHITE:
        // Multiplying before dividing keeps the integer result close: a stone size of 22 gives 66
        // / 4 = 16. markStyle repeats the same size and alpha for the ghost marks, so change both
        // together.
        look = {colour == COLOUR_GHOST_WHITE, g.stoneSize * 3 / 4, 208};
        return true;
    default:
        return false;
    }
}

MARK_STYLE markStyle(int code, const BOARD_GEOMETRY& g)
{
    const float cell = g.cellWidth;
    switch (code) {
    case MARK_CIRCLE: return {MarkShape::Circle, kMarkRed, 4, fraction(cell, 0.6f)};
    case MARK_SQUARE: return {MarkShape::Square, kMarkRed, 3, fraction(cell, 0.5f)};
    case MARK_TRIANGLE: return {MarkShape::Triangle, kMarkRed, 3, fraction(cell, 0.5f)};
    case MARK_CROSS: return {MarkShape::Cross, kMarkRed, 3, fraction(cell, 0.5f)};
    case MARK_CAPITAL_LETTER:
    case MARK_SMALL_LETTER:
    case MARK_SIGN_LABEL:
    case MARK_SIGN_LABEL_SMALL: return {MarkShape::Letter, 0, 0, g.stoneSize};
    case MARK_GHOST_BLACK: return {MarkShape::Ghost, COLOUR_BLACK, 0, g.stoneSize * 3 / 4, 0, 208};
    case MARK_GHOST_WHITE: return {MarkShape::Ghost, COLOUR_WHITE, 0, g.stoneSize * 3 / 4, 0, 208};
    case MARK_TERRITORY_BLACK: return {MarkShape::Square, 0x000000, 3, fraction(cell, 0.3f)};
    case MARK_TERRITORY_WHITE: return {MarkShape::Square, 0xFFFFFF, 3, fraction(cell, 0.3f)};
    case MARK_FALSE_EYE: return {MarkShape::CrossSquare, kMarkRed, 3, fraction(cell, 0.4f)};
    case MARK_MAIL_LAST_MOVE: return {MarkShape::CornerImage, 0, 0, kMailMarkWidth, kPngMailMark, 192};
    case MARK_LAST_MOVE: return {MarkShape::Image, 0, 0, kLastMoveMarkSize, kPngLastMoveSquare, 192};
    case MARK_LAST_MOVE_BRANCHED: return {MarkShape::Image, 0, 0, kLastMoveMarkSize, kPngLastMoveCircle, 192};
    case MARK_BRANCH_PARENT_BLACK: return {MarkShape::SmallStone, COLOUR_BLACK, 0, g.stoneSize / 2, 0, 255};
    case MARK_BRANCH_PARENT_WHITE: return {MarkShape::SmallStone, COLOUR_WHITE, 0, g.stoneSize / 2, 0, 255};
    case MARK_BRANCH_START_BLACK: return {MarkShape::SmallStone, COLOUR_BLACK, 0, g.stoneSize * 2 / 5, 0, 224};
    case MARK_BRANCH_START_WHITE: return {MarkShape::SmallStone, COLOUR_WHITE, 0, g.stoneSize * 2 / 5, 0, 224};
    case MARK_RECENT_NUMBER: return {MarkShape::Number};
    // An unknown code gets MarkShape::None, the default shape.
    default: return {};
    }
}

MARK_STYLE commentCircleStyle(const BOARD_GEOMETRY& g)
{
    // 0.175 of a cell is the radius: the ring sits inside the stone.
    return {MarkShape::Circle, kCommentYellow, 6, fraction(g.cellWidth, 0.35f)};
}

int markCodeAt(const GRID_STATE& p, const LABEL_CELL& cell)
{
    // The comment bit is masked out of the test, so a point that only carries a comment still
    // takes its mark from the label cell. A real mark on the point wins over the cell.
    uint8_t source = (p.mark & ~kMarkCommentBit) != 0 ? p.mark : cell.kind;
    if ((source & kMarkOnStoneOnly) && !isStone(p.colour))
        return 0;
    return source & kMarkCodeMask;
}

int numberToDraw(const GRID_STATE& p, bool force, const NUMBER_RULES& rules)
{
    // With numbers off and no force, n becomes 0. A positive shownNumber still passes the next
    // test as long as firstNumberedMove is not above 0.
    int n = rules.numbersShown || force ? p.moveNumber : 0;
    if (n < rules.firstNumberedMove || (n == 0 && p.shownNumber <= 0))
        return kNumberNone;
    if (p.shownNumber > 0)
        return p.shownNumber;  // already counted from the start of its line
    if (rules.animationRunning) {
        n -= rules.animationNumberOffset;
        return n > 0 ? n : kNumberNone;
    }
    if (rules.baseMove > 0) {
        // Counting from baseMove 10 with no offset, move 12 shows 12 - 10 + 1 = 3. Moves before
        // the base come out at 0 or less and stay blank.
        n = p.moveNumber - rules.baseMove + 1 + rules.numberOffset;
        return n > 0 ? n : kNumberNone;
    }
    if (rules.relativeNumbering) {
        // Stones of the line carry their relative number as shownNumber; the stone
        // the line starts from is number 0 and shows the triangle.
        return n - rules.lineStart + 1 == 0 ? kNumberTriangle : kNumberNone;
    }
    // The first move number belongs to the handicap stones here, so move 2 shows 1 and move 1
    // shows nothing.
    if (rules.numberOffset == -1)
        return n < 2 ? kNumberNone : n - 1;
    return n > 0 ? n : kNumberNone;
}

uint32_t numberColour(uint8_t colour)
{
    return colour == COLOUR_BLACK || colour == COLOUR_GHOST_BLACK ? 0xFFFFFF : 0x000000;
}

bool isRecentNumberedMove(int moveNumber, int shownMove, int numberedBeforeLast)
{
    // With 5 numbered moves and move 10 shown, the distance 5 exceeds 3 and moves 5 to 9 qualify;
    // move 10 itself does not. With move 8 shown the distance is 3 and none qualify.
    if (numberedBeforeLast <= 0 || shownMove - numberedBeforeLast <= 3)
        return false;
    return moveNumber >= shownMove - numberedBeforeLast && moveNumber < shownMove;
}

std::u16string cutText(const std::u16string& text, int maxUnits)
{
    if (static_cast<int>(text.size()) <= maxUnits)
        return text;
    // maxUnits must be at least 1, because the unit before the cut is read. With a limit of 63 and
    // a high surrogate at index 62, 62 units remain.
    size_t end = static_cast<size_t>(maxUnits);
    const char16_t last = text[end - 1];
    if (last >= 0xD800 && last <= 0xDBFF)
        --end;  // a high surrogate without its partner
    return text.substr(0, end);
}

LABEL_LOOK labelLook(int code, int letter, const char16_t* signText, uint8_t stoneColour)
{
    LABEL_LOOK look;
    if (code == MARK_CAPITAL_LETTER || code == MARK_SMALL_LETTER) {
        look.text = std::u16string(1, static_cast<char16_t>((code == MARK_CAPITAL_LETTER ? u'A' : u'a') + letter));
    } else {
        look.text = signText ? cutText(signText, kMaxLabelUnits) : u"?";
        // The "?" for a missing label is one unit long, so it keeps the normal font.
        look.smallFont = code == MARK_SIGN_LABEL_SMALL && look.text.size() > 1;
    }
    const bool stone = isStone(stoneColour);
    // Ghost colours do not count as stones, so the background is filled there as on an empty
    // point.
    look.fillBackground = !stone;
    look.whiteText = stoneColour == COLOUR_BLACK && look.text.size() == 1;
    return look;
}

bool signLabelText(CIgoBoardBase& board, int letter, std::u16string& text)
{
    const int code = letter;  // labels are registered under 64 + slot
    // The search starts at the deepest line, so a variation's label hides a parent's label in the
    // same slot.
    for (int d = board.pathDepth; d >= 0; --d) {
        CKifuRecord* record = board.getPathRecord(d);
        if (!record)
            continue;
        const SIGN_LABEL* label = record->getSignLabel(code);
        if (!label)
            continue;
        const char16_t* comment = record->getComment(label->commentIndex);
        // A label without its comment ends the search; a parent's label is not used in its place.
        if (!comment)
            return false;
        // A negative length is raised to 0, since the cast to size_t would otherwise make it huge.
        text.assign(comment, static_cast<size_t>(std::max(0, record->getCommentLength(label->commentIndex))));
        return true;
    }
    return false;
}

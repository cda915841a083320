/*
 * Checks the functions that decide how a board point looks, without drawing anything. For one
 * point, stoneLook gives the stone, markCodeAt picks the mark code from the grid and the label
 * cell, and markStyle turns that code into a shape, pen, size and image. numberToDraw chooses the
 * move number under the current numbering rules, and labelLook the text and colours of a letter or
 * sign. The functions get their input as arguments, so the tests need neither a board nor a host
 * platform.
 */
#include "board/point_drawing.h"

#include "platform/utf.h"

#include <gtest/gtest.h>

namespace {

BOARD_GEOMETRY normal19()
{
    // The expected sizes below, such as 45 for a stone and 33 for a ghost, hold for this geometry,
    // so other arguments here would call for new numbers in the tables.
    return makeBoardGeometry(856, 920, 18, false);
}

GRID_STATE stone(uint8_t colour, int16_t number, int16_t shown = 0)
{
    // Zeroes the other fields, so a test point has no mark unless the test sets one. A shown
    // number of 0 means there is none, and the move number counts instead.
    GRID_STATE p{};
    p.colour = colour;
    p.moveNumber = number;
    p.shownNumber = shown;
    return p;
}

TEST(PointDrawingTest, StonesAndGhostsHaveTheirSizeAndAlpha)
{
    const BOARD_GEOMETRY g = normal19();
    STONE_LOOK look;
    ASSERT_TRUE(stoneLook(COLOUR_BLACK, g, look));
    EXPECT_FALSE(look.white);
    EXPECT_EQ(look.size, 45);
    EXPECT_EQ(look.alpha, 255);
    ASSERT_TRUE(stoneLook(COLOUR_GHOST_WHITE, g, look));
    EXPECT_TRUE(look.white);
    EXPECT_EQ(look.size, 33);
    EXPECT_EQ(look.alpha, 208);
    // An empty point gives false, meaning there is no stone to draw.
    EXPECT_FALSE(stoneLook(COLOUR_EMPTY, g, look));
}

TEST(PointDrawingTest, EveryMarkCodeHasAShape)
{
    const BOARD_GEOMETRY g = normal19();
    struct Case {
        int code;
        MarkShape shape;
        int penWidth;
        int size;
        int imageId;
        int alpha;
    };
    // A pen width of 0 goes with the shapes that are not outlined, and an image id is set just for
    // the image shapes. The last two rows, 0 and 30, stand for codes without a mark: they must
    // give None and not some neighbouring shape.
    const Case cases[] = {
        {MARK_CIRCLE, MarkShape::Circle, 4, 27, 0, 255},
        {MARK_SQUARE, MarkShape::Square, 3, 23, 0, 255},
        {MARK_TRIANGLE, MarkShape::Triangle, 3, 23, 0, 255},
        {MARK_CROSS, MarkShape::Cross, 3, 23, 0, 255},
        {MARK_CAPITAL_LETTER, MarkShape::Letter, 0, 45, 0, 255},
        {MARK_SMALL_LETTER, MarkShape::Letter, 0, 45, 0, 255},
        {MARK_GHOST_BLACK, MarkShape::Ghost, 0, 33, 0, 208},
        {MARK_GHOST_WHITE, MarkShape::Ghost, 0, 33, 0, 208},
        {MARK_TERRITORY_BLACK, MarkShape::Square, 3, 14, 0, 255},
        {MARK_TERRITORY_WHITE, MarkShape::Square, 3, 14, 0, 255},
        {MARK_FALSE_EYE, MarkShape::CrossSquare, 3, 18, 0, 255},
        {MARK_MAIL_LAST_MOVE, MarkShape::CornerImage, 0, 12, kPngMailMark, 192},
        {MARK_LAST_MOVE, MarkShape::Image, 0, 24, kPngLastMoveSquare, 192},
        {MARK_LAST_MOVE_BRANCHED, MarkShape::Image, 0, 24, kPngLastMoveCircle, 192},
        {MARK_BRANCH_PARENT_BLACK, MarkShape::SmallStone, 0, 22, 0, 255},
        {MARK_BRANCH_PARENT_WHITE, MarkShape::SmallStone, 0, 22, 0, 255},
        {MARK_BRANCH_START_BLACK, MarkShape::SmallStone, 0, 18, 0, 224},
        {MARK_BRANCH_START_WHITE, MarkShape::SmallStone, 0, 18, 0, 224},
        {MARK_RECENT_NUMBER, MarkShape::Number, 0, 0, 0, 255},
        {MARK_SIGN_LABEL, MarkShape::Letter, 0, 45, 0, 255},
        {MARK_SIGN_LABEL_SMALL, MarkShape::Letter, 0, 45, 0, 255},
        {0, MarkShape::None, 0, 0, 0, 255},
        {30, MarkShape::None, 0, 0, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const MARK_STYLE s = markStyle(c.code, g);
        EXPECT_EQ(s.shape, c.shape);
        EXPECT_EQ(s.penWidth, c.penWidth);
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ(s.imageId, c.imageId);
        EXPECT_EQ(s.alpha, c.alpha);
    }
    // The table has no colour column, so a few colours are checked here.
    EXPECT_EQ(markStyle(MARK_CIRCLE, g).colour, kMarkRed);
    EXPECT_EQ(markStyle(MARK_TERRITORY_BLACK, g).colour, 0x000000u);
    EXPECT_EQ(markStyle(MARK_TERRITORY_WHITE, g).colour, 0xFFFFFFu);
    // The comment circle has a style function of its own because a comment is a bit in the grid
    // mark, not a mark code that markStyle could look up.
    EXPECT_EQ(commentCircleStyle(g).colour, kCommentYellow);
    EXPECT_EQ(commentCircleStyle(g).penWidth, 6);
}

TEST(PointDrawingTest, TheGridMarkComesBeforeTheLabelCellAndStoneOnlyMarksNeedAStone)
{
    struct Case {
        const char* name;
        uint8_t colour;
        uint8_t gridMark;
        uint8_t labelKind;
        int code;
    };
    // The comment bit is stripped first, and if a code is left, it wins. Otherwise the label's
    // kind is used, without its stone-only flag, and that flag turns the result into 0 on an empty
    // point. A grid mark holding just the comment bit therefore must not hide the label.
    const Case cases[] = {
        {"grid mark", COLOUR_BLACK, MARK_LAST_MOVE, MARK_CIRCLE, MARK_LAST_MOVE},
        {"comment bit alone leaves the label", COLOUR_BLACK, kMarkCommentBit, MARK_CIRCLE, MARK_CIRCLE},
        {"comment bit is not a code", COLOUR_WHITE, kMarkCommentBit | MARK_CROSS, 0, MARK_CROSS},
        {"label on an empty point", COLOUR_EMPTY, 0, MARK_CAPITAL_LETTER, MARK_CAPITAL_LETTER},
        {"stone-only on an empty point", COLOUR_EMPTY, 0, kMarkOnStoneOnly | MARK_TRIANGLE, 0},
        {"stone-only on a stone", COLOUR_WHITE, 0, kMarkOnStoneOnly | MARK_TRIANGLE, MARK_TRIANGLE},
        {"nothing", COLOUR_BLACK, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GRID_STATE p = stone(c.colour, 5);
        p.mark = c.gridMark;
        LABEL_CELL cell{};
        cell.kind = c.labelKind;
        EXPECT_EQ(markCodeAt(p, cell), c.code);
    }
}

TEST(PointDrawingTest, NumbersFollowHandicapRelativeAndAnimatedNumbering)
{
    struct Case {
        const char* name;
        NUMBER_RULES rules;
        GRID_STATE p;
        bool force;
        int number;
    };
    // In the rules, the value after the on switch is the lower bound, then come the animation
    // switch with its offset, the handicap offset, the relative switch with its first move, and
    // the base move. With handicap offset -1, White's move 2 is drawn as 2 - 1 = 1 and Black's
    // stone 1 would be 0, so it gets none. A branch's shown number 3 is used as it is, not lowered
    // to 2. With base move 30, move 31 gives 31 - 30 + 1 = 2, while 28 gives -1 and draws nothing.
    const Case cases[] = {
        {"numbers off", {}, stone(COLOUR_BLACK, 7), false, kNumberNone},
        {"numbers off but forced", {}, stone(COLOUR_BLACK, 7), true, 7},
        {"numbers on", {true}, stone(COLOUR_WHITE, 8), false, 8},
        {"setup stone", {true}, stone(COLOUR_BLACK, 0), false, kNumberNone},
        {"below the mail lower bound", {true, 20}, stone(COLOUR_BLACK, 19), false, kNumberNone},
        {"handicap: White's first move is 1", {true, 0, false, 0, -1}, stone(COLOUR_WHITE, 2), false, 1},
        {"handicap stones carry no number", {true, 0, false, 0, -1}, stone(COLOUR_BLACK, 1), false, kNumberNone},
        {"shown number of a branch", {true, 0, false, 0, -1}, stone(COLOUR_BLACK, 41, 3), false, 3},
        {"relative: the line's own stones", {true, 0, false, 0, 0, true, 10}, stone(COLOUR_BLACK, 12, 3), false, 3},
        {"relative: the starting stone is 0", {true, 0, false, 0, 0, true, 10}, stone(COLOUR_BLACK, 9), false,
         kNumberTriangle},
        {"relative: earlier stones", {true, 0, false, 0, 0, true, 10}, stone(COLOUR_BLACK, 5), false, kNumberNone},
        {"animation subtracts its offset", {true, 0, true, 1, -1}, stone(COLOUR_WHITE, 2), false, 1},
        {"animation: offset reaching the move draws nothing", {true, 0, true, 5}, stone(COLOUR_WHITE, 5), false,
         kNumberNone},
        {"from a base move", {true, 0, false, 0, 0, false, 0, 30}, stone(COLOUR_BLACK, 31), false, 2},
        {"before the base move", {true, 0, false, 0, 0, false, 0, 30}, stone(COLOUR_BLACK, 28), false, kNumberNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Animation replaces the handicap offset and does not add to it: move 2 with animation
        // offset 1 gives 1, where applying -1 as well would give 0. In relative numbering from
        // move 10, the stone just before it, move 9, gets a triangle instead of a number.
        EXPECT_EQ(numberToDraw(c.p, c.force, c.rules), c.number);
    }
    EXPECT_EQ(numberColour(COLOUR_BLACK), 0xFFFFFFu);
    // A ghost takes the number colour of the stone it stands for.
    EXPECT_EQ(numberColour(COLOUR_GHOST_BLACK), 0xFFFFFFu);
    EXPECT_EQ(numberColour(COLOUR_WHITE), 0x000000u);
}

TEST(PointDrawingTest, RecentMovesKeepTheirNumbersOnlyDeepEnoughIntoTheGame)
{
    // With 3 recent moves at move 50, the range runs from 50 - 3 = 47 up to 49.
    EXPECT_TRUE(isRecentNumberedMove(47, 50, 3));
    EXPECT_TRUE(isRecentNumberedMove(49, 50, 3));
    EXPECT_FALSE(isRecentNumberedMove(50, 50, 3));  // the shown move is numbered on its own
    EXPECT_FALSE(isRecentNumberedMove(46, 50, 3));
    // Move 4 is within the last three before 6, so the depth rule alone refuses it.
    EXPECT_FALSE(isRecentNumberedMove(4, 6, 3));    // 6 - 3 is not above 3
    // A count of 0 switches recent numbers off.
    EXPECT_FALSE(isRecentNumberedMove(49, 50, 0));
}

TEST(PointDrawingTest, LettersAndSignLabels)
{
    struct Case {
        const char* name;
        int code;
        int letter;
        const char16_t* sign;
        uint8_t colour;
        const char* text;
        bool smallFont, white, fill;
    };
    // Letters count from 0, so 2 gives C. Sign labels take their text from the sign string, and a
    // null string gives a question mark. The text is white on a black stone and black elsewhere,
    // the background is filled on empty points, and the small font belongs to the small label
    // code, not to the length of the text.
    const Case cases[] = {
        {"capital on an empty point", MARK_CAPITAL_LETTER, 2, nullptr, COLOUR_EMPTY, "C", false, false, true},
        {"small letter on a black stone", MARK_SMALL_LETTER, 0, nullptr, COLOUR_BLACK, "a", false, true, false},
        {"letter on a white stone", MARK_CAPITAL_LETTER, 0, nullptr, COLOUR_WHITE, "A", false, false, false},
        {"sign label", MARK_SIGN_LABEL, 64, u"+", COLOUR_BLACK, "+", false, true, false},
        {"long small label", MARK_SIGN_LABEL_SMALL, 65, u"劫材", COLOUR_BLACK, "劫材", true, false, false},
        {"long label in large characters", MARK_SIGN_LABEL, 65, u"劫材", COLOUR_EMPTY, "劫材", false, false, true},
        {"missing label", MARK_SIGN_LABEL, 66, nullptr, COLOUR_EMPTY, "?", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LABEL_LOOK look = labelLook(c.code, c.letter, c.sign, c.colour);
        EXPECT_EQ(utf16ToUtf8(look.text), c.text);
        EXPECT_EQ(look.smallFont, c.smallFont);
        EXPECT_EQ(look.whiteText, c.white);
        EXPECT_EQ(look.fillBackground, c.fill);
    }
}

TEST(PointDrawingTest, LongLabelsAreCutWithoutSplittingASurrogatePair)
{
    std::u16string text(62, u'a');
    text += u"\U00020BB7";  // two code units at 63 and 64
    // The text has 62 + 2 = 64 units and the limit is 63. A plain cut would keep the first half of
    // the pair, so the cut goes back one more unit to 62.
    EXPECT_EQ(cutText(text, kMaxLabelUnits).size(), 62u);
    EXPECT_EQ(cutText(u"short", kMaxLabelUnits), u"short");
    // labelLook applies the same limit. Here no pair is in the way, so the full 63 units stay.
    EXPECT_EQ(labelLook(MARK_SIGN_LABEL, 64, std::u16string(100, u'x').c_str(), 0).text.size(), 63u);
}

}  // namespace

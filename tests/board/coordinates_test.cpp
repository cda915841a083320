/*
 * Checks the text of column, row and move labels for each combination of style, language and
 * origin used here. The label functions take just an index; style, origin and board size come from
 * global settings, and the language comes from the host. A test must therefore set these before it
 * asks for a label, and the fixture puts the settings and size back afterwards.
 */
#include "board/coordinates.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace {

struct CoordinatesTest : ::testing::Test {
    ScopedHostPlatform host;
    void TearDown() override
    {
        setCoordinateSettings({});
        setGlobalMaxIndex(18);
    }
};

std::string s(const char16_t* text)
{
    return utf16ToUtf8(text);
}

TEST_F(CoordinatesTest, LabelStylesAndLanguages)
{
    struct Case {
        const char* name;
        int xStyle;
        int yStyle;
        bool japanese;
        int index;
        const char* column;
        const char* columnPadded;
        const char* row;
        const char* rowPadded;
    };
    // Padding adds one blank before a single character, full-width in Japanese and ASCII
    // otherwise; letters get none. Upper-case letters leave out I, so index 8 is J and index 18 is
    // T, while the lower-case style keeps i.
    const Case cases[] = {
        {"defaults, Japanese", 1, 0, true, 0, "１", "　１", "一", "　一"},
        {"defaults, tenth", 1, 0, true, 9, "１０", "１０", "十", "　十"},
        {"defaults, last", 1, 0, true, 18, "１９", "１９", "十九", "十九"},
        {"style 0 is digits", 0, 1, true, 4, "５", "　５", "５", "　５"},
        {"ASCII digits", 1, 1, false, 4, "5", " 5", "5", " 5"},
        {"letters", 2, 3, true, 8, "i", "i", "J", "J"},
        {"upper-case skips I", 3, 3, true, 18, "T", "T", "T", "T"},
    };
    for (const Case& c : cases) {
        host.japanese = c.japanese;
        COORDINATE_SETTINGS settings;
        settings.xLabelStyle = c.xStyle;
        settings.yLabelStyle = c.yStyle;
        setCoordinateSettings(settings);
        EXPECT_EQ(s(columnLabel(c.index)), c.column) << c.name;
        EXPECT_EQ(s(columnLabelPadded(c.index)), c.columnPadded) << c.name;
        EXPECT_EQ(s(rowLabel(c.index)), c.row) << c.name;
        EXPECT_EQ(s(rowLabelPadded(c.index)), c.rowPadded) << c.name;
    }
}

TEST_F(CoordinatesTest, OriginMirrorsTheLabelsOnEitherBoardSize)
{
    struct Case {
        const char* name;
        int origin;
        int maxIndex;
        const char* topLeftColumn;
        const char* topLeftRow;
    };
    // A mirrored label is taken from maxIndex - index: with 12 as the last index, row 0 becomes 12
    // and reads 13. Origin 1 mirrors the rows, origin 2 both directions.
    const Case cases[] = {
        {"top left", 0, 18, "１", "一"},
        {"bottom left", 1, 18, "１", "十九"},
        {"bottom left, 13x13", 1, 12, "１", "十三"},
        {"bottom right", 2, 18, "１９", "十九"},
        {"bottom right, 13x13", 2, 12, "１３", "十三"},
    };
    for (const Case& c : cases) {
        COORDINATE_SETTINGS settings;
        settings.coordinateOrigin = c.origin;
        setCoordinateSettings(settings);
        setGlobalMaxIndex(c.maxIndex);
        EXPECT_EQ(s(columnLabel(0)), c.topLeftColumn) << c.name;
        EXPECT_EQ(s(rowLabel(0)), c.topLeftRow) << c.name;
    }
}

TEST_F(CoordinatesTest, MoveTextFollowsTheLanguage)
{
    // The indices count from 0, so 3 and 15 read 4 and 16. The move number is padded to three
    // characters. The row stays in kanji in either language because its style is unchanged.
    EXPECT_EQ(utf16ToUtf8(formatMoveText(5, 3, 15)), "  5 （４，十六）");
    host.japanese = false;
    EXPECT_EQ(utf16ToUtf8(formatMoveText(123, 3, 15)), "123 (4, 十六)");
}

TEST_F(CoordinatesTest, IndicesOffTheTableNameTheEdge)
{
    // An index past either end is held at the nearest label instead of reading outside the table.
    EXPECT_EQ(s(columnLabel(40)), "１９");
    EXPECT_EQ(s(rowLabel(-3)), "一");
}

}  // namespace

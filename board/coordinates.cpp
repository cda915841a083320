/*
 * Turns 0-based board points into the column and row names shown to the user. Each label call maps
 * the point through columnIndex or rowIndex, which mirror it for the chosen origin and clamp it,
 * and then picks a constant string by label style and, for digits, interface language. The
 * settings and the largest index are process-wide and start with the values of a 19-line board.
 * The functions ending in Of take the largest index from the caller but still follow the shared
 * settings.
 */
#include "board/coordinates.h"

#include "board/grid.h"
#include "platform/format.h"
#include "platform/platform.h"

namespace {

COORDINATE_SETTINGS g_settings;
int g_maxIndex = kGridLines - 1;

using LabelTable = const char16_t* const[kGridLines];

LabelTable kKanji = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十",
                     u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九"};
LabelTable kKanjiPadded = {u"　一", u"　二", u"　三", u"　四", u"　五", u"　六", u"　七",
                           u"　八", u"　九", u"　十", u"十一", u"十二", u"十三", u"十四",
                           u"十五", u"十六", u"十七", u"十八", u"十九"};
LabelTable kWideDigits = {u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"１０",
                          u"１１", u"１２", u"１３", u"１４", u"１５", u"１６", u"１７", u"１８", u"１９"};
LabelTable kWideDigitsPadded = {u"　１", u"　２", u"　３", u"　４", u"　５", u"　６", u"　７",
                                u"　８", u"　９", u"１０", u"１１", u"１２", u"１３", u"１４",
                                u"１５", u"１６", u"１７", u"１８", u"１９"};
LabelTable kDigits = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10",
                      u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18", u"19"};
LabelTable kDigitsPadded = {u" 1", u" 2", u" 3", u" 4", u" 5", u" 6", u" 7", u" 8", u" 9", u"10",
                            u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18", u"19"};
LabelTable kLower = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j",
                     u"k", u"l", u"m", u"n", u"o", u"p", u"q", u"r", u"s"};
// No "I": it is too easily read as "J" or "1".
LabelTable kUpper = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"J", u"K",
                     u"L", u"M", u"N", u"O", u"P", u"Q", u"R", u"S", u"T"};

// Out-of-range indices (a damaged record) name the nearest edge rather than read past a table.
int clampIndex(int i)
{
    // The bound is the table length, also on a 13-line board, so a result can index every label
    // table without another check.
    return i < 0 ? 0 : i >= kGridLines ? kGridLines - 1 : i;
}

int columnIndex(int x, int maxIndex)
{
    // Only origin 2 counts columns from the right: with maxIndex 18, x = 3 becomes 15 and reads 16
    // in digits.
    return clampIndex(g_settings.coordinateOrigin == 2 ? maxIndex - x : x);
}

int rowIndex(int y, int maxIndex)
{
    // Origins 1 and 2 both count rows from the bottom; with maxIndex 12, y = 0 becomes 12 and
    // reads 13 in digits.
    return clampIndex(g_settings.coordinateOrigin != 0 ? maxIndex - y : y);
}

const char16_t* digitLabel(int i, bool padded)
{
    if (platform().isJapaneseInterface())
        return padded ? kWideDigitsPadded[i] : kWideDigits[i];
    return padded ? kDigitsPadded[i] : kDigits[i];
}

// Callers pass style 2 or 3 only. The alphabets part at index 8, where lower case has "i" and
// upper case "J".
const char16_t* letterLabel(int style, int i)
{
    return style == 2 ? kLower[i] : kUpper[i];
}

}  // namespace

void setCoordinateSettings(const COORDINATE_SETTINGS& settings)
{
    g_settings = settings;
}

const COORDINATE_SETTINGS& coordinateSettings()
{
    return g_settings;
}

void setGlobalMaxIndex(int maxIndex)
{
    g_maxIndex = maxIndex;
}

int globalMaxIndex()
{
    return g_maxIndex;
}

const char16_t* columnLabel(int x)
{
    return columnLabelOf(x, g_maxIndex);
}

const char16_t* columnLabelOf(int x, int maxIndex)
{
    const int i = columnIndex(x, maxIndex);
    const int style = g_settings.xLabelStyle;
    // Styles other than 2 and 3 fall back to digits, so style 0 means digits for columns but kanji
    // for rows.
    return style == 2 || style == 3 ? letterLabel(style, i) : digitLabel(i, false);
}

const char16_t* columnLabelPadded(int x)
{
    const int i = columnIndex(x, g_maxIndex);
    const int style = g_settings.xLabelStyle;
    // Letters need no padded table, since each label is a single character.
    return style == 2 || style == 3 ? letterLabel(style, i) : digitLabel(i, true);
}

const char16_t* rowLabel(int y)
{
    return rowLabelOf(y, g_maxIndex);
}

const char16_t* rowLabelOf(int y, int maxIndex)
{
    const int i = rowIndex(y, maxIndex);
    switch (g_settings.yLabelStyle) {
    case 0: return kKanji[i];
    case 2:
    case 3: return letterLabel(g_settings.yLabelStyle, i);
    default: return digitLabel(i, false);
    }
}

const char16_t* rowLabelPadded(int y)
{
    const int i = rowIndex(y, g_maxIndex);
    switch (g_settings.yLabelStyle) {
    case 0: return kKanjiPadded[i];
    case 2:
    case 3: return letterLabel(g_settings.yLabelStyle, i);
    default: return digitLabel(i, true);
    }
}

std::u16string formatMoveText(int number, int x, int y)
{
    // The full-width brackets and comma match the full-width digits that digitLabel picks under
    // the same condition.
    if (platform().isJapaneseInterface())
        return formatText(u"%3d （%s，%s）", number, columnLabel(x), rowLabel(y));
    return formatText(u"%3d (%s, %s)", number, columnLabel(x), rowLabel(y));
}

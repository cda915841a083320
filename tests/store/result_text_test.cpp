/*
 * Checks how results, typed points and game terms are turned into text or numbers, mostly from
 * tables of cases. A stored margin carries both points and the way of winning, so the first table
 * concentrates on the limits at 1000 and 2000 and on values no dialog would store. The points
 * table covers the opposite direction and keeps typed numbers below those limits.
 */
#include "platform/host/host_platform.h"
#include "store/choice_texts.h"
#include "store/game_settings_dialog.h"
#include "store/result_points.h"
#include "store/result_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ResultCase {
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // or underscores.
    const char* name;
    int winner;
    float margin;
    const char16_t* text;
    const char* code;
};

// Margins below 1000 are points, those from 1000 to below 2000 a resignation, and those from 2000
// a win on time. Points are rounded to tenths first, so 6.96 shows as 7 without decimals. Negative
// and not-a-number margins show as 0 points, and their code ends after the plus sign.
const ResultCase kResults[] = {
    {"BlackByHalfPoints", 1, 6.5f, u"黒6.5目勝ち", "B+6.5"},
    {"BlackByWholePoints", 1, 7.0f, u"黒7目勝ち", "B+7"},
    {"WhiteByHalfPoint", 2, 0.5f, u"白0.5目勝ち", "W+0.5"},
    {"TenthsRoundToWhole", 1, 6.96f, u"黒7目勝ち", "B+7"},
    {"WhiteResigns", 2, 1000.0f, u"白中押し勝ち", "W+R"},
    {"JustBelowOnTime", 1, 1999.0f, u"黒中押し勝ち", "B+R"},
    {"OnTime", 1, 2000.0f, u"黒時間切れ勝ち", "B+T"},
    {"LongOnTime", 2, 2750.0f, u"白時間切れ勝ち", "W+T"},
    {"Draw", 3, 0.0f, u"持碁", "Draw"},
    {"DrawIgnoresMargin", 3, 1000.0f, u"持碁", "Draw"},
    {"NoMargin", 1, 0.0f, u"黒0目勝ち", "B+"},
    {"NegativeMarginFromAFile", 2, -4.0f, u"白0目勝ち", "W+"},
    {"NotANumberFromAFile", 1, std::numeric_limits<float>::quiet_NaN(), u"黒0目勝ち", "B+"},
    {"InProgress", 0, 0.0f, u"対局中", ""},
    {"UnknownWinnerIsInProgress", 7, 5.0f, u"対局中", ""},
};

class ResultText : public ::testing::TestWithParam<ResultCase> {
protected:
    ScopedHostPlatform host;
};

TEST_P(ResultText, ShowsTheWinnerAndMarginAsTheListsDo)
{
    const ResultCase& c = GetParam();
    EXPECT_EQ(formatResultText(c.winner, c.margin), c.text);
    EXPECT_EQ(resultCode(c.winner, c.margin), c.code);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultText, ::testing::ValuesIn(kResults),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ResultProgress, AnOpenGameNamesItsLastMoveAndTheMailState)
{
    ScopedHostPlatform host;
    // Move 42 by White with its column and row. The move number is padded, so 7 takes the same
    // width as 42, and a pass replaces the coordinates.
    GAME_PROGRESS stone{42, 2, false, u"４", u"十六", MailMoveState::Unsent};
    EXPECT_EQ(formatResultText(0, 0, stone), u"対局中　最終：白 42手（４、十六） 未送信");
    GAME_PROGRESS pass{7, 1, true, {}, {}, MailMoveState::None};
    EXPECT_EQ(formatResultText(0, 0, pass), u"対局中　最終：黒  7手（パス）");
    GAME_ID_INFO game;
    game.result = kResultNone;
    // Without progress data the text stops after the state of the game.
    EXPECT_EQ(formatResultText(game), u"対局中");
    // A column of 80 characters makes the text too long, and it must be cut to exactly the
    // maximum.
    stone.column = std::u16string(80, u'A');
    EXPECT_EQ(formatResultText(0, 0, stone).size(), kMaxResultTextLength);
}

TEST(ResultProgress, TheGameSettingsShowAStoredResult)
{
    ScopedHostPlatform host;
    MEMBER_TABLE members;
    GAME_ID_INFO game;
    game.result = kResultWhiteWins;
    game.margin = kMarginResignation;
    EXPECT_EQ(editedGameSettings(game, members, 16, false, 0).statusText, u"白中押し勝ち");
    game.result = kResultNone;
    // For an open game the settings show nothing, where the lists show 対局中.
    EXPECT_EQ(editedGameSettings(game, members, 16, false, 0).statusText, u"");
}

struct PointsCase {
    const char* name;
    const char16_t* typed;
    PointsStatus status;
    float points;
};

const PointsCase kPoints[] = {
    {"Whole", u"6", PointsStatus::Read, 6.0f},
    {"HalfPoint", u"6.5", PointsStatus::Read, 6.5f},
    {"TenthsCutToHalfPoints", u"6.7", PointsStatus::Read, 6.5f},
    {"TenthsBelowHalfCutToWhole", u"6.4", PointsStatus::Read, 6.0f},
    {"OnlyOneDigitAfterThePoint", u"6.59", PointsStatus::Read, 6.5f},
    {"FullWidth", u"１２．５", PointsStatus::Read, 12.5f},
    {"MixedWidths", u"1２.５", PointsStatus::Read, 12.5f},
    {"StopsAtOtherCharacters", u"3目半", PointsStatus::Read, 3.0f},
    {"PointWithoutDigit", u"3.", PointsStatus::Read, 3.0f},
    {"NoDigitsReadsAsZero", u"目", PointsStatus::Read, 0.0f},
    {"Blanks", u"　 ", PointsStatus::Empty, 0.0f},
    {"Empty", u"", PointsStatus::Empty, 0.0f},
    {"JustBelowTheLimit", u"999.5", PointsStatus::Read, 999.5f},
    {"ThousandWouldReadAsResignation", u"1000", PointsStatus::TooLarge, 0.0f},
    {"FullWidthThousand", u"２０００", PointsStatus::TooLarge, 0.0f},
    {"HugeNumberDoesNotOverflow", u"99999999999999999999999", PointsStatus::TooLarge, 0.0f},
    {"LeadingZeros", u"0000000000000000000007", PointsStatus::Read, 7.0f},
};

class PointsInput : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointsInput, ReadsDigitsOfBothWidthsInHalfPoints)
{
    const PointsCase& c = GetParam();
    const POINTS_INPUT input = parsePoints(c.typed);
    EXPECT_EQ(input.status, c.status);
    // An exact comparison works because halves have an exact float value. For input that is empty
    // or too large the points are 0.
    EXPECT_EQ(input.points, c.points);
}

INSTANTIATE_TEST_SUITE_P(Typed, PointsInput, ::testing::ValuesIn(kPoints),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TermsText, HandicapTextsAndKomiFromBothLists)
{
    ScopedHostPlatform host;
    // Komi matters only without handicap, so {1, 6.5} shows 自由置碁. Half a point and zero have words
    // of their own, and a negative komi is shown by 逆 before its size: -3.5 gives 逆3.5目.
    const std::pair<std::pair<int, float>, const char16_t*> cases[] = {
        {{0, 6.5f}, u"６.５目"},  {{0, 0.5f}, u"半目"},      {{0, 0.0f}, u"無し"},
        {{0, -3.5f}, u"逆3.5目"}, {{0, 6.0f}, u"６目"},      {{0, -25.0f}, u"逆25目"},
        {{0, 10.5f}, u"10.5目"},    {{0, -30.0f}, u"逆30目"},  {{1, 6.5f}, u"自由置碁"},
        {{4, 0.5f}, u"４子"},     {{12, 0.0f}, u"自由12子"},
    };
    for (const auto& [terms, text] : cases)
        EXPECT_EQ(termsText(terms.first, terms.second), text) << terms.first << " " << terms.second;
}

}  // namespace

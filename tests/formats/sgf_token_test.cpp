#include "formats/sgf_token.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace {

// The tokens of a text, one per line: code, then the value or the point.
std::string tokens(std::u16string_view text, SgfDialect dialect)
{
    SgfTokenizer t;
    t.text = text;
    t.dialect = dialect;
    std::string out;
    for (int guard = 0; guard < 100; ++guard) {
        const int code = t.nextSgfToken();
        out += std::to_string(code);
        if (code == kSgfOpen && t.bracketTag) out += "(" + utf16ToUtf8(std::u16string(1, t.bracketTag)) + ")";
        const bool point = code == kSgfB || code == kSgfW || code == kSgfAB || code == kSgfAW ||
                           (code >= kSgfMA && code <= kSgfLB);
        if (point) out += ":" + std::to_string(t.x) + "," + std::to_string(t.y);
        if (code == kSgfLB) out += ":" + utf16ToUtf8(std::u16string(1, t.label));
        if (!point && code >= kSgfFF) out += "=" + utf16ToUtf8(t.value);
        out += " ";
        if (code <= kSgfZero) break;
    }
    return out;
}

}  // namespace

TEST(SgfTokenizer, TokensOfBothDialects)
{
    struct Case {
        std::u16string_view text;
        SgfDialect dialect;
        const char* expected;
    };
    const Case cases[] = {
        {u"(;GM[1]SZ[19] ;B[pd]c[hi])", SgfDialect::Own, "1 3 5=1 6=19 3 14:15,3 15=hi 2 -1 "},
        {u"(R;b[aa])", SgfDialect::Own, "1(R) 3 14:0,0 2 -1 "},
        // continuation values of list properties, an invalid one skipped
        {u"AB[aa][zz][cc]TR[bb]LB[cc:A][dd:+]", SgfDialect::Own,
         "11:0,0 11:2,2 31:1,1 34:2,2:A 34:3,3:+ -1 "},
        // B[] and W[] are passes; "tt" and a "t" row are kept as given
        {u";B[];W[tt];B[at]", SgfDialect::Own, "3 14:19,19 3 13:19,19 3 14:0,19 -1 "},
        // unknown and invalid properties are skipped, their extra values too
        {u";CA[UTF-8][x]AE[aa]B[aaa]C[]KOMI[6]W[bb]", SgfDialect::Own, "3 13:1,1 -1 "},
        // an identifier without value is skipped up to a ";" or returns ")"
        {u"X;B[aa]Y)", SgfDialect::Own, "14:0,0 2 -1 "},
        // own dialect: a backslash does not escape and the value ends at the first "]"
        {u"C[a\\]b]", SgfDialect::Own, "15=a\\ -1 "},
        {u"C[a\\]b\\\\c\\\nd\ne]", SgfDialect::Standard, "15=a]b\\cd\ne -1 "},
        {u"(\n;\nAB\n[aa]\n[bb])", SgfDialect::Standard, "1 3 11:0,0 11:1,1 2 -1 "},
        // a value without its "]" ends the text; a zero code unit stops
        {u";C[open", SgfDialect::Own, "3 -1 "},
        {std::u16string_view(u";\0;", 3), SgfDialect::Own, "3 0 "},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.text, c.dialect), c.expected) << utf16ToUtf8(c.text);
}

TEST(SgfTokenizer, ValueHelpers)
{
    for (const char16_t* dt : {u"2024-05-06", u"2024/05/06", u"2024.05.06", u" 2024-5-6,7"}) {
        const SGF_DATE d = parseSgfDate(dt);
        EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20240506) << utf16ToUtf8(dt);
    }
    EXPECT_EQ(parseSgfDate(u"1999").month, 0);
    EXPECT_EQ(parseSgfDate(u"2024-99-06").month, 0);

    struct Elapsed {
        const char16_t* in;
        int elapsed;
        const char16_t* rest;
    };
    for (const Elapsed& c : {Elapsed{u"<30>Hello", 30, u"Hello"}, Elapsed{u"<40000>text", -666, u"text"},
                             Elapsed{u"<32760>", 32760, u""}, Elapsed{u"<99999999999999>", -32767, u""},
                             Elapsed{u"<>x", 0, u"<>x"}, Elapsed{u"<12x", 0, u"<12x"}}) {
        std::u16string comment = c.in;
        EXPECT_EQ(parseElapsedPrefix(comment), c.elapsed) << utf16ToUtf8(c.in);
        EXPECT_EQ(comment, c.rest);
    }

    EXPECT_DOUBLE_EQ(parseSgfNumber(u"6.5"), 6.5);
    EXPECT_DOUBLE_EQ(parseSgfNumber(u"-0.5pts"), -0.5);
    EXPECT_DOUBLE_EQ(parseSgfNumber(u"x1"), 0);
    EXPECT_EQ(parseSgfInteger(u"3 stones"), 3);
    EXPECT_EQ(parseSgfInteger(u"99999999999999999"), 2147483647);
}

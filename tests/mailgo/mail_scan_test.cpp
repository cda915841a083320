/*
 * Covers the steps that turn mail text into lines, headings and tokens, and the building of mailto
 * links in the other direction. Scanning works with a position that each token call moves forward,
 * so the calls in a test depend on their order. Headings are recognised either by a fixed keyword
 * or by a title pattern with stars. The link tests compare exact strings, because one unescaped
 * character would change how a mail program splits the link.
 */
#include "mailgo/mail_scan.h"
#include "mailgo/mailto_link.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

TEST(MailScan, TokensEndAtSeparatorsAndRememberTheMark)
{
    // Half-width and full-width spaces both separate tokens, and several in a row count as one
    // gap. A comma-like mark is remembered in endMark, while a space leaves it 0.
    const std::u16string line = u"１２手　４、十六　　comment, more";
    size_t pos = 0;
    EXPECT_EQ(nextMailToken(line, pos).text, u"１２手");
    const MAIL_TOKEN column = nextMailToken(line, pos);
    EXPECT_EQ(column.text, u"４");
    EXPECT_EQ(column.endMark, u'、');
    const MAIL_TOKEN row = nextMailToken(line, pos);
    EXPECT_EQ(row.text, u"十六");
    EXPECT_EQ(row.endMark, 0);
    EXPECT_FALSE(row.endsLine);

    const std::u16string names = u"Taro Yamada , Hanako";
    pos = 0;
    // The third argument lets a token contain spaces, as names need. The token then runs to the
    // comma, and the space before the comma is dropped.
    const MAIL_TOKEN first = nextMailToken(names, pos, true);
    EXPECT_EQ(first.text, u"Taro Yamada");
    EXPECT_EQ(first.endMark, u',');
    EXPECT_TRUE(nextMailToken(names, pos, true).endsLine);
}

TEST(MailScan, TitlePatternMatchesAnywhereWithStarsForOneOrMore)
{
    struct Case {
        std::u16string line;
        std::u16string pattern;
        bool matches;
    };
    // For xaaab the star may not swallow all it can: it has to stop at "xa" so that "aab" is still
    // left to match. The full-width star works like the plain one.
    const Case cases[] = {
        {u"第12局 vs Taro", u"第*局", true},
        {u"Re: 第3局", u"第*局", true},
        {u"第局", u"第*局", false},        // the star needs a character
        {u"第12回", u"第*局", false},
        {u"xaaab", u"*aab", true},         // the star must give characters back
        {u"abc", u"abc*", false},
        {u"abcd", u"abc*", true},
        {u"ab", u"*b", true},
        {u"b", u"*b", false},
        {u"anything", u"**", false},      // no literal character
        {u"anything", u"", false},
        {u"第１局", u"第＊局", true},
    };
    for (const Case& c : cases) EXPECT_EQ(matchTitlePattern(c.line, c.pattern), c.matches) << (&c - cases);
}

TEST(MailScan, HeadingNames)
{
    ScopedHostPlatform host;
    const MAIL_HEADING_RULES rules = mailHeadingRules(u"第*局");
    struct Case {
        std::u16string line;
        MailHeadingKind kind;
        std::u16string name;
    };
    const std::u16string longName(250, u'n');
    // A keyword heading gives the text after the keyword, trimmed of both kinds of spaces, whereas
    // a pattern heading gives the whole line. A keyword with nothing behind it is still a heading,
    // with an empty name. A quoted line is none, since the keyword does not begin it.
    const Case cases[] = {
        {u"【対局】 春の一局", MailHeadingKind::Keyword, u"春の一局"},
        {u"[GAME]   Spring game  　", MailHeadingKind::Keyword, u"Spring game"},
        {u"第5局 山田", MailHeadingKind::Pattern, u"第5局 山田"},
        {u"【対局】" + longName, MailHeadingKind::Keyword, longName.substr(0, kMailGameNameMax)},
        {u"【対局】 ", MailHeadingKind::Keyword, u""},
        {u"> 【対局】 quoted", MailHeadingKind::None, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mailHeadingKind(c.line, rules), c.kind) << (&c - cases);
        EXPECT_EQ(mailHeadingName(c.line, rules), c.name) << (&c - cases);
    }
}

TEST(MailScan, SgfRecordsAreNoMail)
{
    EXPECT_TRUE(looksLikeSgf(u"(;GM[1])"));
    // A byte order mark, line ends and blanks may stand before the bracket, and blanks between it
    // and the semicolon.
    EXPECT_TRUE(looksLikeSgf(u"\uFEFF \r\n(  \t;FF[4]"));
    EXPECT_FALSE(looksLikeSgf(u"(comment) ;"));
    EXPECT_FALSE(looksLikeSgf(u"【対局】 (;"));
    EXPECT_FALSE(looksLikeSgf(u"("));
}

TEST(MailScan, LinesSplitAtEveryLineEnd)
{
    // The pair \r\n ends one line, not two, and an empty line is kept as an entry of its own.
    const auto lines = splitMailLines(u"a\r\nb\nc\rd\n\ne");
    const std::vector<std::u16string_view> expected = {u"a", u"b", u"c", u"d", u"", u"e"};
    EXPECT_EQ(lines, expected);
}

TEST(MailtoLink, EncodesEverythingOutsideTheUnreservedSet)
{
    EXPECT_EQ(percentEncodeMailto(u"a b&c=d?e%f#g"), u"a%20b%26c%3Dd%3Fe%25f%23g");
    // Escaping works on the UTF-8 bytes, so this one character becomes three escapes.
    EXPECT_EQ(percentEncodeMailto(u"黒"), u"%E9%BB%92");
    EXPECT_EQ(percentEncodeMailto(u"x\r\ny"), u"x%0D%0Ay");
    // A name from the opponent cannot add a recipient or a header.
    const std::u16string link =
        buildMailtoLink(u"taro@example.com", u"Game&cc=evil@example.com", u"body");
    EXPECT_EQ(link, u"mailto:taro@example.com?Subject=Game%26cc%3Devil%40example.com&body=body");
    // The @ of the address stays readable, but ? and = are escaped so that the address cannot
    // begin the header part.
    EXPECT_EQ(buildMailtoLink(u"a@b?cc=c", u"", u""), u"mailto:a@b%3Fcc%3Dc?Subject=&body=");
    EXPECT_EQ(buildMailtoLink(u"", u"", std::u16string(kMailtoLinkLimit, u'x')), u"");
    // At most 1024 characters: "mailto:?Subject=&body=" and the body.
    EXPECT_EQ(buildMailtoLink(u"", u"", std::u16string(1002, u'x')).size(), 1024u);
    // The fixed part takes 22 characters, so 1003 more make 1025. The result is then empty rather
    // than a link with a cut body.
    EXPECT_EQ(buildMailtoLink(u"", u"", std::u16string(1003, u'x')), u"");
}

TEST(MailtoLink, BodyLineEndsAreTheEscapedPair)
{
    // The closing empty line becomes an escaped space between two line ends. Line ends are written
    // in lower case here, unlike those from percentEncodeMailto.
    EXPECT_EQ(mailtoBodyFromText(u"[GAME] g\nMOVE 1 4,4   a,b\n\n"),
              u"%5BGAME%5D%20g%0d%0aMOVE%201%204%2C4%20%20%20a%2Cb%0d%0a%20%0d%0a");
    // Comment lines below a move keep their place as lines of the body.
    EXPECT_EQ(mailtoBodyFromText(u"h\nm\\r\nrest\\r\r\nlast\n\n"), u"h%0d%0am%5Cr%0d%0arest%5Cr%0d%0alast%0d%0a%20%0d%0a");
}

}  // namespace

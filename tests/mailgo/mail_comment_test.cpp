/*
 * Checks how a move comment is cut to fit the lines of a mail and joined again on the other side.
 * Splitting gives the text for the move line, a flag and the continuation, where a final backslash
 * joins two lines directly and a backslash with r stands for a line break. The reader follows
 * these markers until a line without one. The tests pin the split itself, then send comments
 * through both halves, then feed in a comment longer than the reader keeps.
 */
#include "mailgo/mail_comment.h"
#include "mailgo/mail_parse.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

TEST(MailComment, SplitsLongAndMultiLineComments)
{
    struct Case {
        std::u16string comment;
        std::u16string onMoveLine;
        bool split;
        std::u16string continuation;
    };
    const std::u16string forty = u"0123456789012345678901234567890123456789";
    const std::u16string sixty(60, u'a');
    const Case cases[] = {
        {u"short", u"short", false, u""},
        {forty, forty.substr(0, 32) + u"\\", true, forty.substr(32)},
        {u"line one\r\nline two", u"line one\\r", true, u"line two"},
        {u"a\r\nb\r\nc", u"a\\r", true, u"b\\r\r\nc"},
        {u"a\nb", u"a\\r", true, u"b"},
        {u"x\r\n" + sixty, u"x\\r", true, std::u16string(48, u'a') + u"\\\r\n" + std::u16string(12, u'a')},
        // What would read as a marker at the end gets a real one and an empty line.
        {u"C:\\", u"C:\\\\", true, u""},
        {u"ends\\r", u"ends\\r\\", true, u""},
        {u"a\r\nb\\", u"a\\r", true, u"b\\\\\r\n"},
    };
    for (const Case& c : cases) {
        const MAIL_COMMENT_TEXT t = splitMailComment(c.comment);
        // The pointer difference prints the index of the failing case.
        EXPECT_EQ(t.onMoveLine, c.onMoveLine) << (&c - cases);
        EXPECT_EQ(t.split, c.split) << (&c - cases);
        EXPECT_EQ(t.continuation, c.continuation) << (&c - cases);
    }
}

// What a reader joins from the lines a sender wrote gives the comment back.
TEST(MailComment, ReaderJoinsWhatTheSenderSplit)
{
    ScopedHostPlatform host;
    // The last entry puts a backslash of the comment itself at the 32nd place, right where the
    // move line ends, and then runs one character past a continuation line.
    const std::u16string comments[] = {
        u"short",
        std::u16string(40, u'x'),
        std::u16string(200, u'y'),
        u"line one\r\nline two\r\n\r\nline four",
        u"trailing break\r\n",
        u"C:\\",
        u"ends\\r",
        u"\\\\\\",
        std::u16string(47, u'z') + u"\\" + std::u16string(10, u'z'),
        std::u16string(31, u'q') + u"\\\r\n" + std::u16string(48, u'w') + u"\\",
    };
    for (const std::u16string& comment : comments) {
        const MAIL_COMMENT_TEXT t = splitMailComment(comment);
        std::u16string text = u"1 4,4  " + t.onMoveLine + u"\n";
        // Added even when the continuation is empty, as for "C:\\". The resulting empty line is
        // what ends the comment; without it the reader would take the next move for its
        // continuation.
        if (t.split) text += t.continuation + u"\n";
        // A second move after the comment shows that the reader stopped at the right line and
        // swallowed nothing.
        text += u"2 5,5\n";
        const auto lines = splitMailLines(text);
        const auto read = readMoveLines(lines, 0, false);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].comment, comment);
        EXPECT_EQ(read[1].number, 2);
        EXPECT_FALSE(read[1].hasComment);
    }
}

TEST(MailComment, ReaderCutsVeryLongCommentsButEndsThemAtTheRightLine)
{
    ScopedHostPlatform host;
    std::u16string text = u"1 4,4  start\\\n";
    // These lines bring 4000 characters, past the limit. Text beyond it is dropped, but the lines
    // still have to be consumed, or they would be read as moves.
    for (int i = 0; i < 100; ++i) text += std::u16string(40, u'c') + u"\\\n";
    text += u"end\n2 5,5\n";
    const auto read = readMoveLines(splitMailLines(text), 0, false);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].comment.size(), kMailCommentMax);
    EXPECT_EQ(read[1].number, 2);
}

}  // namespace

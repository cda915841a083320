/*
 * Exercises the text layer: printf-like formatting, UTF and code page conversion, numbered texts,
 * message boxes and the text cache. Where a ScopedHostPlatform is used for messages, they collect
 * in host.messages instead of being shown, so a test can check both what was raised and that
 * nothing was.
 */
#include "platform/format.h"
#include "platform/host/host_platform.h"
#include "platform/messages.h"
#include "platform/text_cache.h"
#include "platform/texts.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

TEST(FormatText, ConversionsOfTheStringTable)
{
    struct Case {
        std::u16string_view format;
        std::u16string expected;
        std::u16string actual;
    };
    // Each row calls formatText itself because the argument types differ; the format is repeated
    // only to label a failure. %c takes either a character or its code, so 90 gives Z.
    const Case cases[] = {
        {u"%3d （%s，%s）", u"  7 （四，十六）", formatText(u"%3d （%s，%s）", 7, u"四", u"十六")},
        {u"%0.1f目", u"6.5目", formatText(u"%0.1f目", 6.5)},
        {u"%-4s|", u"ab  |", formatText(u"%-4s|", u"ab")},
        {u"%05d", u"00042", formatText(u"%05d", 42)},
        {u"%c%c", u"AZ", formatText(u"%c%c", u'A', 90)},
        {u"%%0d%%0a", u"%0d%0a", formatText(u"%%0d%%0a")},
        {u"%x", u"ff", formatText(u"%x", 255)},
        {u"%.2s", u"ab", formatText(u"%.2s", u"abc")},
        {u"%s %d", u" ", formatText(u"%s %d")},  // missing arguments format as nothing
        {u"%d", u"", formatText(u"%d", u"text")}, // a text for %d is not a number
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << utf16ToUtf8(c.format);
}

TEST(FormatText, MismatchedArgumentsNeverCrash)
{
    EXPECT_EQ(formatText(u"%s", 5), u"");
    EXPECT_EQ(formatText(u"%", 5), u"");
    // An unknown conversion is copied through as written, unlike a known one with the wrong
    // argument, which gives nothing.
    EXPECT_EQ(formatText(u"%q"), u"%q");
    // The result is cut at 512 characters however wide the field asks to be.
    EXPECT_EQ(formatText(u"%999999999d", 1).size(), 512u);
}

TEST(Utf, RoundTripAndInvalidBytes)
{
    // 𠮷 lies outside the 16-bit range, so the round trip also covers a surrogate pair.
    const std::u16string text = u"黒番 𠮷 abc";
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
    EXPECT_TRUE(isValidUtf8(utf16ToUtf8(text)));
    // C0 AF is an overlong form of the slash, and E3 81 is a three-byte sequence missing its last
    // byte.
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(isValidUtf8("\xE3\x81"));
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
    EXPECT_EQ(utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
}

TEST(Texts, FetchByNumberAndMissingNotice)
{
    ScopedHostPlatform host;
    EXPECT_EQ(std::u16string(loadText(11600)), u"禁じ手です。");
    EXPECT_EQ(loadTextCopy(11201), u"現在表示中の棋譜は変更されています。保存しますか？");
    EXPECT_TRUE(host.messages.empty());

    // A negative number quietly yields an empty text; only an unknown positive one raises the
    // notice.
    EXPECT_EQ(std::u16string(loadText(-5)), u"");
    EXPECT_TRUE(host.messages.empty());

    EXPECT_EQ(std::u16string(loadText(12345)), u"");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"コード(12345)に該当する文字列が見つかりません。");
    EXPECT_EQ(host.messages[0].title, u"文字列取得");

    host.japanese = false;
    EXPECT_EQ(loadTextCopy(12345), u"");
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, u"No string found for Code(12345).");
    EXPECT_EQ(host.messages[1].title, u"Load String");
    EXPECT_EQ(host.messages[1].kind, MessageKind::Notice);
}

TEST(Messages, AnswersComeFromTheScriptAndLongTextsShowEmpty)
{
    ScopedHostPlatform host;
    // Answers are used up in order, the first question getting false and the second true.
    host.answers = {false, true};
    EXPECT_FALSE(askYesNo(u"手順%d", u"確認", 3));
    EXPECT_TRUE(askYesNoOwned(42, u"b", u"t"));
    EXPECT_EQ(host.messages[0].text, u"手順3");
    EXPECT_EQ(host.messages[1].owner, 42u);

    // A text of 512 characters is shown whole; from 513 on it is shown empty rather than cut.
    for (size_t length : {size_t(512), size_t(513), size_t(600)}) {
        showNotice(u"%s", u"長い", std::u16string(length, u'x'));
        EXPECT_EQ(host.messages.back().text.size(), length <= 512 ? length : 0u) << length;
    }
}

TEST(Codepages, ShiftJisBothWays)
{
    ScopedHostPlatform host;
    std::string sjis;
    ASSERT_TRUE(host.encodeCodePage(932, u"黒番", sjis));
    EXPECT_EQ(sjis, "\x8d\x95\x94\xd4");
    std::u16string back;
    ASSERT_TRUE(host.decodeCodePage(932, sjis, back));
    EXPECT_EQ(back, u"黒番");
}

TEST(TextCache, TableTextsAndTheirFixedForms)
{
    ScopedHostPlatform host;
    preloadTextCache();
    EXPECT_EQ(cachedText(10002), u"白");
    EXPECT_EQ(cachedLanguageFreeText(10002), u"White");
    EXPECT_EQ(cachedText(14004), u"%s手　%s%s%s");
    EXPECT_EQ(cachedLanguageFreeText(14004), u"MOVE %s %s%s%s");
    EXPECT_EQ(cachedText(11600), u"禁じ手です。");  // outside the cache: fetched
    EXPECT_EQ(cachedLanguageFreeText(11600), u"");
    // Lookups keep working after the cache is freed, and without any notice.
    freeTextCache();
    EXPECT_EQ(cachedText(10003), u"黒");
    EXPECT_TRUE(host.messages.empty());
}

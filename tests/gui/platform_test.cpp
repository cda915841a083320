// The Win32 backend of the platform layer, through the same calls the core makes.
#include "gui_support.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/utf.h"
#include "platform/win32/win32_platform.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The string table as the resource compiler saw it, and as the compiler sees it.
const std::map<int, std::u16string_view>& sourceTable()
{
// Each STR entry of the included list becomes one map pair. The empty u"" in front joins with the
// entry's literal and makes the whole of it UTF-16, so the entries have to be string literals.
#define STR(id, text) {id, u"" text},
    static const std::map<int, std::u16string_view> table = {
#include "resources/strings.inc"
    };
#undef STR
    return table;
}

// The fake shell and the interface language outlive a test. The shell is reset before each test,
// so box indexes start at 0; the language is set back after it, so a switch to English stays in
// its own test.
class PlatformTest : public testing::Test {
protected:
    void SetUp() override { resetFakeShell(); }
    void TearDown() override { Win32Platform::current()->setJapaneseInterface(true); }
};

}  // namespace

TEST_F(PlatformTest, EveryStringTableEntryLoadsUnchanged)
{
    int checked = 0;
    for (const auto& [id, text] : sourceTable()) {
        // Only the first 1023 units are compared: an entry of 1500 is expected to come back cut to
        // 1023, a shorter one whole.
        EXPECT_EQ(loadTextCopy(id), text.substr(0, 1023)) << id;
        ++checked;
    }
    EXPECT_GT(checked, 100);
    // Japanese, and escapes turned into real control characters.
    EXPECT_EQ(std::u16string(loadText(11201)), u"現在表示中の棋譜は変更されています。保存しますか？");
    EXPECT_EQ(loadTextCopy(11205), u"メール碁の送信が行われていない対局があります\r\n送信しないで処理を続行しますか？");
    EXPECT_EQ(std::u16string(loadText(103)), u"Morivo");
    EXPECT_TRUE(fakeShell().boxes.empty());
}

TEST_F(PlatformTest, MissingStringNoticeInTheInterfaceLanguage)
{
    // A negative id gives an empty text silently, while 12345 and 54321 are ordinary ids without
    // an entry and bring up a box, one in each language.
    EXPECT_EQ(std::u16string(loadText(-3)), u"");
    EXPECT_TRUE(fakeShell().boxes.empty());

    EXPECT_EQ(std::u16string(loadText(12345)), u"");
    Win32Platform::current()->setJapaneseInterface(false);
    EXPECT_EQ(loadTextCopy(54321), u"");

    ASSERT_EQ(fakeShell().boxes.size(), 2u);
    EXPECT_EQ(fakeShell().boxes[0].text, L"コード(12345)に該当する文字列が見つかりません。");
    EXPECT_EQ(fakeShell().boxes[0].title, L"文字列取得");
    EXPECT_EQ(fakeShell().boxes[1].text, L"No string found for Code(54321).");
    EXPECT_EQ(fakeShell().boxes[1].title, L"Load String");
    for (const ShownBox& box : fakeShell().boxes)
        EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(PlatformTest, QuestionsAreAnsweredAndOwnedAsAsked)
{
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // One answer for each question, in order: IDYES has to come back as true, IDNO as false.
    fakeShell().answers = {IDYES, IDNO};
    EXPECT_TRUE(askYesNoOwned(reinterpret_cast<WindowRef>(owner), u"%sを削除しますか？", u"対局の削除", u"第1局"));
    EXPECT_FALSE(askYesNoOwned(reinterpret_cast<WindowRef>(owner), u"続行しますか？", u"確認"));
    ASSERT_EQ(fakeShell().boxes.size(), 2u);
    EXPECT_EQ(fakeShell().boxes[0].owner, owner);
    EXPECT_EQ(fakeShell().boxes[0].text, L"第1局を削除しますか？");
    EXPECT_EQ(fakeShell().boxes[0].title, L"対局の削除");
    DestroyWindow(owner);
}

TEST_F(PlatformTest, ClipboardKeepsUnicodeText)
{
    IPlatform& sys = platform();
    // The first text has a character that takes two UTF-16 units and a line end; the second is one
    // letter, so leftovers of the longer text would show.
    for (const std::u16string& text : {std::u16string(u"(;GM[1]SZ[19]PB[黒番 𠮷])\r\n"), std::u16string(u"x")}) {
        ASSERT_TRUE(sys.setClipboardText(text));
        std::u16string back;
        ASSERT_TRUE(sys.getClipboardText(back));
        EXPECT_EQ(back, text);
    }
}

TEST_F(PlatformTest, CodePagesConvertBothWaysAndRefuseWhatTheyCannotHold)
{
    IPlatform& sys = platform();
    std::string sjis;
    ASSERT_TRUE(sys.encodeCodePage(932, u"黒番", sjis));
    EXPECT_EQ(sjis, "\x8d\x95\x94\xd4");
    std::u16string back;
    ASSERT_TRUE(sys.decodeCodePage(932, sjis, back));
    EXPECT_EQ(back, u"黒番");

    std::string utf8;
    // The second character is a surrogate pair in UTF-16 and has to become one sequence of four
    // bytes, f0 a0 ae b7, not two of three.
    ASSERT_TRUE(sys.encodeCodePage(65001, u"碁𠮷", utf8));
    EXPECT_EQ(utf8, "\xe7\xa2\x81\xf0\xa0\xae\xb7");

    EXPECT_FALSE(sys.encodeCodePage(932, u"한국", sjis));    // no Hangul in Shift_JIS
    EXPECT_FALSE(sys.decodeCodePage(932, "\x81", back));      // a lead byte alone
    // c0 af spells a slash in two bytes where UTF-8 allows only one.
    EXPECT_FALSE(sys.decodeCodePage(65001, "\xc0\xaf", back));
    // Empty input counts as success and has to leave back empty, whatever the calls before put
    // there.
    EXPECT_TRUE(sys.decodeCodePage(932, "", back));
    EXPECT_TRUE(back.empty());
}

// The code pages that record files name through their charset.
TEST_F(PlatformTest, CodePagesOfForeignRecordFilesDecode)
{
    struct Case {
        int codePage;
        std::string bytes;
        std::u16string text;
    };
    // 936 and 54936 share their two-byte codes, so the same bytes give the same name. In
    // "M\xfcller" the escape ends at the l, which is no hex digit.
    const Case cases[] = {
        {936, "\xbf\xc2\xbd\xe0", u"柯洁"},
        {54936, "\xbf\xc2\xbd\xe0", u"柯洁"},
        {949, "\xc0\xcc\xbc\xbc\xb5\xb9", u"이세돌"},
        {950, "\xa9\x50\xab\x54\xbe\xb1", u"周俊勳"},
        {20932, "\xb0\xe6\xbb\xb3", u"井山"},
        {28591, "M\xfcller", u"Müller"},
        {1252, "\x93\x80\x94", u"“€”"},
        {20866, "\xe7\xcf", u"Го"},
    };
    for (const Case& c : cases) {
        std::u16string text;
        EXPECT_TRUE(platform().decodeCodePage(c.codePage, c.bytes, text)) << c.codePage;
        EXPECT_EQ(text, c.text) << c.codePage;
    }
}

TEST_F(PlatformTest, ShellOpenGoesThroughTheReplaceableCallAndAppDataIsRoaming)
{
    EXPECT_TRUE(platform().shellOpen(u"mailto:a@example.com?Subject=碁"));
    ASSERT_EQ(fakeShell().opened.size(), 1u);
    EXPECT_EQ(fakeShell().opened[0], L"mailto:a@example.com?Subject=碁");

    const std::u16string root = platform().appDataRoot();
    ASSERT_FALSE(root.empty());
    // The root is expected without a backslash at its end, so callers have to add their own.
    EXPECT_TRUE(root.ends_with(u"\\AppData\\Roaming")) << utf16ToUtf8(root);
    EXPECT_NE(GetFileAttributesW(toWide(root).c_str()), INVALID_FILE_ATTRIBUTES);
}

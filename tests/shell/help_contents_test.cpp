// The help contents in both forms, the cached index and what a topic shows.
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "shell/help_data.h"
#include "shell/help_index_file.h"
#include "shell/help_scramble.h"
#include "store/file_io.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Follows help contents from bytes on disk to what the browser shows. The tests write a contents
// file as UTF-16, low byte first and with a byte-order mark, into a temporary folder. CHelpData
// then opens it, taking the cached index file when that still fits and building it otherwise, and
// CHelpBrowser or findHelpEntry works on the opened data. Most tests share one sample text and
// refer to its entries by position, so a change to the sample moves their expected values.
std::vector<uint8_t> utf16File(const std::u16string& text)
{
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

// Binary mode keeps the bytes as given, with no line end translated. The stream is closed on
// return, so the file is complete when a test opens it next.
void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    readFileBytes(path.u16string(), bytes);
    return bytes;
}

// Nine headings of this text are indexed, at positions 0 to 8: topic 200 is entry 1, topic 1440
// entry 6 and topic 220 entry 8. Headings of kind C and P count, the one of kind A does not. A
// level 0 heading opens a context with its topics below it, level 8 marks a sub entry. The text
// ends without a line end on purpose.
const std::u16string kContents =
    u"Mvo Help\r\n"
    u"Release\t7\r\n"
    u"// a comment before the first entry\r\n"
    u"[C:0:40001]\r\n"
    u"[C:1:200] メール碁\r\n"
    u"メール碁の説明。\r\n"
    u"二行目。\r\n"
    u"<?新規=32797>\r\n"
    u"[C:2:201]　着手を送る\r\n"
    u"送る説明。\r\n"
    u"?=$APL/send.html\r\n"
    u"[A:2:999] skipped kind\r\n"
    u"not indexed\r\n"
    u"[C:2:202] 取り込み\r\n"
    u"取り込み説明。\r\n"
    u"?> 144\r\n"
    u"[C:8:7] 部分\r\n"
    u"部分の説明。\r\n"
    u"[C:0:144]\r\n"
    u"[P:2:1440] 対局設定\r\n"
    u"対局設定の説明。\r\n"
    u"// trailing comment\r\n"
    u"[C:0:40003]\r\n"
    u"[C:1:220] 対局・記録\r\n"
    u"最後の本文";

class HelpContentsTest : public testing::Test {
protected:
    HelpContentsTest() : folder_("morivo_help_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    std::filesystem::path path(const char* name) const { return folder_.path() / name; }
    std::u16string indexPath() const { return path("HelpIndex.dat").u16string(); }
    // The file time is supplied by the test, so whether the cached index fits does not depend on
    // the clock. Calls that leave the default agree with one another; another value makes the
    // index look out of date.
    bool open(CHelpData& data, uint64_t time = 1234)
    {
        return data.open(folder_.path().u16string(), indexPath(), [time](const std::u16string&) { return time; });
    }
    std::u16string entryTitle(const CHelpData& data, int topicNumber) const
    {
        for (const HELP_INDEX_ENTRY& e : data.index().entries)
            if (e.topic == topicNumber) return std::u16string(helpTitle(data.index(), e));
        // Differs from an empty title, so a missing entry is not taken for one without a title,
        // such as 40001.
        return u"(none)";
    }

    ScopedHostPlatform host;
    TempFolder folder_;
};

TEST_F(HelpContentsTest, TheIndexHoldsEveryIndexedHeadingWithItsTitleAndBody)
{
    writeBytes(path("HelpContents.txt"), utf16File(kContents));
    CHelpData data;
    ASSERT_TRUE(open(data));
    EXPECT_TRUE(host.messages.empty());
    const HELP_INDEX_TABLE& index = data.index();
    // The release number follows a tab here and a space in the shorter samples; both are read.
    EXPECT_EQ(index.release, 7);
    std::vector<std::pair<int, int>> levels;
    for (const HELP_INDEX_ENTRY& e : index.entries) levels.emplace_back(e.level, e.topic);
    const std::vector<std::pair<int, int>> expected = {{0, 40001}, {1, 200}, {2, 201}, {2, 202}, {8, 7},
                                                       {0, 144},   {2, 1440}, {0, 40003}, {1, 220}};
    EXPECT_EQ(levels, expected);
    EXPECT_EQ(entryTitle(data, 201), u"着手を送る");  // the ideographic space before it is skipped
    EXPECT_EQ(entryTitle(data, 40001), u"");
    // A body runs to the next heading or comment line; the last one to the end.
    EXPECT_EQ(data.body(1), u"メール碁の説明。\r\n二行目。\r\n<?新規=32797>\r\n");
    EXPECT_EQ(data.body(6), u"対局設定の説明。\r\n");
    EXPECT_EQ(data.body(8), u"最後の本文");
}

TEST_F(HelpContentsTest, TheScrambledFormReadsAsTheTextFormAndIsPreferred)
{
    std::vector<uint8_t> bytes = utf16File(kContents);
    // The text form gets other contents with a single entry. If it were chosen over the scrambled
    // form, the count of nine below would fail.
    writeBytes(path("HelpContents.txt"), utf16File(u"Mvo Help\r\nRelease 1\r\n[C:1:5] other\r\n"));
    std::vector<uint8_t> scrambled = bytes;
    // The second argument is the position of the first byte within the file, here its start.
    scrambleHelpBytes(scrambled, 0);
    // The byte-order mark is left as it is, so the scrambled form still starts like a UTF-16 file;
    // the bytes after it change.
    EXPECT_EQ(scrambled[0], 0xFF);
    EXPECT_EQ(scrambled[1], 0xFE);
    EXPECT_NE(std::vector(scrambled.begin() + 2, scrambled.begin() + 40), std::vector(bytes.begin() + 2, bytes.begin() + 40));
    writeBytes(path("HelpContents.dat"), scrambled);

    CHelpData data;
    ASSERT_TRUE(open(data));
    EXPECT_EQ(data.contentsPath(), path("HelpContents.dat").u16string());
    ASSERT_EQ(data.index().entries.size(), 9u);
    EXPECT_EQ(data.body(1), u"メール碁の説明。\r\n二行目。\r\n<?新規=32797>\r\n");
    EXPECT_EQ(entryTitle(data, 1440), u"対局設定");
    // Descrambling gives the text back byte for byte.
    scrambleHelpBytes(scrambled, 0);
    EXPECT_EQ(scrambled, bytes);
}

TEST_F(HelpContentsTest, AKeyTableOffsetWrapsAt16384Bytes)
{
    std::vector<uint8_t> zeros(20000, 0);
    scrambleHelpBytes(zeros, 0);
    // With zeros as input, a result byte depends on its position alone. Position 16389 therefore
    // has to repeat position 5.
    EXPECT_EQ(zeros[16384 + 5], zeros[5]);
    // Positions 0 and 1 belong to the byte-order mark and are not scrambled, so the zero stays.
    EXPECT_EQ(zeros[0], 0);
    std::vector<uint8_t> piece(10, 0);
    // A piece that starts in the middle gives the same bytes as the whole, provided its position
    // is passed along. This lets a part of the file be read without the bytes before it.
    scrambleHelpBytes(piece, 16390);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), zeros.begin() + 16390));
}

TEST_F(HelpContentsTest, FilesThatAreNotHelpContentsAreRefusedWithTheirMessage)
{
    // The cases use the same file name one after another, and no scrambled file exists, so the
    // text form is the one read. Without a byte-order mark the encoding is reported; a wrong first
    // line or a missing release line gives one and the same message.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string message;
    } cases[] = {
        {"utf-8", {'M', 'v', 'o', ' ', 'H', 'e', 'l', 'p', '\r', '\n'}, u"UNICODEファイルでないため処理できません。"},
        {"no magic", utf16File(u"Other\r\nRelease 1\r\n"), u"ヘルプファイルが見付かりません。"},
        {"no release", utf16File(u"Mvo Help\r\nVersion 1\r\n"), u"ヘルプファイルが見付かりません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        writeBytes(path("HelpContents.txt"), c.bytes);
        CHelpData data;
        EXPECT_FALSE(open(data));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].title, u"ヘルプ");
    }
    // With neither form present, the message names the path of the scrambled one.
    std::filesystem::remove(path("HelpContents.txt"));
    host.messages.clear();
    CHelpData none;
    EXPECT_FALSE(open(none));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"ヘルプデータファイルが見つかりません。\r\n" + path("HelpContents.dat").u16string());
}

TEST_F(HelpContentsTest, AnOverlongLineMakesTheContentsDamagedAndABadNumberIsReported)
{
    std::u16string text = u"Mvo Help\r\nRelease 1\r\n[C:1:1] a\r\n" + std::u16string(kMaxHelpLineChars + 10, u'x');
    writeBytes(path("HelpContents.txt"), utf16File(text));
    CHelpData damaged;
    EXPECT_FALSE(open(damaged));
    ASSERT_EQ(host.messages.size(), 1u);
    // The three lines before take 10 + 11 + 11 = 32 characters with their line ends, so the
    // overlong line starts at character 33.
    EXPECT_EQ(host.messages[0].text, u"ヘルプファイルが壊れています（33 文字目の行が長すぎます）。");

    host.messages.clear();
    // Unlike the overlong line, a bad topic number does not make the opening fail: it is reported,
    // its heading is left out, and topic 2 becomes the first entry.
    writeBytes(path("HelpContents.txt"), utf16File(u"Mvo Help\r\nRelease 1\r\n[C:1:abc] x\r\n[C:1:2] y\r\n"));
    CHelpData bad;
    ASSERT_TRUE(open(bad));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"シンボルが見付からない。abc\n");
    ASSERT_EQ(bad.index().entries.size(), 1u);
    EXPECT_EQ(bad.index().entries[0].topic, 2);
}

TEST_F(HelpContentsTest, ABodyLongerThanTheReadingBufferIsReadWhole)
{
    std::u16string body;
    // Each line has 13 characters, 39000 in all or 78000 bytes. The letter changes from line to
    // line, so a piece lost or read twice at a buffer edge would show.
    for (int i = 0; i < 3000; ++i) body += u"行" + std::u16string(10, u'a' + i % 26) + u"\r\n";
    writeBytes(path("HelpContents.txt"), utf16File(u"Mvo Help\r\nRelease 1\r\n[C:1:1] long\r\n" + body + u"[C:1:2] next\r\n"));
    CHelpData data;
    ASSERT_TRUE(open(data));
    EXPECT_EQ(data.body(0), body);
}

TEST_F(HelpContentsTest, TheCachedIndexIsUsedWhileReleaseAndTimeAgreeAndRebuiltWhenDamaged)
{
    writeBytes(path("HelpContents.txt"), utf16File(kContents));
    CHelpData first;
    ASSERT_TRUE(open(first));
    EXPECT_TRUE(first.indexBuilt());
    // Read before the opening with another time below, which writes a new index. These bytes
    // belong to the default time and are the standard for every damaged case.
    const std::vector<uint8_t> good = readBytes(path("HelpIndex.dat"));
    // The file is a header of 20 bytes, 24 bytes for each of the nine entries and two bytes per
    // character of the titles.
    ASSERT_EQ(good.size(), 20 + 24 * 9 + 2 * first.index().titles.size());

    CHelpData again;
    ASSERT_TRUE(open(again));
    EXPECT_FALSE(again.indexBuilt());
    CHelpData otherTime;
    ASSERT_TRUE(open(otherTime, 999));
    EXPECT_TRUE(otherTime.indexBuilt());

    // Works on a copy, so each case differs from the good file in one place only.
    auto patched = [&](size_t at, std::vector<uint8_t> value) {
        std::vector<uint8_t> bytes = good;
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(at));
        return bytes;
    };
    // Entry 1 begins at byte 44, after the header and entry 0. Within an entry, the title offset
    // is at 8, the body offset at 12 and the body length at 16.
    const size_t entry1 = 20 + 24;
    // Numbers are stored low byte first: D1 07 is 2001 entries, 10 is one more than the file
    // holds, and {0, 0, 1, 0} is a body length of 65536.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"wrong tag", patched(0, {0x24, 0x10})},
        {"entry count beyond the limit", patched(12, {0xD1, 0x07, 0, 0})},
        {"entry count beyond the file", patched(12, {10, 0, 0, 0})},
        {"title length zero", patched(16, {0, 0, 0, 0})},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"entry out of its place", patched(entry1, {5, 0})},
        {"title offset inside a title", patched(entry1 + 8, {2, 0, 0, 0})},
        {"body beyond the contents", patched(entry1 + 12, {0xFF, 0xFF, 0, 0})},
        {"body length beyond the contents", patched(entry1 + 16, {0, 0, 1, 0})},
        {"body on the byte-order mark", patched(entry1 + 12, {0, 0, 0, 0})},
        {"titles not terminated", patched(good.size() - 2, {'x', 0})},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        HELP_INDEX_TABLE ignored;
        // The size is counted in characters, with one more for the byte-order mark. That mark is
        // character 0 of the contents, which is why a body offset of 0 is refused.
        EXPECT_FALSE(readHelpIndexBytes(d.bytes, kContents.size() + 1, ignored));
        writeBytes(path("HelpIndex.dat"), d.bytes);
        CHelpData data;
        ASSERT_TRUE(open(data));
        EXPECT_TRUE(data.indexBuilt());
        EXPECT_EQ(data.index().entries.size(), 9u);
        // Equal to the first file down to the byte, because the rebuild runs with the same
        // contents and the same default time.
        EXPECT_EQ(readBytes(path("HelpIndex.dat")), good);  // written again whole
    }
    // A damaged index is replaced without a notice, as it can be made again from the contents.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(HelpContentsTest, ContextLookupFindsTheContextItsTopicsAndSubEntries)
{
    writeBytes(path("HelpContents.txt"), utf16File(kContents));
    CHelpData data;
    ASSERT_TRUE(open(data));
    // A value of -1 leaves that part of the query open. Topics are searched only within their
    // context: 201 is found under 40001 but not under 144. The sub number 7 leads to the level 8
    // entry.
    const struct {
        int context, topic, sub;
        int expectedTopic;  // -1: the contents
    } cases[] = {
        {40001, -1, -1, 40001}, {40001, 201, -1, 201}, {40001, -1, 7, 7},     {144, -1, -1, 144},
        {144, 1440, -1, 1440},  {144, 201, -1, -1},    {40003, 220, -1, 220}, {99999, -1, -1, -1},
        {40001, 999, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.context << " " << c.topic << " " << c.sub);
        const int entry = findHelpEntry(data.index(), c.context, c.topic, c.sub);
        // The lookup gives a position in the index, negative when nothing fits, so it is turned
        // into the topic number for the comparison.
        EXPECT_EQ(entry < 0 ? -1 : data.index().entries[static_cast<size_t>(entry)].topic, c.expectedTopic);
    }
}

TEST_F(HelpContentsTest, TheBrowserShowsContextsThroughTheirFirstTopicAndWalksChapterAndHistory)
{
    writeBytes(path("HelpContents.txt"), utf16File(kContents));
    CHelpData data;
    ASSERT_TRUE(open(data));
    CHelpBrowser browser(data);
    browser.show(40001, -1);
    // Refers to the browser's own view, so the checks below see each later step without fetching
    // it again.
    const HELP_VIEW& v = browser.view();
    EXPECT_EQ(v.title, u"メール碁");  // the empty context entry leads to its first topic
    // The command line has become a button and is no longer part of the text; the line end before
    // it is cut off as well.
    EXPECT_EQ(v.text, u"メール碁の説明。\r\n二行目。");
    ASSERT_EQ(v.buttons.size(), 1u);
    EXPECT_EQ(v.buttons[0].caption, u"新規");
    EXPECT_EQ(v.buttons[0].command, 32797);
    EXPECT_FALSE(v.canPrevious);
    EXPECT_TRUE(v.canNext);
    EXPECT_TRUE(v.contentsEnabled);  // three topics in the chapter
    EXPECT_FALSE(v.canGoBack);

    browser.next();
    EXPECT_EQ(v.title, u"着手を送る");
    EXPECT_EQ(v.link, HelpLinkKind::SupportSite);
    EXPECT_EQ(v.linkCaption, u"サポートサイトの説明");
    // $APL in the link is replaced by the second argument, and the first is put in front of the
    // result.
    EXPECT_EQ(browser.followLink(u"https://help.example/", u"morivo"), u"https://help.example/morivo/send.html");
    browser.next();
    EXPECT_EQ(v.title, u"取り込み");
    // The level 8 entry that follows is not a topic to page to, so the chapter ends here; it is
    // not among the three counted above either.
    EXPECT_FALSE(v.canNext);
    EXPECT_EQ(v.linkCaption, u"詳しいヘルプへ");
    // A link to a topic returns no address to open, because the browser goes there itself.
    EXPECT_EQ(browser.followLink(u"", u""), std::nullopt);
    EXPECT_EQ(v.title, u"対局設定");  // ?> 144 leads to the context 144
    EXPECT_FALSE(v.contentsEnabled);

    // Following the link was recorded in the history like paging: the four pages so far are メール碁,
    // 着手を送る, 取り込み and 対局設定.
    browser.goBack();
    EXPECT_EQ(v.title, u"取り込み");
    EXPECT_TRUE(v.canGoForward);
    browser.goBack();
    browser.goBack();
    EXPECT_EQ(v.title, u"メール碁");
    EXPECT_FALSE(v.canGoBack);
    browser.goForward();
    EXPECT_EQ(v.title, u"着手を送る");
    browser.show(12345, -1);  // unknown: the contents
    EXPECT_TRUE(v.treeShown);
    // The last page stays in the view while the contents tree is shown.
    EXPECT_EQ(v.title, u"着手を送る");
    browser.toggleTree();
    EXPECT_FALSE(v.treeShown);
    EXPECT_EQ(v.contentsCaption, u"目次");
    EXPECT_TRUE(host.messages.empty());
}

TEST(HelpBody, CommandAndLinkLines)
{
    ScopedHostPlatform host;
    // Entries whose value is not a positive number are dropped, and three buttons are the limit,
    // so F is left out. An item without "=" or a line without ">" gives no button at all but the
    // faulty text as the error. A link counts only at the start of a line; its first word is kept,
    // and the text after it is dropped.
    const struct {
        std::u16string body;
        std::u16string text;
        std::vector<std::pair<std::u16string, int>> buttons;
        std::optional<std::u16string> error;
        HelpLinkKind link;
        std::u16string word;
    } cases[] = {
        {u"本文\r\n<?新規=32797>\r\n", u"本文", {{u"新規", 32797}}, std::nullopt, HelpLinkKind::None, u""},
        {u"x\r\n<?A=1, B=x, C=3>", u"x", {{u"A", 1}, {u"C", 3}}, std::nullopt, HelpLinkKind::None, u""},
        {u"x\r\n<?A=0,B=-2,C=5,D=6,E=7,F=8>", u"x", {{u"C", 5}, {u"D", 6}, {u"E", 7}}, std::nullopt, HelpLinkKind::None, u""},
        {u"x\r\n<?A>", u"x", {}, u"A>", HelpLinkKind::None, u""},
        {u"x\r\n<?A=1", u"x", {}, u"A=1", HelpLinkKind::None, u""},
        {u"説明\r\n\r\n?=  $APL/index.html 残り\r\n後", u"説明", {}, std::nullopt, HelpLinkKind::SupportSite, u"$APL/index.html"},
        {u"説明\n?>\t40005\n", u"説明", {}, std::nullopt, HelpLinkKind::Topic, u"40005"},
        {u"a ?= not a link\r\nb", u"a ?= not a link\r\nb", {}, std::nullopt, HelpLinkKind::None, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.body));
        const HELP_BODY b = parseHelpBody(c.body);
        EXPECT_EQ(b.text, c.text);
        std::vector<std::pair<std::u16string, int>> buttons;
        for (const auto& button : b.buttons) buttons.emplace_back(button.caption, button.command);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(b.commandError, c.error);
        EXPECT_EQ(b.link, c.link);
        EXPECT_EQ(b.linkWord, c.word);
    }
}

TEST(HelpBody, OnlyWebAddressesAreOpened)
{
    EXPECT_EQ(supportSiteAddress(u"https://h.example/", u"mv", u"$APL/index.html"), u"https://h.example/mv/index.html");
    // Only the first $APL is replaced; the second stays as written.
    EXPECT_EQ(supportSiteAddress(u"https://h.example/", u"mv", u"a$APLb$APL"), u"https://h.example/amvb$APL");
    for (const char16_t* good : {u"http://a.example/x", u"HTTPS://a.example/"}) EXPECT_TRUE(isWebAddress(good)) << utf16ToUtf8(good);
    // A scheme without a host and an address with a blank are refused like paths and other
    // schemes.
    for (const char16_t* bad : {u"file:///c:/windows/system32/calc.exe", u"C:\\Windows\\notepad.exe", u"https://",
                                u"https://a.example/ -x", u"mailto:x@y", u"\\\\server\\share\\run.exe", u"javascript:alert(1)"})
        EXPECT_FALSE(isWebAddress(bad)) << utf16ToUtf8(bad);
}

TEST_F(HelpContentsTest, ALinkThatIsNotAWebAddressIsRefusedWithANotice)
{
    writeBytes(path("HelpContents.txt"), utf16File(u"Mvo Help\r\nRelease 1\r\n[C:1:1] a\r\n本文\r\n?=$APL\r\n"));
    CHelpData data;
    ASSERT_TRUE(open(data));
    CHelpBrowser browser(data);
    browser.show(-1, -1);
    // The check applies to the finished address: with an empty base and a path in place of $APL,
    // the link turns into a bare file path.
    EXPECT_EQ(browser.followLink(u"", u"C:\\Windows\\system32\\cmd.exe"), std::nullopt);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"ウェブのアドレスではないため開けません。\r\nC:\\Windows\\system32\\cmd.exe");
}

TEST_F(HelpContentsTest, AMalformedCommandLineShowsTheSyntaxMessage)
{
    writeBytes(path("HelpContents.txt"), utf16File(u"Mvo Help\r\nRelease 1\r\n[C:1:1] a\r\n本文\r\n<?A\r\n"));
    CHelpData data;
    ASSERT_TRUE(open(data));
    CHelpBrowser browser(data);
    // The body is parsed when it is shown, so the message appears here without a click. The page
    // itself is still shown, with no buttons.
    browser.show(-1, -1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"コマンドの記述がおかしい。\r\nA");
    EXPECT_TRUE(browser.view().buttons.empty());
}

}  // namespace

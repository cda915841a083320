/*
 * Follows a record from raw bytes to text the reader can use. The charset is taken from a byte
 * order mark or the CA property, with UTF-8 and the system code page as fallbacks; then line ends
 * are cleaned up. Loading from a file or the clipboard joins these steps, and the charset files
 * are also read into a board, to show that moves and comments survive. The code page conversions
 * go through the platform, so those tests set up a host first.
 */
#include "formats/code_page.h"
#include "formats/charset_names.h"
#include "formats/record_text.h"
#include "formats/sgf_reader.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "sgf_test_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds Shift_JIS input from readable text. It needs a host platform in scope at the caller, and
// uses EXPECT because ASSERT cannot leave a function that returns a value.
std::string sjis(const char* utf8)
{
    std::string out;
    EXPECT_TRUE(platform().encodeCodePage(932, utf8ToUtf16(utf8), out));
    return out;
}

}  // namespace

TEST(RecordText, DecodesByByteOrderMarkOrCharsetProperty)
{
    ScopedHostPlatform host;
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string expected;
    };
    // The UTF-16 samples give their length because a plain literal would end at the first zero
    // byte. In the last case 0x81 opens a double-byte character that "(" cannot complete: that one
    // byte is replaced and the "(" is kept.
    const Case cases[] = {
        {"UTF-16LE", std::string("\xFF\xFE(\0;\0B\0[\0]\0", 12), u"(;B[]"},
        {"UTF-16BE", std::string("\xFE\xFF\0(\0;\x30\x42", 8), u"(;あ"},
        {"UTF-8 mark", "\xEF\xBB\xBF(;GN[\xE5\x9B\xB2]", u"(;GN[囲]"},
        {"CA UTF-8 in root", "(;CA[UTF-8]GN[\xE5\x9B\xB2]", u"(;CA[UTF-8]GN[囲]"},
        {"CA after a line break", "(;FF[4]\nca[utf-8]GN[\xE5\x9B\xB2]", u"(;FF[4]\nca[utf-8]GN[囲]"},
        {"CA Shift_JIS", "(;CA[Shift_JIS]GN[" + sjis("囲碁") + "]", u"(;CA[Shift_JIS]GN[囲碁]"},
        {"no CA: system code page", "(;GN[" + sjis("碁") + "]", u"(;GN[碁]"},
        {"no CA, valid UTF-8", "(;PB[\xE9\xBB\x92\xE7\x94\xB0]", u"(;PB[黒田]"},
        {"CA naming another set is not taken for UTF-8", "(;CA[Shift_JIS]GN[\xE5\x9B\xB2]",
         u"(;CA[Shift_JIS]GN[" + decodeCodePageLenient(932, "\xE5\x9B\xB2") + u"]"},
        {"CA in the third node is not seen", "(;GN[a];B[aa];CA[UTF-8]C[" + sjis("碁") + "])",
         u"(;GN[a];B[aa];CA[UTF-8]C[碁])"},
        {"undecodable byte", "(;C[a\x81(]", u"(;C[a\uFFFD(]"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeRecordBytes(c.bytes), c.expected) << c.what;
}

TEST(RecordText, CleanUpOfTabsLineEndsAndZero)
{
    std::u16string sgf = u"(;C[a\tb\r\nc\rd\ne])";
    // With false, tabs and line ends are removed altogether.
    cleanRecordText(sgf, false);
    EXPECT_EQ(sgf, u"(;C[abcde])");
    // With true, "\r\n", "\r" and "\n" each become one "\n", and the text ends at the first zero,
    // so the E is lost. The length 10 carries that zero into the string.
    std::u16string ugf = std::u16string(u"A\r\nB\rC\nD\0E", 10);
    cleanRecordText(ugf, true);
    EXPECT_EQ(ugf, u"A\nB\nC\nD");
}

TEST(RecordText, LenientEncodingReplacesWhatShiftJisLacks)
{
    ScopedHostPlatform host;
    // Each character that is missing becomes one "?", even the emoji, which is two UTF-16 units.
    EXPECT_EQ(encodeCodePageLenient(932, u"a\u00E9\U0001F600あ]"), "a??" + sjis("あ") + "]");
    EXPECT_EQ(decodeCodePageLenient(932, sjis("碁") + "\x80" + "x"), u"碁\uFFFDx");
}

TEST(RecordText, LoadsFileOrClipboard)
{
    ScopedHostPlatform host;
    EXPECT_EQ(recordFileFormat(u"a/b.SGF"), RecordFileFormat::Sgf);
    EXPECT_EQ(recordFileFormat(u"b.sgf$"), RecordFileFormat::Sgf);
    EXPECT_EQ(recordFileFormat(u"b.Ugi"), RecordFileFormat::Ugf);
    EXPECT_EQ(recordFileFormat(u"b.txt"), RecordFileFormat::Unknown);

    const TempFolder folder("morivo_record_text");
    const std::filesystem::path file = folder.path() / "record_text.sgf";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF(;C[a\r\nb])";
    const std::u16string path = utf8ToUtf16(file.string());
    // The flag keeps the line break inside the comment, as a single "\n", and the byte order mark
    // is gone.
    EXPECT_EQ(loadRecordText(&path, true), u"(;C[a\nb])");
    std::filesystem::remove(file);
    EXPECT_FALSE(loadRecordText(&path, false).has_value());

    // A null path means the clipboard, and nothing has been put there yet. Having no text gives no
    // value, whereas text without a record gives an empty string, as the last check shows.
    EXPECT_FALSE(loadRecordText(nullptr, false).has_value());
    host.clipboard = u"text before (;B[aa])";
    EXPECT_EQ(loadRecordText(nullptr, false), u"(;B[aa])");
    host.clipboard = u"no record";
    EXPECT_EQ(loadRecordText(nullptr, false), u"");
}

TEST(RecordText, CharsetNamesWithTheirSpellings)
{
    const std::pair<const char*, int> cases[] = {
        {"GB2312", 936},      {"gbk", 936},           {"GB18030", 54936},    {"EUC-KR", 949},
        {"euc_kr", 949},      {"Big5", 950},          {"BIG-5", 950},        {"EUC-JP", 20932},
        {"ISO-8859-1", 28591}, {"ISO8859_1", 28591},  {"Latin-1", 28591},    {"latin1", 28591},
        {"Windows-1252", 1252}, {"CP1252", 1252},     {"Shift_JIS", 932},    {"x-sjis", 932},
        {"UTF-8", 65001},     {"utf8", 65001},        {"ISO-8859-15", 28605}, {"KOI8-R", 20866},
        {"martian", kUnknownCharset}, {"", kUnknownCharset}, {"ISO-8859-1x", kUnknownCharset},
    };
    // Case, hyphens and underscores make no difference, but the whole name has to match:
    // "ISO-8859-15" is a set of its own and "ISO-8859-1x" is none.
    for (const auto& [name, codePage] : cases) EXPECT_EQ(codePageOfCharsetName(name), codePage) << name;
}

// Files of servers abroad name their charset; every one is decoded before it is read, so
// a double-byte character never swallows the "]" after it and the first move stays.
TEST(RecordText, FilesInTheCharsetTheyName)
{
    ScopedHostPlatform host;
    struct Case {
        const char* file;
        std::u16string black, white, comment;
    };
    // Some names are chosen to tell close sets apart. The last character of the GB18030 name lies
    // outside the basic plane, and the Windows-1252 row uses quotes, a dash and a euro sign that
    // ISO-8859-1 lacks.
    const Case cases[] = {
        {"gb2312.sgf", u"柯洁", u"古力", u"好棋"},
        {"gbk.sgf", u"柯洁", u"古力", u"好棋"},
        {"gb18030.sgf", u"柯洁", u"古力𠮷", u"好棋"},
        {"euc-kr.sgf", u"이세돌", u"박정환", u"좋은 수"},
        {"big5.sgf", u"周俊勳", u"林海峰", u"好棋"},
        {"euc-jp.sgf", u"井山裕太", u"一力遼", u"好手"},
        {"iso8859_1.sgf", u"Müller", u"Åsa", u"très bien"},
        {"latin-1.sgf", u"Müller", u"Åsa", u"très bien"},
        {"windows-1252.sgf", u"Müller", u"Œdipe", u"“bien” – 5€"},
        {"unknown-charset.sgf", u"柯洁", u"古力", u"好棋"},  // UTF-8, as a file naming none
    };
    for (const Case& c : cases) {
        CIgoBoardBase board;
        GAME_ID_INFO game;
        readSgfRecord(board, game, nullptr, {}, decodeRecordBytes(readTestFile(std::string("charsets/") + c.file)));
        EXPECT_EQ(game.blackName, c.black) << c.file;
        EXPECT_EQ(game.whiteName, c.white) << c.file;
        const CKifuRecord& main = *board.mainRecord;
        // Stops before entryAt is used on a record whose moves were lost.
        ASSERT_EQ(main.getEntryCount(), 2) << c.file;
        const KIFU_REC& first = *main.entryAt(0);
        EXPECT_EQ(first.kind, KIFU_BLACK) << c.file;
        // Points count from 0, so x 15 and y 3 are the SGF point "pd".
        EXPECT_EQ(first.x, 15) << c.file;
        EXPECT_EQ(first.y, 3) << c.file;
        ASSERT_GE(first.commentIndex, 0) << c.file;
        EXPECT_EQ(std::u16string(main.getComment(first.commentIndex)), c.comment) << c.file;
    }
}

// A charset no one converts falls back to what a file naming none gets.
TEST(RecordText, UnconvertibleCharsetReadsAsUnnamed)
{
    ScopedHostPlatform host;
    // Both fallbacks are tried: bytes that are not valid UTF-8 are read in the system code page,
    // valid ones as UTF-8.
    EXPECT_EQ(decodeRecordBytes("(;CA[x-martian]PB[" + sjis("碁") + "])"), u"(;CA[x-martian]PB[碁])");
    EXPECT_EQ(decodeRecordBytes("(;CA[ISO-8859-1x]PB[\xE5\x9B\xB2])"), u"(;CA[ISO-8859-1x]PB[囲])");
}

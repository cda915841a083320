// The command line, the shared instance block and where the main window opens.
#include "shell/instance_block.h"
#include "shell/window_place.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks how the command line is parsed, how a path and window handles pass through a shared byte
// block, and how a saved window rectangle is fitted to the desktop. InstanceBlock works directly
// on the caller's array, so what the write functions store can be checked in `bytes`. The tests
// also fill that array by hand to create contents the write functions would refuse. No window or
// second process is needed.
TEST(CommandLine, OptionsAreNeverTakenForAPath)
{
    const struct {
        std::u16string argument;
        StartKind kind;
        std::u16string path;
    } cases[] = {
        {u"", StartKind::Normal, u""},
        {u"a.sgf", StartKind::Normal, u""},                       // shorter than 8: ignored
        {u"C:\\k\\a.sgf", StartKind::OpenFile, u"C:\\k\\a.sgf"},
        {u"\"C:\\棋譜 集\\一局.sgf\"", StartKind::OpenFile, u"C:\\棋譜 集\\一局.sgf"},
        {u"\"C:\\open ended.sgf", StartKind::OpenFile, u"C:\\open ended.sgf"},
        {u"MODE=MAINTENANCE", StartKind::Maintenance, u""},
        {u"MODE=MAINTENANCEX", StartKind::Normal, u""},
        {u"MODE=SOMETHING", StartKind::Normal, u""},
        {u"LOCALE=1033", StartKind::Normal, u""},
        {u"\"\"        ", StartKind::Normal, u""},
    };
    for (const auto& c : cases) {
        const START_REQUEST r = parseCommandLine(c.argument);
        EXPECT_EQ(r.kind, c.kind) << std::string(c.argument.begin(), c.argument.end());
        EXPECT_EQ(r.path, c.path);
    }
    EXPECT_EQ(parseCommandLine(u"LOCALE=1033").locale, 1033);
    EXPECT_TRUE(parseCommandLine(u"LOCALE=1041").hasLocale);
    // 66577 is 65536 + 1041, so only the low 16 bits, 1041, are kept.
    EXPECT_EQ(parseCommandLine(u"LOCALE=66577").locale, 66577 & 0xFFFF);
}

TEST(InstanceBlock, PathsAreWrittenAndReadOnlyWithinTheirFields)
{
    std::array<uint8_t, kInstanceBlockSize> bytes{};
    InstanceBlock block(bytes);
    // The longest path that still fits; one more unit is refused below.
    const std::u16string longest(kMaxHandedPath, u'x');
    EXPECT_TRUE(writeHandedPath(block, longest));
    EXPECT_EQ(readHandedPath(block), longest);
    // Too long, empty or with a zero inside: nothing is handed over cut.
    EXPECT_FALSE(writeHandedPath(block, std::u16string(kMaxHandedPath + 1, u'y')));
    EXPECT_FALSE(writeHandedPath(block, u""));
    // The explicit length of 10 is needed: built from the pointer alone, the string would end at
    // the inner zero and be a valid short path.
    EXPECT_FALSE(writeHandedPath(block, std::u16string(u"C:\\a\0b.sgf", 10)));
    // The three refused writes have left the earlier path untouched.
    EXPECT_EQ(readHandedPath(block), longest);

    ASSERT_TRUE(writeHandedPath(block, u"C:\\棋譜\\一局.sgf"));
    EXPECT_EQ(readHandedPath(block), u"C:\\棋譜\\一局.sgf");
    clearHandedPath(block);
    EXPECT_EQ(readHandedPath(block), u"");

    // A field filled to its end without a terminator reads as no path, and the
    // label after it is never read as part of it.
    for (size_t i = kHandedPathOffset; i < kHandedPathOffset + 2 * kHandedPathUnits; i += 2) bytes[i] = 'z';
    writeRegistrationLabel(block);
    EXPECT_EQ(readHandedPath(block), u"");
    for (size_t i = kSharedPathOffset; i < kSharedPathOffset + 2 * kSharedPathUnits; i += 2) bytes[i] = 'q';
    EXPECT_EQ(readSharedPath(block), u"");
}

TEST(InstanceBlock, HandlesAreSixtyFourBitLittleEndian)
{
    std::array<uint8_t, kInstanceBlockSize> bytes{};
    InstanceBlock block(bytes);
    // As 64 bits, -2 is FE followed by seven FF bytes in little-endian order, so both the first
    // and the last byte are checked.
    writeBlockHandle(block, kResidentWindowOffset, -2);
    EXPECT_EQ(bytes[kResidentWindowOffset], 0xFE);
    EXPECT_EQ(bytes[kResidentWindowOffset + 7], 0xFF);
    EXPECT_EQ(readBlockHandle(block, kResidentWindowOffset), -2);
    // 32771 is 0x8003, stored as 03 and then 80. It lies above the signed 16-bit range, so a
    // signed reading would turn it negative.
    writeBlockCommand(block, kResidentCommandOffset, 32771);
    EXPECT_EQ(bytes[kResidentCommandOffset], 32771 & 0xFF);
    EXPECT_EQ(bytes[kResidentCommandOffset + 1], 32771 >> 8);
}

TEST(WindowPlace, TheSavedRectangleIsCheckedAndFittedToTheDesktop)
{
    const PLACE_RECT desktop = {0, 0, 1280, 1024};
    const std::array monitors = {desktop};
    // An unusable rectangle is replaced as a whole by 200, 32, 1000, 768; a usable one is moved
    // first and shrunk only if it is too large. Past the right edge, left becomes 1280 - 900 =
    // 380. Vertically the limit is 992, which is 32 less than the desktop height, so top becomes
    // 992 - 700 = 292.
    const struct {
        const char* what;
        WINDOW_PLACE saved;
        WINDOW_PLACE expected;
    } cases[] = {
        {"first start", {0, 0, 0, 0}, {200, 32, 1000, 768}},
        {"kept", {100, 50, 900, 700}, {100, 50, 900, 700}},
        {"far left", {-1600, 0, 900, 700}, {200, 32, 1000, 768}},
        {"no height", {100, 50, 900, 0}, {200, 32, 1000, 768}},
        {"off every monitor", {3000, 2000, 900, 700}, {200, 32, 1000, 768}},
        {"past the right edge", {600, 50, 900, 700}, {380, 50, 900, 700}},
        {"wider than the desktop", {100, 50, 1500, 700}, {0, 50, 1280, 700}},
        {"below the bottom", {100, 500, 900, 700}, {100, 292, 900, 700}},
        {"taller than the desktop", {100, 10, 900, 1100}, {100, 0, 900, 992}},
    };
    for (const auto& c : cases) {
        const WINDOW_PLACE p = fitMainWindowPlace(c.saved, desktop, monitors);
        EXPECT_EQ(p.left, c.expected.left) << c.what;
        EXPECT_EQ(p.top, c.expected.top) << c.what;
        EXPECT_EQ(p.width, c.expected.width) << c.what;
        EXPECT_EQ(p.height, c.expected.height) << c.what;
    }
}

}  // namespace

/*
 * These tests pin the settings file down to its bytes and check how the reader treats items that
 * are missing, unknown, cut short or out of range. sampleSettings and sampleBytes describe the
 * same record, once as a struct and once as hand-laid items, and must be changed together. Tests
 * of saveSettings and loadSettings go through the data folder with its current and backup files,
 * while readSettingsBytes is given bytes directly. The last test runs a failed read followed by
 * the two start-up steps that repair its result.
 */
#include "store/settings.h"
#include "store/safe_file.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public StoreTest {
protected:
    std::u16string settingsPath() { return dataFolderPath() + u"Settings.dat"; }
    std::u16string backupPath() { return dataFolderPath() + u"Settings_$.dat"; }
};

// Values here lie inside the reader's ranges and agree with what it forces, such as
// showGameSelection and largeBoardImages at 1. Otherwise a record read back would differ from the
// one saved.
SETTINGS_INFO sampleSettings()
{
    SETTINGS_INFO s;
    s.mainWindow = {200, 32, 1000, 768};
    // Two 16-bit halves in one number: 16 above and 3 below give 0x00100003.
    s.lastPlace = (16 << 16) | 3;
    s.reserved3[0] = 7;
    // A negative value shows that the sign survives 16 bits: -7 is written as 0xFFF9.
    s.reserved3[1] = -7;
    s.studyWindow = {-5, 6, 700, 500};
    s.showGameSelection = 1;
    s.boardWindowFlag = 2;
    s.studyInOwnWindow = 1;
    s.komiAsInteger = 1;
    s.numberedMovesBeforeLast = 3;
    s.mailTitlePattern = u"第*局";
    s.autoCreateMail = 1;
    s.pasteGuidance = 2;
    s.maxMovesPerMail = 10;
    s.autoMailIntake = 1;
    s.noAnswerWarningHours = 24;
    s.omitComments = 1;
    s.helpWindow = {1, 2, 3, 4};
    // Each element gets its own value, so a swapped or shifted element shows in the bytes. The
    // second array starts at -1, stored as 0xFFFFFFFF.
    for (int i = 0; i < 8; ++i) {
        s.reserved53[i] = i * 1000;
        s.lastGroupPerMode[i] = i - 1;
    }
    s.askBeforeSendingStudy = 1;
    s.replaySpeed = 15;
    s.largeBoardImages = 1;
    s.boardWindowValue1 = 10;
    s.boardWindowValue2 = 100;
    s.sgfEncoding = 1;
    s.gameListSortAscending = 1;
    s.gameListSortColumn = 4;
    s.reserved71 = u"x";
    s.reserved74 = 74;
    return s;
}

// The sample record laid out by hand: every item in file order.
Bytes sampleBytes()
{
    Bytes b;
    b.header(0, 220, 1);
    // For type 4 the length is in bytes: four 32-bit numbers make 16.
    b.item(4, 1, 16).u32(200).u32(32).u32(1000).u32(768);
    b.item(4, 2, 4).u32((16 << 16) | 3);
    b.item(2, 3, 4).u16(7).u16(0xFFF9);
    b.item(4, 5, 16).u32(static_cast<uint32_t>(-5)).u32(6).u32(700).u32(500);
    b.item(2, 6, 4).u16(1).u16(2);
    b.item(2, 7, 2).u16(1);
    b.item(2, 8, 2).u16(1);
    b.item(2, 9, 2).u16(3);
    // For text the length is in code units: three characters and the zero give 4, although 8 bytes
    // follow.
    b.text(10, u"第*局");
    // The list jumps from 13 to 15; the reader test below uses tag 14 as one the reader does not
    // know.
    const std::pair<int, int> choicesA[] = {{11, 1}, {12, 2}, {13, 10}, {15, 1}, {16, 24}, {17, 1}};
    for (auto [tag, value] : choicesA)
        b.item(3, tag, 2).u16(value);
    b.item(4, 18, 16).u32(1).u32(2).u32(3).u32(4);
    // Tags whose fields sampleSettings does not set are written as 0. They are still present in
    // the file, since a tag left out would take the reader's default, which need not be 0.
    const std::pair<int, int> choicesB[] = {{19, 0}, {20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 1}, {25, 0},
                                            {26, 0}, {27, 0}, {30, 15}, {31, 0}, {32, 0}, {33, 0}, {34, 0},
                                            {35, 1}, {36, 0}, {40, 0}, {41, 0}, {42, 10}, {43, 100}, {50, 0},
                                            {51, 0}, {52, 0}};
    for (auto [tag, value] : choicesB)
        b.item(3, tag, 2).u16(value);
    b.item(4, 53, 32);
    for (int i = 0; i < 8; ++i)
        b.u32(static_cast<uint32_t>(i * 1000));
    b.item(3, 54, 2).u16(1);
    b.item(4, 55, 32);
    for (int i = 0; i < 8; ++i)
        b.u32(static_cast<uint32_t>(i - 1));
    b.item(3, 60, 2).u16(1);
    b.item(3, 61, 2).u16(4);
    b.text(71, u"x");  // 70 is absent and leaves no trace
    b.item(3, 72, 2).u16(0);
    b.item(3, 73, 2).u16(0);
    b.item(3, 74, 2).u16(74);
    b.end();
    return b;
}

// Compares what would be written, so a field that has no item in the file is not compared.
bool sameSettings(const SETTINGS_INFO& a, const SETTINGS_INFO& b)
{
    return settingsFileBytes(a) == settingsFileBytes(b);
}

}  // namespace

TEST_F(SettingsTest, SavedFileMatchesTheDocumentedLayout)
{
    ASSERT_TRUE(saveSettings(sampleSettings()));
    EXPECT_EQ(readAll(settingsPath()), sampleBytes().v);
}

TEST_F(SettingsTest, WithoutATitlePatternTag10IsAHeaderAlone)
{
    SETTINGS_INFO s = sampleSettings();
    s.mailTitlePattern.reset();
    const std::vector<uint8_t> bytes = settingsFileBytes(s);
    // Eight bytes in a row: an item header for tag 10 with length 0, directly followed by the
    // header of tag 11. Finding them together proves that not even a closing zero lies between.
    // Bytes is taken by value here because the chained calls return a reference to a temporary.
    const Bytes header = Bytes().item(7, 10, 0).item(3, 11, 2);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), header.v.begin(), header.v.end()), bytes.end());
    SETTINGS_INFO back;
    ASSERT_TRUE(readSettingsBytes(bytes, back));
    // An absent pattern must stay absent after reading and not turn into an empty string.
    EXPECT_FALSE(back.mailTitlePattern);
}

TEST_F(SettingsTest, ReadsBackWhatWasWritten)
{
    ASSERT_TRUE(saveSettings(sampleSettings()));
    SETTINGS_INFO back;
    ASSERT_TRUE(loadSettings(back));
    EXPECT_TRUE(sameSettings(back, sampleSettings()));
    // sameSettings relies on the writer for both sides, so two fields are also checked directly.
    EXPECT_EQ(back.askBeforeSendingStudy, 1);
    EXPECT_EQ(back.reserved74, 74);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SettingsTest, FirstStartCreatesTheFoldersAndFailsSilently)
{
    SETTINGS_INFO s;
    // With neither a current file nor a backup the load fails, but it has already made the data
    // folder, and a missing file is no reason for a message.
    EXPECT_FALSE(loadSettings(s));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir()));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SettingsTest, EachSaveKeepsThePreviousAsBackupAndTheLoadFallsBackToIt)
{
    SETTINGS_INFO first = sampleSettings();
    SETTINGS_INFO second = sampleSettings();
    second.replaySpeed = 40;
    ASSERT_TRUE(saveSettings(first));
    ASSERT_TRUE(saveSettings(second));
    EXPECT_EQ(readAll(backupPath()), settingsFileBytes(first));
    EXPECT_EQ(readAll(settingsPath()), settingsFileBytes(second));

    // Only the backup is left, so the load must return the first record with speed 15, not the
    // second with 40.
    std::filesystem::remove(std::filesystem::path(settingsPath()));
    SETTINGS_INFO back;
    ASSERT_TRUE(loadSettings(back));
    EXPECT_EQ(back.replaySpeed, 15);

    // With no current file there is nothing to keep: the old backup goes.
    ASSERT_TRUE(saveSettings(second));
    EXPECT_FALSE(fileExists(backupPath()));
}

TEST_F(SettingsTest, AFailedSaveLeavesBothCopiesAsTheyWere)
{
    ASSERT_TRUE(saveSettings(sampleSettings()));
    SETTINGS_INFO second = sampleSettings();
    second.replaySpeed = 40;
    // The second save makes both files exist with different contents, speed 40 in the current one
    // and 15 in the backup, so a mix-up of the two would show.
    ASSERT_TRUE(saveSettings(second));
    const auto current = readAll(settingsPath());
    const auto backup = readAll(backupPath());

    // Leaves ten bytes behind and reports failure. Neither settings file may be touched until the
    // new bytes are written completely.
    struct FailingSink : IFileSink {
        bool writeNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override
        {
            writeAll(path, {bytes.begin(), bytes.begin() + 10});
            return false;
        }
    } sink;
    setFileSink(&sink);
    SETTINGS_INFO third = sampleSettings();
    third.replaySpeed = 90;
    EXPECT_FALSE(saveSettings(third));
    // The sink is a local object, so the store must let go of it before the test ends. The check
    // above is an EXPECT, which does not leave the test early and skip this line.
    setFileSink(nullptr);
    EXPECT_EQ(readAll(settingsPath()), current);
    EXPECT_EQ(readAll(backupPath()), backup);
}

TEST_F(SettingsTest, AnotherVersionShowsTheMessageAndFails)
{
    Bytes b = sampleBytes();
    // The version follows the four-byte mark at the start, so offset 4 is its low byte and version
    // 1 becomes 2.
    b.v[4] = 2;
    writeAll(settingsPath(), b.v);
    SETTINGS_INFO s;
    EXPECT_FALSE(loadSettings(s));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"設定情報ファイルの読み込みが失敗しました。\r\n互換性の無いバージョンのファイルです。");
    EXPECT_EQ(host.messages[0].title, u"ファイル読み込み");
}

// Each row holds items without a file header, the expected result of the read and, where it
// matters, a check of the fields.
TEST_F(SettingsTest, ReaderRulesForSingleItems)
{
    struct Case {
        const char* name;
        Bytes items;
        bool ok;
        std::function<void(const SETTINGS_INFO&)> check;
    };
    // Several rows end with tag 24 set to 1 as a probe: it is found only if the reader stepped
    // over the item before it by the right amount. An unknown string of length 40 takes 80 bytes,
    // an unknown choice of length 40 takes 40.
    const Case cases[] = {
        {"missing items take the reader defaults", Bytes().end(), true,
         [](const SETTINGS_INFO& s) {
             // These are the reader's own defaults and differ from those of start-up:
             // boardWindowValue2 is 50 here, but 100 after applyStartupDefaults.
             EXPECT_EQ(s.pasteGuidance, 2);
             EXPECT_EQ(s.maxMovesPerMail, 5);
             EXPECT_EQ(s.reserved26, 33);
             EXPECT_EQ(s.boardWindowValue2, 50);
             EXPECT_EQ(s.lastGroupPerMode[7], -1);
             EXPECT_EQ(s.printBoardScale, 0);
             EXPECT_FALSE(s.mailTitlePattern);
         }},
        {"large images forced on", Bytes().item(3, 35, 2).u16(0).end(), true,
         [](const SETTINGS_INFO& s) { EXPECT_EQ(s.largeBoardImages, 1); }},
        {"selection list on and import option off after a read",
         Bytes().item(2, 6, 4).u16(0).u16(5).item(3, 51, 2).u16(1).end(), true,
         [](const SETTINGS_INFO& s) {
             // The file says 0 for the list and 1 for the import option, and the reader overrides
             // both. The 5 that shares tag 6 with the list is kept.
             EXPECT_EQ(s.showGameSelection, 1);
             EXPECT_EQ(s.boardWindowFlag, 5);
             EXPECT_EQ(s.importOption, 0);
         }},
        {"unknown string tag skipped by code units",
         Bytes().item(7, 99, 40).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0)
             .u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0)
             .item(3, 24, 2).u16(1).end(),
         true, [](const SETTINGS_INFO& s) { EXPECT_EQ(s.askBeforeSendingStudy, 1); }},
        {"unknown choice tag skipped by bytes",
         Bytes().item(3, 14, 40).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0)
             .item(3, 24, 2).u16(1).end(),
         true, [](const SETTINGS_INFO& s) { EXPECT_EQ(s.askBeforeSendingStudy, 1); }},
        {"fixed items take their width whatever the length says",
         Bytes().item(4, 1, 2).u32(1).u32(2).u32(3).u32(4).item(3, 24, 2).u16(1).end(), true,
         [](const SETTINGS_INFO& s) {
             // The item claims 2 bytes, but all four numbers are taken. The 4 is the last of them,
             // and tag 24 is then read from the right place.
             EXPECT_EQ(s.mainWindow.height, 4);
             EXPECT_EQ(s.askBeforeSendingStudy, 1);
         }},
        {"a short tag 55 fills the front of the field only", Bytes().item(4, 55, 4).u32(9).end(), true,
         [](const SETTINGS_INFO& s) {
             EXPECT_EQ(s.lastGroupPerMode[0], 9);
             // A length of 4 covers one number, so the other elements keep their default.
             EXPECT_EQ(s.lastGroupPerMode[1], -1);
         }},
        {"empty tag 70 keeps nothing, tag 71 is cleared", Bytes().item(7, 70, 0).item(7, 71, 0).end(), true,
         [](const SETTINGS_INFO& s) { EXPECT_FALSE(s.reserved70 || s.reserved71); }},
        {"no end item: items read stay, the load fails", Bytes().item(3, 30, 2).u16(40), false,
         [](const SETTINGS_INFO& s) { EXPECT_EQ(s.replaySpeed, 40); }},
        {"numbers out of their ranges are brought into them",
         Bytes().item(2, 9, 2).u16(0xFFFF).item(3, 12, 2).u16(7).item(3, 13, 2).u16(0x8000)
             .item(3, 16, 2).u16(0xFFF0).item(3, 30, 2).u16(5000).item(3, 32, 2).u16(9)
             .item(3, 34, 2).u16(0xFFFF).item(3, 54, 2).u16(3).end(),
         true,
         [](const SETTINGS_INFO& s) {
             // Item values are signed 16-bit numbers: 0xFFFF is -1 and is raised to 0, as are
             // 0x8000 and 0xFFF0 below. Values that are too high drop to the upper limit, so 5000
             // becomes 100 for the speed and 9 becomes 2 for the origin.
             EXPECT_EQ(s.numberedMovesBeforeLast, 0);
             EXPECT_EQ(s.pasteGuidance, 2);
             EXPECT_EQ(s.maxMovesPerMail, 0);   // start-up puts its default over a 0
             EXPECT_EQ(s.noAnswerWarningHours, 0);
             EXPECT_EQ(s.replaySpeed, 100);
             EXPECT_EQ(s.coordinateOrigin, 2);
             EXPECT_EQ(s.rowLabels, 0);
             EXPECT_EQ(s.sgfEncoding, 2);
         }},
        {"values in range stay, a count not in the list too",
         Bytes().item(2, 9, 2).u16(25).item(3, 13, 2).u16(7).item(3, 16, 2).u16(3).end(), true,
         [](const SETTINGS_INFO& s) {
             // The reader limits numbers to a range only and does not round them to the choices a
             // list offers.
             EXPECT_EQ(s.numberedMovesBeforeLast, 25);
             EXPECT_EQ(s.maxMovesPerMail, 7);
             EXPECT_EQ(s.noAnswerWarningHours, 3);
         }},
        {"an item cut short fails", Bytes().item(4, 1, 16).u32(1), false, nullptr},
        {"a negative length fails", Bytes().item(3, 99, -2).end(), false, nullptr},
        {"tag 55 longer than its field fails", Bytes().item(4, 55, 36).end(), false, nullptr},
        {"a string past 263 code units fails", Bytes().item(7, 10, 264).end(), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = Bytes().header(0, 220, 1);
        // The header is added here, so the rows show only what is special about them.
        file.v.insert(file.v.end(), c.items.v.begin(), c.items.v.end());
        SETTINGS_INFO s;
        EXPECT_EQ(readSettingsBytes(file.v, s), c.ok);
        // Rows that test nothing but the failure have no check, and calling an empty std::function
        // would throw.
        if (c.check)
            c.check(s);
    }
    // None of the rows may bring up a message, including those that fail.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SettingsTest, AShortHeaderFailsSilently)
{
    // One byte less than the 16 of a header.
    writeAll(settingsPath(), std::vector<uint8_t>(15, 0));
    SETTINGS_INFO s;
    EXPECT_FALSE(loadSettings(s));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SettingsTest, StartupDefaultsOverAFailedLoad)
{
    SETTINGS_INFO s;
    // The missing end item makes the read fail, but the speed of 0 may already be in the record.
    // Start-up has to cope with such a half-read state.
    ASSERT_FALSE(readSettingsBytes(Bytes().header(0, 220, 1).item(3, 30, 2).u16(0).v, s));
    // The order follows start-up: defaults go over the failed load first, then zeros are replaced.
    // After both, the speed is 15 and no longer 0.
    applyStartupDefaults(s, false);
    fixZeroSettings(s);
    EXPECT_EQ(s.mainWindow.width, 1000);
    EXPECT_EQ(s.mailTitlePattern, u"第*局");
    EXPECT_EQ(s.rowLabels, 2);
    EXPECT_EQ(s.boardWindowValue2, 100);
    EXPECT_EQ(s.replaySpeed, 15);
}

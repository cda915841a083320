/*
 * Stores the settings record as a series of tagged items and reads it back. One table,
 * settingsItems, ties each tag to pointers into a record, and both the writer and the reader work
 * from it. Reading lays down defaults first, lets the items found override them, and then bounds
 * the numbers. Loading turns to the backup file when the main one cannot be read, and saving moves
 * the previous file to that backup just before the new one takes its place.
 */
#include "store/settings.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "store/container.h"
#include "store/damaged_copy.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/safe_file.h"
#include "store/store_texts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kSettingsRecordSize = 220;
constexpr int kMailTitlePatternId = 12500;
constexpr uint8_t kTagTitlePattern = 10;
constexpr uint8_t kTagLargeImages = 35;
constexpr uint8_t kTagReservedText70 = 70;

// One item of the settings file, pointing into a record.
struct SettingsItem {
    uint8_t tag = 0;
    uint8_t type = 0;
    std::vector<int16_t*> shorts;
    std::vector<int32_t*> longs;
    std::optional<std::u16string>* text = nullptr;
    bool sizedByLength = false;  // read as many bytes as the length states

    // The payload size in bytes, written as the item's length: a window place has four longs, so
    // 16. A text item has neither list and gives 0; its length comes from the string.
    int width() const { return static_cast<int>(shorts.size() * 2 + longs.size() * 4); }
};

SettingsItem shorts(uint8_t tag, uint8_t type, std::vector<int16_t*> fields)
{
    return {tag, type, std::move(fields), {}, nullptr, false};
}

SettingsItem choice(uint8_t tag, int16_t* field)
{
    return shorts(tag, kItemChoice, {field});
}

SettingsItem longs(uint8_t tag, std::vector<int32_t*> fields)
{
    return {tag, kItemLongs, {}, std::move(fields), nullptr, false};
}

SettingsItem place(uint8_t tag, WINDOW_PLACE& p)
{
    return longs(tag, {&p.left, &p.top, &p.width, &p.height});
}

SettingsItem text(uint8_t tag, std::optional<std::u16string>& field)
{
    return {tag, kItemString, {}, {}, &field, false};
}

// Marks an item whose stored length may be shorter than its fields, so that readItem takes it
// through readSizedFields.
SettingsItem sized(SettingsItem item)
{
    item.sizedByLength = true;
    return item;
}

// N is deduced from the array, so the item follows the array's size when that changes.
template <size_t N>
std::vector<int32_t*> elements(int32_t (&values)[N])
{
    std::vector<int32_t*> out;
    for (int32_t& v : values)
        out.push_back(&v);
    return out;
}

// The items in file order.
std::vector<SettingsItem> settingsItems(SETTINGS_INFO& s)
{
    // The pointers lead into s, so the list is valid only while that record stays in place. The
    // order here decides the order written; reading looks items up by tag and accepts them in any
    // order. A tag's fields must keep their sequence, since the values are stored without names:
    // tag 6 holds two shorts, showGameSelection first.
    return {
        place(1, s.mainWindow),
        longs(2, {&s.lastPlace}),
        shorts(3, kItemShorts, {&s.reserved3[0], &s.reserved3[1]}),
        place(5, s.studyWindow),
        shorts(6, kItemShorts, {&s.showGameSelection, &s.boardWindowFlag}),
        shorts(7, kItemShorts, {&s.studyInOwnWindow}),
        shorts(8, kItemShorts, {&s.komiAsInteger}),
        shorts(9, kItemShorts, {&s.numberedMovesBeforeLast}),
        text(10, s.mailTitlePattern),
        choice(11, &s.autoCreateMail),
        choice(12, &s.pasteGuidance),
        choice(13, &s.maxMovesPerMail),
        choice(15, &s.autoMailIntake),
        choice(16, &s.noAnswerWarningHours),
        choice(17, &s.omitComments),
        place(18, s.helpWindow),
        choice(19, &s.showElapsedTimes),
        choice(20, &s.markCommentedStones),
        choice(21, &s.printBoardScale),
        choice(22, &s.printNumberScale),
        choice(23, &s.sendAfterMove),
        choice(24, &s.askBeforeSendingStudy),
        choice(25, &s.hideUnsentWarning),
        choice(26, &s.reserved26),
        choice(27, &s.reserved27),
        choice(30, &s.replaySpeed),
        choice(31, &s.reserved31),
        choice(32, &s.coordinateOrigin),
        choice(33, &s.columnLabels),
        choice(34, &s.rowLabels),
        choice(35, &s.largeBoardImages),
        choice(36, &s.coordinatesHidden),
        choice(40, &s.boardDisplayOption),
        choice(41, &s.markBranchStates),
        choice(42, &s.boardWindowValue1),
        choice(43, &s.boardWindowValue2),
        choice(50, &s.noAskBeforeAutoSave),
        choice(51, &s.importOption),
        choice(52, &s.saveSgfCopy),
        sized(longs(53, elements(s.reserved53))),
        sized(choice(54, &s.sgfEncoding)),
        sized(longs(55, elements(s.lastGroupPerMode))),
        choice(60, &s.gameListSortAscending),
        choice(61, &s.gameListSortColumn),
        text(70, s.reserved70),
        text(71, s.reserved71),
        choice(72, &s.reserved72),
        choice(73, &s.reserved73),
        choice(74, &s.reserved74),
    };
}

void writeFields(ContainerWriter& out, const SettingsItem& item)
{
    for (const int16_t* v : item.shorts)
        out.i16(*v);
    for (const int32_t* v : item.longs)
        out.i32(*v);
}

void writeItem(ContainerWriter& out, const SettingsItem& item)
{
    if (item.text) {
        // Cut to 262 units, which with the zero is the longest string readText accepts. An absent
        // text writes no item, except that the title pattern is written as an empty one; both read
        // back as absent.
        if (*item.text)
            out.stringItem(item.tag, std::u16string_view(**item.text).substr(0, kSettingsStringUnits - 1));
        else if (item.tag == kTagTitlePattern)
            out.emptyItem(kItemString, item.tag);
        return;
    }
    out.itemHeader(item.type, item.tag, static_cast<int16_t>(item.width()));
    writeFields(out, item);
}

// Reads in the sequence writeFields uses, shorts before longs, and takes the full width of the
// fields whatever length the item states. If the data runs out, the fields already read keep their
// new values.
bool readFields(ContainerReader& in, const SettingsItem& item)
{
    for (int16_t* v : item.shorts)
        if (!in.i16(*v))
            return false;
    for (int32_t* v : item.longs)
        if (!in.i32(*v))
            return false;
    return true;
}

// The first `length` bytes of the field come from the file, the rest stays.
bool readSizedFields(ContainerReader& in, const SettingsItem& item, int length)
{
    // The buffer filled below is exactly width() bytes long, so a longer or negative length has to
    // be refused before the read.
    if (length < 0 || length > item.width())
        return false;
    // Turns the current values into bytes, overwrites the start with bytes from the file and reads
    // the whole back. For tag 55, a length of 12 replaces the first three of the eight longs and
    // leaves the other five at their default of -1.
    ContainerWriter current;
    writeFields(current, item);
    std::vector<uint8_t> bytes = current.take();
    if (!in.raw(bytes.data(), static_cast<size_t>(length)))
        return false;
    ContainerReader merged(bytes);
    return readFields(merged, item);
}

bool readText(ContainerReader& in, const SettingsItem& item, int length)
{
    // An empty item clears the text, but for tag 70 it leaves the field as it is. Neither counts
    // as a failure.
    if (length < 1) {
        if (item.tag != kTagReservedText70)
            item.text->reset();
        return true;
    }
    std::u16string value;
    // Read into a local string, so a failed read leaves the field's previous text alone.
    if (length > kSettingsStringUnits || !in.string(length, value))
        return false;
    *item.text = std::move(value);
    return true;
}

bool readItem(ContainerReader& in, const ITEM_HEADER& h, const std::vector<SettingsItem>& items)
{
    // Matches by tag alone; the type stated in the file is not compared. An unknown tag is skipped
    // over, so a file with additional items still loads.
    const auto it = std::find_if(items.begin(), items.end(), [&](const SettingsItem& i) { return i.tag == h.tag; });
    if (it == items.end())
        return in.skipPayload(h);
    if (it->text)
        return readText(in, *it, h.length);
    if (it->sizedByLength)
        return readSizedFields(in, *it, h.length);
    if (!readFields(in, *it))
        return false;
    // The stored value is read only to get past it: the presence of this item sets the field to 1.
    // A file without the item leaves it at the 0 of the cleared record.
    if (h.tag == kTagLargeImages)
        *it->shorts[0] = 1;
    return true;
}

// Values for settings a file does not mention. They must be in place before the items are read, or
// they would overwrite what the file says. Fields not listed keep the 0 of the cleared record. The
// set differs from applyStartupDefaults: boardWindowValue2 is 50 here and 100 there.
void applyReaderDefaults(SETTINGS_INFO& s)
{
    s.showGameSelection = 1;
    s.studyInOwnWindow = 1;
    s.komiAsInteger = 1;
    s.numberedMovesBeforeLast = 0;
    s.mailTitlePattern.reset();
    s.autoCreateMail = 1;
    s.pasteGuidance = 2;
    s.maxMovesPerMail = 5;
    s.autoMailIntake = 1;
    s.noAnswerWarningHours = 0;
    s.omitComments = 1;
    s.showElapsedTimes = 0;
    s.markCommentedStones = 1;
    s.sendAfterMove = 0;
    s.askBeforeSendingStudy = 0;
    s.hideUnsentWarning = 0;
    s.reserved26 = 33;
    s.reserved27 = 20;
    s.replaySpeed = 15;
    s.boardWindowValue1 = 10;
    s.boardWindowValue2 = 50;
    s.noAskBeforeAutoSave = 1;
    s.importOption = 0;
    s.saveSgfCopy = 1;
    std::fill(std::begin(s.lastGroupPerMode), std::end(s.lastGroupPerMode), -1);
    s.gameListSortAscending = 1;
    s.gameListSortColumn = 1;
    s.reserved70.reset();
    s.reserved71.reset();
}

std::u16string settingsPath()
{
    return dataFolderPath() + u"Settings.dat";
}

std::u16string backupPath()
{
    return dataFolderPath() + u"Settings_$.dat";
}

}  // namespace

std::vector<uint8_t> settingsFileBytes(const SETTINGS_INFO& info)
{
    // The item table needs pointers to fields that can be changed, which a const record cannot
    // give, so the items point into this copy; it must live until the last item is written.
    SETTINGS_INFO copy = info;
    ContainerWriter out;
    CONTAINER_HEADER header;
    header.recordSize = kSettingsRecordSize;
    header.slotCount = 1;
    out.header(header);
    for (const SettingsItem& item : settingsItems(copy))
        writeItem(out, item);
    out.endItem();
    return out.take();
}

bool readSettingsBytes(std::span<const uint8_t> bytes, SETTINGS_INFO& info)
{
    info = SETTINGS_INFO{};
    ContainerReader in(bytes);
    CONTAINER_HEADER header;
    if (!in.header(header))
        return false;
    // Returns before the defaults are applied, so info is left fully cleared.
    if (header.version != kContainerVersion) {
        showNotice(loadTextCopy(kTextSettingsIncompatible), loadTextCopy(kTextReadFileTitle));
        return false;
    }
    applyReaderDefaults(info);
    const std::vector<SettingsItem> items = settingsItems(info);
    // Only the end item turns this true. A file that is cut off or holds an unreadable item fails,
    // yet the values read up to there stay in info.
    bool ok = false;
    for (;;) {
        ITEM_HEADER h;
        if (!in.itemHeader(h))
            break;
        if (h.type == kItemEnd) {
            ok = true;
            break;
        }
        if (!readItem(in, h, items))
            break;
    }
    // These two are fixed whatever the file says. They and the clamping apply after a failed read
    // too, so partly read values are also within range.
    info.showGameSelection = 1;
    info.importOption = 0;
    clampSettingRanges(info);
    return ok;
}

bool loadSettings(SETTINGS_INFO& info)
{
    info = SETTINGS_INFO{};
    std::vector<uint8_t> bytes;
    std::u16string path = settingsPath();
    // The backup is tried only when the main file cannot be read at all. A main file that opens
    // but turns out damaged makes the load fail without a look at the backup.
    if (!readFileBytes(path, bytes)) {
        path = backupPath();
        if (!readFileBytes(path, bytes))
            return false;
    }
    const bool ok = readSettingsBytes(bytes, info);
    // path names the file that was actually read, so damage in the backup is noted against the
    // backup and not against Settings.dat.
    noteFileRead(path, !ok);
    return ok;
}

bool saveSettings(const SETTINGS_INFO& info)
{
    const std::u16string path = settingsPath();
    // A damaged current file is kept as its ".damaged" copy; it must not push
    // out a good backup.
    const bool currentDamaged = wasReadDamaged(path);
    return writeFileSafely(path, settingsFileBytes(info), [&] {
        // The previous settings survive as the backup; a backup that cannot be
        // replaced is no reason to lose the new settings. Without a previous
        // file an older backup would be stale, so it goes.
        if (fileExists(path)) {
            // This moves the current file away, so until writeFileSafely does its last rename
            // there is no Settings.dat. A crash in between leaves the old settings in the backup,
            // where loadSettings finds them.
            if (!currentDamaged)
                replaceFile(path, backupPath());
        } else if (keepDamagedOriginal(backupPath())) {
            // Reached only when keepDamagedOriginal reports success; otherwise the old backup
            // stays where it is.
            removeFile(backupPath());
        }
        // No outcome of the backup steps abandons the save.
        return true;
    });
}

// Sets only the fields listed and leaves the rest alone, so values that a failed load did read,
// such as the study window's place, survive.
void applyStartupDefaults(SETTINGS_INFO& s, bool japaneseInterface)
{
    s.mainWindow = {200, 32, 1000, 768};
    s.showGameSelection = 1;
    s.studyInOwnWindow = 1;
    s.komiAsInteger = 1;
    s.numberedMovesBeforeLast = 0;
    s.mailTitlePattern = loadTextCopy(kMailTitlePatternId);
    s.pasteGuidance = 2;
    s.maxMovesPerMail = 5;
    s.autoMailIntake = 1;
    s.omitComments = 1;
    s.markCommentedStones = 1;
    s.printBoardScale = 2;
    s.printNumberScale = 2;
    s.replaySpeed = 15;
    // With the Japanese interface rowLabels keeps the value it already has.
    if (!japaneseInterface)
        s.rowLabels = 2;
    s.largeBoardImages = 1;
    s.boardWindowValue1 = 10;
    s.boardWindowValue2 = 100;
    s.noAskBeforeAutoSave = 1;
    s.saveSgfCopy = 1;
    std::fill(std::begin(s.lastGroupPerMode), std::end(s.lastGroupPerMode), -1);
    s.gameListSortAscending = 1;
    s.gameListSortColumn = 1;
}

// Moves a value outside its range to the nearest end: 900 moves per mail become 500, and -3 become
// 0. Fields not listed, the on/off choices among them, pass through unchanged.
void clampSettingRanges(SETTINGS_INFO& s)
{
    auto clamp = [](int16_t& v, int low, int high) { v = static_cast<int16_t>(std::clamp<int>(v, low, high)); };
    clamp(s.numberedMovesBeforeLast, 0, kMaxNumberedMoves);
    clamp(s.pasteGuidance, 0, 2);
    clamp(s.maxMovesPerMail, 0, 500);
    // The upper bound is the type's own maximum, so only negative values change.
    clamp(s.noAnswerWarningHours, 0, INT16_MAX);
    clamp(s.printBoardScale, 0, 3);
    clamp(s.printNumberScale, 0, 3);
    clamp(s.replaySpeed, 0, 100);
    clamp(s.coordinateOrigin, 0, 2);
    clamp(s.columnLabels, 0, 3);
    clamp(s.rowLabels, 0, 3);
    clamp(s.sgfEncoding, 0, 2);
}

// Complements clampSettingRanges, which allows 0 in both fields and turns negatives into 0. If it
// runs after the clamping, a stored -4 moves per mail ends up as 5; run before, it would miss the
// negative and leave a 0.
void fixZeroSettings(SETTINGS_INFO& s)
{
    if (s.maxMovesPerMail == 0)
        s.maxMovesPerMail = 5;
    if (s.replaySpeed == 0)
        s.replaySpeed = 15;
}

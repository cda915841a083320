// The cloud registry in memory and its two file formats, against bytes built by hand.
#include "mailgo/cloud_codec.h"
#include "mailgo/cloud_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Little-endian bytes written item by item, as the container lays them out.
struct Bytes {
    // The writers return the object itself, so a file can be written as one chain in the order of
    // its bytes.
    std::vector<uint8_t> b;
    Bytes& u8(int v)
    {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // The low byte goes first: 0x1234 becomes 34 12, and -1 becomes FF FF.
    Bytes& i16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& i32(int32_t v) { return i16(v & 0xFFFF).i16((v >> 16) & 0xFFFF); }
    // Takes 16 bytes: the version starts at byte 4 and the kind at byte 8, which are the places
    // the damage tests overwrite. Kind 20 is the folder data, 21 a block of times.
    Bytes& header(int kind, int recordSize, int count)
    {
        return i32(static_cast<int32_t>(0x81726354)).i16(1).i16(0).i32(kind).i16(recordSize).i16(count);
    }
    Bytes& item(int type, int tag, int length) { return u8(type).u8(tag).i16(length); }
    Bytes& shortItem(int tag, int value) { return item(2, tag, 2).i16(value); }
    // The length counts two-byte units including the closing zero, not bytes. A path of 4
    // characters has length 5 and takes 4 + 10 bytes.
    Bytes& text(int tag, const std::u16string& s)
    {
        item(7, tag, static_cast<int>(s.size() + 1));
        for (char16_t c : s) i16(c);
        return i16(0);
    }
    Bytes& end() { return item(255, 0, 0); }
};

// The length 7 is the number of items that follow, tags 11 to 17. Tag 12 holds the position times
// 4, the same value as the low part of the file's id. An empty name is written with length 0 and
// no closing zero.
Bytes fileItem(Bytes b, int position, int folder, int state, int32_t timeIndex, const std::u16string& name)
{
    b.item(9, position, 7).shortItem(11, folder).shortItem(12, position * 4).shortItem(13, 0).shortItem(14, state);
    b.shortItem(15, 1).item(4, 16, 4).i32(timeIndex);
    return name.empty() ? b.item(7, 17, 0) : b.text(17, name);
}

// One folder with a live file (time entry 0) and a removed one.
std::vector<uint8_t> oneFolderFile()
{
    Bytes b;
    b.header(20, 28, 1);
    b.item(10, 0, 4).shortItem(1, 1).shortItem(2, 2).text(3, u"C:\\雲").item(8, 4, 0);
    b = fileItem(b, 0, 1, 2, 0, u"対局.nextmove");
    b = fileItem(b, 1, 1, -1, -1, u"old.nextmove");
    // The first end closes the list of files, the second the list of folders.
    return b.end().end().b;
}

// Builds the content of oneFolderFile() through the registry's own calls, so the two can be
// compared. An id is the folder number times 65536 plus the file's position times 4: the second
// file in folder 1 is 65536 + 4.
CLOUD_REGISTRY oneFolderRegistry()
{
    CLOUD_REGISTRY reg;
    EXPECT_EQ(registerCloudFile(reg, u"C:\\雲\\対局.nextmove"), 65536);
    EXPECT_EQ(registerCloudFile(reg, u"C:\\雲\\old.nextmove"), 65536 + 4);
    EXPECT_TRUE(rememberCloudTime(reg, 65536, {2026, 12, 18, 9, 30, 5, 0}));
    EXPECT_TRUE(unregisterCloudFile(reg, 65536 + 4));
    return reg;
}

TEST(CloudRegistry, RegistersByFolderAndNameIgnoringCase)
{
    CLOUD_REGISTRY reg;
    const int32_t a = registerCloudFile(reg, u"D:\\Sync\\Go\\a.nextmove");
    EXPECT_EQ(a, 65536);
    // Finding the existing entry changes nothing, so this call does not add to the change count
    // checked below.
    EXPECT_EQ(registerCloudFile(reg, u"d:\\sync\\go\\A.NEXTMOVE"), a);
    EXPECT_EQ(registerCloudFile(reg, u"D:\\Sync\\Go\\b.nextmove"), 65536 + 4);
    EXPECT_EQ(registerCloudFile(reg, u"E:\\Other\\a.nextmove"), 2 * 65536);
    // The folder keeps the spelling of its first registration. Only these 10 characters are
    // compared, which leaves the separator after them open.
    EXPECT_EQ(cloudFilePath(reg, a).substr(0, 10), u"D:\\Sync\\Go");
    EXPECT_EQ(cloudBaseName(reg, a), u"a");
    EXPECT_EQ(reg.changeCount, 5);  // two folders, three files

    // No folder, no name, or a name that is not plain: nothing is registered.
    for (std::u16string_view bad : {u"a.nextmove", u"D:\\Sync\\", u"\\x", u"D:\\Sync\\.."})
        EXPECT_EQ(registerCloudFile(reg, bad), 0) << std::string(bad.begin(), bad.end());
}

TEST(CloudRegistry, InvalidIdsFindNoFile)
{
    CLOUD_REGISTRY reg = oneFolderRegistry();
    for (int32_t id : {0, -65536, 65536 + 4 /* removed */, 65536 + 8 /* past the list */, 65536 + 1 /* kind */,
                       2 * 65536 /* no folder */})
        EXPECT_EQ(findCloudFile(reg, id), nullptr) << id;
    EXPECT_TRUE(cloudFilePath(reg, 2 * 65536).empty());
    // A file can be removed only once; the second attempt reports false.
    EXPECT_FALSE(unregisterCloudFile(reg, 65536 + 4));
}

TEST(CloudRegistry, UnregisteringFreesTheTimeEntryForTheNextFile)
{
    CLOUD_REGISTRY reg;
    const int32_t a = registerCloudFile(reg, u"C:\\c\\a.nextmove");
    const int32_t b = registerCloudFile(reg, u"C:\\c\\b.nextmove");
    ASSERT_TRUE(rememberCloudTime(reg, a, {2026, 1, 2, 3, 4, 5, 0}));
    ASSERT_TRUE(unregisterCloudFile(reg, a));
    // Year 0 marks a free entry. Its block is flagged as changed too, because the cleared time
    // differs from what was stored before.
    EXPECT_EQ(reg.times[0].year, 0);
    EXPECT_TRUE(reg.blockChanged[0]);
    ASSERT_TRUE(rememberCloudTime(reg, b, {2026, 1, 2, 3, 4, 6, 0}));
    EXPECT_EQ(findCloudFile(reg, b)->timeIndex, 0);
    // The removed file keeps its place: b's id still finds b.
    EXPECT_EQ(findCloudFile(reg, b)->name, u"b.nextmove");
}

TEST(CloudRegistry, ALiveIndexIsNeverGivenOutAgain)
{
    CLOUD_REGISTRY reg;
    const int32_t a = registerCloudFile(reg, u"C:\\c\\a.nextmove");
    const int32_t b = registerCloudFile(reg, u"C:\\c\\b.nextmove");
    // a points at an entry whose time was lost (a damaged block reads as zeros).
    reg.times.resize(1);
    findCloudFile(reg, a)->timeIndex = 0;
    ASSERT_TRUE(rememberCloudTime(reg, b, {2026, 5, 5, 5, 5, 5, 0}));
    EXPECT_EQ(findCloudFile(reg, b)->timeIndex, 1);
}

TEST(CloudRegistry, DanglingAndSharedIndicesAreReset)
{
    CLOUD_REGISTRY reg;
    const int32_t a = registerCloudFile(reg, u"C:\\c\\a.nextmove");
    const int32_t b = registerCloudFile(reg, u"C:\\c\\b.nextmove");
    const int32_t c = registerCloudFile(reg, u"C:\\c\\c.nextmove");
    // One block exists, so the valid indices run from 0 to kCloudTimeBlockSize - 1.
    reg.times.resize(kCloudTimeBlockSize);
    findCloudFile(reg, a)->timeIndex = 3;
    findCloudFile(reg, b)->timeIndex = 3;                    // shared with a
    findCloudFile(reg, c)->timeIndex = kCloudTimeBlockSize;  // in a block that is not there
    // Cleared so that the final count shows only the resets: one for b and one for c. The first
    // holder of a shared index keeps it.
    reg.changeCount = 0;
    resetDanglingTimeIndices(reg);
    EXPECT_EQ(findCloudFile(reg, a)->timeIndex, 3);
    EXPECT_EQ(findCloudFile(reg, b)->timeIndex, -1);
    EXPECT_EQ(findCloudFile(reg, c)->timeIndex, -1);
    EXPECT_EQ(reg.changeCount, 2);
}

TEST(CloudDataFile, EncodesTheHandBuiltBytes)
{
    EXPECT_EQ(encodeCloudData(oneFolderRegistry()), oneFolderFile());
}

TEST(CloudDataFile, DecodesTheHandBuiltBytes)
{
    CLOUD_REGISTRY reg;
    ASSERT_EQ(decodeCloudData(oneFolderFile(), reg), CloudReadStatus::Read);
    ASSERT_EQ(reg.folders.size(), 1u);
    EXPECT_EQ(reg.folders[0]->path, u"C:\\雲");
    ASSERT_EQ(reg.folders[0]->files.size(), 2u);
    const CLOUD_FILE* live = findCloudFile(reg, 65536);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->name, u"対局.nextmove");
    EXPECT_EQ(live->timeIndex, 0);
    EXPECT_EQ(findCloudFile(reg, 65536 + 4), nullptr);
    // The removed file cannot be found by id, but it must survive reading and writing, or the
    // files after it would move to other ids.
    EXPECT_EQ(encodeCloudData(reg), oneFolderFile());
}

TEST(CloudDataFile, EmptySlotsAndUnknownItemsAreKept)
{
    Bytes b;
    b.header(20, 28, 2).item(10, 0, 0);  // folder slot 0 empty
    // Five items follow, one of them with the unknown tag 9. It must be passed over without losing
    // the path and the files behind it.
    b.item(10, 1, 5).shortItem(1, 2).shortItem(2, 1).shortItem(9, 77).text(3, u"/sync").item(8, 4, 0);
    b.item(9, 0, 0);  // an empty file slot
    b = fileItem(b, 1, 2, 2, -1, u"g.nextmove");
    b.end().end();
    CLOUD_REGISTRY reg;
    ASSERT_EQ(decodeCloudData(b.b, reg), CloudReadStatus::Read);
    ASSERT_EQ(reg.folders.size(), 2u);
    EXPECT_FALSE(reg.folders[0]);
    // The empty slots keep their places: folder slot 1 is number 2 and file position 1 adds 4,
    // although nothing is stored before them.
    ASSERT_NE(findCloudFile(reg, 2 * 65536 + 4), nullptr);
    EXPECT_EQ(findCloudFile(reg, 2 * 65536 + 4)->name, u"g.nextmove");
    EXPECT_EQ(findCloudFile(reg, 2 * 65536), nullptr);
}

TEST(CloudDataFile, OtherVersionAndDamage)
{
    std::vector<uint8_t> version = oneFolderFile();
    version[4] = 2;
    CLOUD_REGISTRY reg;
    EXPECT_EQ(decodeCloudData(version, reg), CloudReadStatus::Incompatible);

    // Cut anywhere: damaged, never a crash, and what was whole before the cut stays.
    const std::vector<uint8_t> whole = oneFolderFile();
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(cut));
        EXPECT_EQ(decodeCloudData(part, reg), CloudReadStatus::Damaged) << cut;
        if (!reg.folders.empty() && reg.folders[0]) {
            EXPECT_EQ(reg.folders[0]->path, u"C:\\雲");
        }
    }

    // A string where a number belongs.
    Bytes wrongType;
    // Tag 1 holds a number in a good file, so the type is checked and not just the tag.
    wrongType.header(20, 28, 1).item(10, 0, 4).text(1, u"x").end();
    EXPECT_EQ(decodeCloudData(wrongType.b, reg), CloudReadStatus::Damaged);
}

TEST(CloudTimeFile, EncodesAndDecodesABlock)
{
    CLOUD_REGISTRY reg;
    // A block holds 1000 entries, so 1002 times need a second one that starts at index 1000.
    reg.times.resize(1002);
    reg.times[1] = {2026, 12, 31, 23, 59, 58, 0};
    reg.times[1001] = {2027, 1, 1, 0, 0, 1, 0};

    Bytes expected;
    // The count is that of the whole list, 1002, even though this block holds only 1000 of them.
    expected.header(21, 8, 1002);
    for (int i = 0; i < 1000; ++i) {
        // The tag is one byte wide, so it starts again at 0 with entry 256. An entry takes 16
        // bytes: two item heads of 4 and 8 for the time, with two bytes for the year and one for
        // each of the other fields.
        expected.item(10, i & 0xFF, 1).item(8, 1, 8);
        if (i == 1) expected.i16(2026).u8(12).u8(31).u8(23).u8(59).u8(58).u8(0);
        else expected.i32(0).i32(0);
    }
    expected.end();
    EXPECT_EQ(encodeCloudTimeBlock(reg, 0), expected.b);

    CLOUD_REGISTRY read;
    int count = 0;
    ASSERT_EQ(decodeCloudTimeBlock(encodeCloudTimeBlock(reg, 1), 1, read, count), CloudReadStatus::Read);
    EXPECT_EQ(count, 1002);
    // Reading block 1 into an empty registry makes room for two full blocks, so the entry lands at
    // its own index.
    ASSERT_EQ(read.times.size(), 2000u);
    EXPECT_EQ(read.times[1001], reg.times[1001]);
    EXPECT_EQ(read.times[1000].year, 0);
}

TEST(CloudTimeFile, OtherVersionAndDamage)
{
    CLOUD_REGISTRY reg;
    reg.times.resize(3);
    reg.times[2] = {2026, 6, 7, 8, 9, 10, 0};
    std::vector<uint8_t> bytes = encodeCloudTimeBlock(reg, 0);
    int count = 0;
    CLOUD_REGISTRY read;
    std::vector<uint8_t> version = bytes;
    version[4] = 3;
    EXPECT_EQ(decodeCloudTimeBlock(version, 0, read, count), CloudReadStatus::Incompatible);
    std::vector<uint8_t> kind = bytes;
    // Kind 20 belongs to the folder data. A wrong kind counts as damage, while another version is
    // reported as incompatible.
    kind[8] = 20;
    EXPECT_EQ(decodeCloudTimeBlock(kind, 0, read, count), CloudReadStatus::Damaged);
    bytes.resize(16 + 3 * 16 + 7);  // cut inside the fourth entry
    EXPECT_EQ(decodeCloudTimeBlock(bytes, 0, read, count), CloudReadStatus::Damaged);
    // The entry at index 2 ends just before the cut, so its time is still read although the block
    // is reported as damaged.
    EXPECT_EQ(read.times[2], reg.times[2]);
}

}  // namespace

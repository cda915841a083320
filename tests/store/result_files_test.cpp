/*
 * Checks the result list and group files byte by byte, then how the reader copes with unknown
 * fields, damage and other versions. Expected files are put together from the field helpers at the
 * top, apart from the encoder, so an error made by both encoder and decoder still shows. The later
 * tests go through the save and load calls on real files, including the messages shown and the
 * copy kept of a file that could not be read.
 */
#include "store/damaged_copy.h"
#include "store/result_file_codec.h"
#include "store/result_files.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

// A date is an item of type 8 and length 6: year and month in two bytes each, then the day and a
// zero byte in one each.
Bytes& date(Bytes& b, unsigned number, unsigned y, unsigned m, unsigned d)
{
    return b.item(8, number, 6).u16(y).u16(m).u8(d).u8(0);
}

Bytes& shortField(Bytes& b, unsigned number, unsigned v)
{
    return b.item(2, number, 2).u16(v);
}

// The entry written as the documented fields, in their order.
Bytes& entryRecord(Bytes& b, unsigned slot, std::u16string_view comment)
{
    // A record starts with the byte 10, the slot byte and the number of fields that follow, which
    // must match the 15 written below.
    b.u8(10).u8(slot).u16(15);
    date(b, 1, 2024, 3, 9);
    date(b, 2, 2024, 3, 10);
    b.text(3, u"日本棋院");
    b.text(4, u"白石");
    // The selector 1 makes the second name Black. That name is field 15, far from the first in
    // field 4.
    shortField(b, 5, 1);
    shortField(b, 6, 0);
    b.item(6, 7, 4).f32(6.5f);
    shortField(b, 8, slot);
    shortField(b, 9, 1);
    b.item(6, 10, 4).f32(2.5f);
    shortField(b, 11, 0x1234);
    shortField(b, 12, 0xFFFF);
    b.text(13, u"第1局");
    // An empty comment is still written, as a text item of length 0, so the field count stays 15.
    if (comment.empty())
        b.item(7, 14, 0);
    else
        b.text(14, comment);
    return b.text(15, u"黒田");
}

// The same entry as entryRecord writes, as a value. A change to one needs the same change in the
// other.
RESULT_ENTRY sampleEntry(int16_t slot, std::u16string comment)
{
    RESULT_ENTRY e;
    e.startDate = {2024, 3, 9, 0};
    e.endDate = {2024, 3, 10, 0};
    e.place = u"日本棋院";
    e.firstName = u"白石";
    e.secondName = u"黒田";
    e.blackSelector = 1;
    e.komi = 6.5f;
    e.index = slot;
    e.winner = 1;
    e.margin = 2.5f;
    e.value11 = 0x1234;
    // The signed form of the 0xFFFF in field 12.
    e.value12 = -1;
    e.gameName = u"第1局";
    e.comment = std::move(comment);
    return e;
}

Bytes listFile()
{
    Bytes b;
    // The last header number is the count of slots, empty ones included.
    b.header(15, 16, 3);
    entryRecord(b, 0, u"良い碁\r\n二行目");
    // An empty slot is a record with no fields. It keeps its place, so the entry after it stays in
    // slot 2.
    b.u8(10).u8(1).u16(0);
    entryRecord(b, 2, u"");
    // The byte 255 marks the end record, without which the file counts as damaged.
    b.u8(255).u8(0).u16(0);
    return b;
}

RESULT_LIST sampleList()
{
    RESULT_LIST list;
    list.slots.push_back(sampleEntry(0, u"良い碁\r\n二行目"));
    list.slots.emplace_back();
    list.slots.push_back(sampleEntry(2, u""));
    return list;
}

// Compares two entries by their encoded bytes, which covers the fields the encoder writes and no
// others.
void expectSameEntry(const RESULT_ENTRY& a, const RESULT_ENTRY& b)
{
    EXPECT_EQ(encodeResultList({{a}}), encodeResultList({{b}}));
}

class ResultFiles : public StoreTest {};

TEST_F(ResultFiles, ListAndGroupFilesHaveTheDocumentedBytes)
{
    EXPECT_EQ(encodeResultList(sampleList()), listFile().v);

    RESULT_GROUP_TABLE groups;
    groups.slots.push_back(RESULT_GROUP{7, 3, u"囲碁部"});
    groups.slots.emplace_back();
    Bytes g;
    g.header(5, 16, 2);
    g.u8(10).u8(0).u16(3);
    shortField(g, 1, 7);
    shortField(g, 2, 3);
    g.text(3, u"囲碁部");
    g.u8(10).u8(1).u16(0);
    g.u8(255).u8(0).u16(0);
    EXPECT_EQ(encodeResultGroups(groups), g.v);
}

TEST_F(ResultFiles, ReadingPlacesSlotsByPositionAndKeepsEveryField)
{
    RESULT_LIST list;
    ASSERT_EQ(decodeResultList(listFile().v, list), ResultFileStatus::Read);
    ASSERT_EQ(list.slots.size(), 3u);
    ASSERT_TRUE(list.slots[0] && list.slots[2]);
    EXPECT_FALSE(list.slots[1]);
    expectSameEntry(*list.slots[0], sampleEntry(0, u"良い碁\r\n二行目"));
    expectSameEntry(*list.slots[2], sampleEntry(2, u""));
    EXPECT_EQ(blackName(*list.slots[0]), u"黒田");
    EXPECT_EQ(whiteName(*list.slots[0]), u"白石");

    // A slot index byte that disagrees (lists past 256 entries wrap it) does not move the entry.
    Bytes b;
    b.header(15, 16, 2).u8(10).u8(0).u16(0);
    // entryRecord puts the 9 in both the slot byte and field 8, yet the entry comes back with
    // index 1, its position in the file. The list had three slots from the first read and now has
    // two, so reading replaces the old content.
    entryRecord(b, 9, u"x").u8(255).u8(0).u16(0);
    ASSERT_EQ(decodeResultList(b.v, list), ResultFileStatus::Read);
    ASSERT_EQ(list.slots.size(), 2u);
    ASSERT_TRUE(list.slots[1]);
    EXPECT_EQ(list.slots[1]->index, 1);
}

TEST_F(ResultFiles, UnknownFieldsAreSkippedByTheirLength)
{
    Bytes b;
    // The field count of 5 includes the two unknown fields. Both come first, so the known ones are
    // found only if the reader steps over exactly the stated lengths.
    b.header(5, 16, 1).u8(10).u8(0).u16(5);
    b.text(40, u"未知");
    b.item(4, 99, 8).u32(1).u32(2);
    shortField(b, 1, 3);
    shortField(b, 2, 4);
    b.text(3, u"名前");
    b.u8(255).u8(0).u16(0);
    RESULT_GROUP_TABLE groups;
    ASSERT_EQ(decodeResultGroups(b.v, groups), ResultFileStatus::Read);
    ASSERT_TRUE(groups.slots.at(0));
    EXPECT_EQ(groups.slots[0]->name, u"名前");
    EXPECT_EQ(groups.slots[0]->slotCount, 4);
}

TEST_F(ResultFiles, AFieldOfTheWrongTypeOrLengthForItsNumberIsDamage)
{
    struct Bad {
        const char* name;
        Bytes field;
    };
    // Fields 1 and 2 of a group are shorts of length 2 and field 3 is text. The cases break the
    // type, the length, or the bounds of the file. A negative length is damage even in an unknown
    // field, as it cannot be skipped.
    std::vector<Bad> bad;
    bad.push_back({"TextAsShort", Bytes{}.item(2, 3, 2).u16(0x41)});
    bad.push_back({"ShortWithLength4", Bytes{}.item(2, 1, 4).u32(0)});
    bad.push_back({"NegativeTextLength", Bytes{}.item(7, 3, -2)});
    bad.push_back({"NegativeUnknownLength", Bytes{}.item(7, 77, -1)});
    bad.push_back({"TextPastTheEnd", Bytes{}.item(7, 3, 400)});
    for (const Bad& b : bad) {
        Bytes file;
        // A good group comes first and the bad field sits alone in the second, which shows what is
        // kept when reading stops.
        file.header(5, 16, 2).u8(10).u8(0).u16(3);
        shortField(file, 1, 0);
        shortField(file, 2, 0);
        file.text(3, u"残る");
        file.u8(10).u8(1).u16(1);
        file.v.insert(file.v.end(), b.field.v.begin(), b.field.v.end());
        file.u8(255).u8(0).u16(0);
        RESULT_GROUP_TABLE groups;
        EXPECT_EQ(decodeResultGroups(file.v, groups), ResultFileStatus::Damaged) << b.name;
        // The damaged group is dropped and not left behind as an empty slot.
        ASSERT_EQ(groups.slots.size(), 1u) << b.name;
        EXPECT_EQ(groups.slots[0]->name, u"残る") << b.name;
    }
}

TEST_F(ResultFiles, AFileCutAtAnyLengthIsDamagedAndKeepsTheEntriesBefore)
{
    const std::vector<uint8_t> whole = listFile().v;
    // Runs from an empty file to one that lacks just its last byte.
    for (size_t length = 0; length < whole.size(); ++length) {
        RESULT_LIST list;
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        ASSERT_EQ(decodeResultList(cut, list), ResultFileStatus::Damaged) << length;
        for (const auto& slot : list.slots)
            if (slot) {
                // The second name is the last field of a record, so finding it shows that no
                // half-read entry was kept.
                EXPECT_EQ(slot->secondName, u"黒田") << length;
            }
    }
}

TEST_F(ResultFiles, SavedFilesReadBackAndANewEntryFillsTheEmptySlot)
{
    RESULT_LIST list = sampleList();
    ASSERT_TRUE(saveResultList(4, list));
    EXPECT_EQ(readAll(dataDir().u16string() + u"/GameResult/List00004.dat"), listFile().v);
    RESULT_LIST read;
    ASSERT_TRUE(loadResultList(4, read));
    // The empty slot 1 is filled first. With no gap left, the next entry is appended as slot 3.
    // The index is set to the slot, whatever the entry had before.
    EXPECT_EQ(addResultEntry(read, sampleEntry(0, u"新")), 1);
    EXPECT_EQ(read.slots[1]->index, 1);
    EXPECT_EQ(addResultEntry(read, sampleEntry(0, u"次")), 3);

    RESULT_GROUP_TABLE groups;
    EXPECT_FALSE(saveResultGroups(groups)) << "no group written";
    groups.slots.push_back(RESULT_GROUP{0, 3, u"A"});
    EXPECT_TRUE(saveResultGroups(groups));
    RESULT_GROUP_TABLE back;
    EXPECT_TRUE(loadResultGroups(back));
    EXPECT_EQ(back.slots.at(0)->name, u"A");
    EXPECT_TRUE(host.messages.empty());

    EXPECT_TRUE(deleteResultFile(4));
    // A negative number has no file, and deleting it counts as done.
    EXPECT_TRUE(deleteResultFile(-1));
    RESULT_LIST none;
    // A missing file is no error: it loads as an empty list.
    EXPECT_TRUE(loadResultList(4, none));
    EXPECT_TRUE(none.slots.empty());
}

TEST_F(ResultFiles, DamagedOrOtherVersionFilesShowTheirMessageAndAreKeptBeforeTheNextSave)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char16_t* text;
        size_t slotsLeft;
    };
    Bytes otherVersion = listFile();
    // Changing the byte at offset 4 is enough for the file to be taken as another version.
    otherVersion.v[4] = 2;
    Bytes damaged = listFile();
    // Losing one byte breaks the end record, after all three slots have been read. That is why
    // three slots are left here and none for the other version.
    damaged.v.resize(damaged.v.size() - 1);
    const Case cases[] = {
        {"OtherVersion", otherVersion.v, u"対局記録ファイルの読み込みが失敗しました。\r\n互換性の無いバージョンのファイルです。", 0},
        {"Damaged", damaged.v, u"エラーが発生しました。保存されたデータが異常です。", 3},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since exactly one message is expected below.
        host.messages.clear();
        const std::u16string path = resultListFilePath(1);
        writeAll(path, c.bytes);
        RESULT_LIST list;
        EXPECT_FALSE(loadResultList(1, list)) << c.name;
        EXPECT_EQ(list.slots.size(), c.slotsLeft) << c.name;
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_EQ(host.messages[0].text, c.text) << c.name;
        // An empty list is saved over the unreadable file, whose bytes must have been put aside by
        // then.
        ASSERT_TRUE(saveResultList(1, RESULT_LIST{}));
        EXPECT_EQ(readAll(damagedCopyPath(path)), c.bytes) << c.name;
    }
}

}  // namespace

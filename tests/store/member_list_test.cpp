/*
 * Checks the member list files, MemberIdList000.dat onward, against bytes built by hand, in both
 * directions. The helper member makes the value that goes into the table, and memberBytes makes
 * the bytes the same value must have on disk, so the two have to be changed together. A
 * MEMBER_TABLE is loaded first, then changed with addMember or removeMember, and saved; lookups go
 * by number or by name.
 */
#include "store/member_list.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

// Passing number 0 lets addMember choose the number. The fixed date and the values -1 and 5
// reappear in memberBytes as 2023, 12, 31, as 0xFFFF under tag 7 and as 5 under tag 9.
MEMBER_INFO member(int16_t number, std::u16string name, std::u16string mail)
{
    MEMBER_INFO m;
    m.memberNumber = number;
    m.memberKind = kMemberOpponent;
    m.name = std::move(name);
    m.mailAddress = std::move(mail);
    m.registered = {2023, 12, 31, 0};
    m.value1 = -1;
    m.value2 = 5;
    return m;
}

// Writes eight sub-items, with tags 1 to 7 and then 9. Tag 8 is left out because it appears only
// for an alias.
Bytes& memberBytes(Bytes& b, unsigned slot, unsigned number, std::u16string_view name, std::u16string_view mail)
{
    b.item(10, slot, 8);
    b.item(2, 1, 2).u16(number);
    b.item(2, 2, 2).u16(2);
    b.text(3, name);
    b.text(4, mail);
    b.item(8, 5, 6).u16(2023).u16(12).u8(31).u8(0);
    b.item(8, 6, 6).u16(0).u16(0).u8(0).u8(0);
    b.item(2, 7, 2).u16(0xFFFF);
    b.item(2, 9, 2).u16(5);
    return b;
}

class MemberListTest : public StoreTest {};

}  // namespace

TEST_F(MemberListTest, SavedFilesMatchTheDocumentedLayoutAndOnlyChangedOnesAreWritten)
{
    MEMBER_TABLE table;
    EXPECT_EQ(loadMemberLists(table), 0);
    EXPECT_EQ(addMember(table, member(0, u"秀策", u"a@example.jp")), 1);
    EXPECT_EQ(addMember(table, member(0, u"丈和", u"b@example.jp")), 2);
    removeMember(table, 1);
    EXPECT_EQ(saveMemberLists(table), 1);
    // Removing member 1 leaves an empty slot 0 instead of moving member 2 forward, so the header
    // still says two slots.
    Bytes expected = Bytes().header(2, 28, 2).item(10, 0, 0);
    memberBytes(expected, 1, 2, u"丈和", u"b@example.jp").end();
    EXPECT_EQ(readAll(memberFilePath(0)), expected.v);

    std::filesystem::remove(std::filesystem::path(memberFilePath(0)));
    // The result is 1 although no file is written: saveMemberLists returns the number of members,
    // not of files.
    EXPECT_EQ(saveMemberLists(table), 1);
    EXPECT_FALSE(fileExists(memberFilePath(0)));  // unchanged since the last save
}

TEST_F(MemberListTest, LoadsFilesInOrderUntilOneIsMissing)
{
    EXPECT_EQ(std::filesystem::path(memberFilePath(7)), dataDir() / "MemberIdList007.dat");
    Bytes file0 = Bytes().header(2, 28, 1);
    memberBytes(file0, 0, 1, u"本因坊", u"h@example.jp").end();
    Bytes file1 = Bytes().header(2, 28, 3);
    // Slot 2 of the second file holds number 9. Unlike a group, a member keeps the number stored
    // in its item, whatever slot it is in.
    memberBytes(file1, 2, 9, u"名人", u"m@example.jp").end();
    writeAll(memberFilePath(0), file0.v);
    writeAll(memberFilePath(1), file1.v);
    writeAll(memberFilePath(3), file0.v);  // after the gap: not read

    MEMBER_TABLE table;
    EXPECT_EQ(loadMemberLists(table), 2);
    ASSERT_TRUE(findMember(table, 9));
    EXPECT_EQ(findMember(table, 9)->mailAddress, u"m@example.jp");
    EXPECT_EQ(findMember(table, 9)->value2, 5);
    EXPECT_EQ(memberName(table, 1), u"本因坊");
    EXPECT_EQ(findMemberByName(table, u"名人")->memberNumber, 9);
    EXPECT_EQ(memberName(table, 4), u"");
    // Only 1 and 9 are taken, so 2 is given out and not 10.
    EXPECT_EQ(addMember(table, member(0, u"新", u"")), 2);  // the lowest free number
}

TEST_F(MemberListTest, BadFilesGiveTheirMessage)
{
    Bytes good = Bytes().header(2, 28, 2);
    memberBytes(good, 0, 1, u"甲", u"a");
    memberBytes(good, 1, 2, u"乙", u"b").end();
    Bytes version2 = good;
    version2.v[4] = 2;
    // After the wrong version come three cuts: 10 bytes drop the end item and the six-byte tag 9
    // item, 4 bytes drop just the end item, and the last case keeps only the first 15 bytes.
    const std::pair<std::vector<uint8_t>, std::u16string> cases[] = {
        {version2.v, u"メンバー情報ファイルの読み込みが失敗しました。\r\n互換性の無いバージョンのファイルです。"},
        {std::vector<uint8_t>(good.v.begin(), good.v.end() - 10), u"エラーが発生しました。保存されたデータが異常です。"},
        {std::vector<uint8_t>(good.v.begin(), good.v.end() - 4), u"エラーが発生しました。保存されたデータが異常です。"},
        {std::vector<uint8_t>(good.v.begin(), good.v.begin() + 15), u"エラーが発生しました。保存されたデータが異常です。"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(testing::Message() << bytes.size() << " bytes");
        host.messages.clear();
        writeAll(memberFilePath(0), bytes);
        MEMBER_TABLE table;
        loadMemberLists(table);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, text);
        // The window title depends on the kind of failure: a wrong version has one title, damaged
        // data another.
        EXPECT_EQ(host.messages[0].title, text.starts_with(u"メンバー情報") ? u"ファイル読み込み" : u"メンバーリストの読み込み");
    }
}

TEST_F(MemberListTest, AnAliasAddsItsLinkAsTag8AndOthersKeepTheEightItems)
{
    MEMBER_TABLE table;
    loadMemberLists(table);
    ASSERT_EQ(addMember(table, member(0, u"秀策", u"a@example.jp")), 1);
    MEMBER_INFO alias = member(0, u"安田栄斎", u"秀策");
    alias.aliasOf = 1;
    ASSERT_EQ(addMember(table, alias), 2);
    ASSERT_EQ(saveMemberLists(table), 2);

    Bytes expected = Bytes().header(2, 28, 2);
    memberBytes(expected, 0, 1, u"秀策", u"a@example.jp");
    // The alias is built in its own buffer because the offsets below count from the start of its
    // slot item.
    Bytes aliasBytes;
    memberBytes(aliasBytes, 1, 2, u"安田栄斎", u"秀策");
    aliasBytes.v[2] = 9;   // nine sub-items
    // Tag 8 between tags 7 and 9.
    Bytes link;
    link.item(2, 8, 2).u16(1);
    // The tag 9 item comes last and takes six bytes, a four-byte item header and a two-byte value,
    // so this is the position just before it.
    const size_t beforeTag9 = aliasBytes.v.size() - 6;
    aliasBytes.v.insert(aliasBytes.v.begin() + static_cast<long>(beforeTag9), link.v.begin(), link.v.end());
    expected.v.insert(expected.v.end(), aliasBytes.v.begin(), aliasBytes.v.end());
    expected.end();
    EXPECT_EQ(readAll(memberFilePath(0)), expected.v);

    MEMBER_TABLE back;
    ASSERT_EQ(loadMemberLists(back), 2);
    EXPECT_EQ(findMember(back, 2)->aliasOf, 1);
    // A member saved without tag 8 reads back with aliasOf 0, meaning no link.
    EXPECT_EQ(findMember(back, 1)->aliasOf, 0);
    EXPECT_EQ(findMember(back, 2)->mailAddress, u"秀策");
}

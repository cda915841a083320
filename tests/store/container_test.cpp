/*
 * Compares what ContainerWriter puts out with bytes assembled by hand, and feeds ContainerReader
 * input that ends early, has a negative length or holds a zero inside a string. Writer and reader
 * are each measured against fixed bytes and not against each other, so an error shared by both
 * still shows. The reader tests follow remaining() to see how far a read moved.
 */
#include "store/container.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

TEST(ContainerTest, WriterLaysOutHeaderAndItemsLittleEndian)
{
    ContainerWriter out;
    CONTAINER_HEADER h;
    h.kind = 0x000C0003;
    h.recordSize = 84;
    h.slotCount = 10;
    out.header(h);
    // For numbers the item length counts bytes, so two shorts give 4, and -2 is stored as 0xFFFE.
    out.shortsItem(kItemShorts, 4, {-2, 0x1234});
    out.longsItem(1, {0x01020304});
    out.floatItem(6, 6.5f);
    // A string's length counts code units with the closing zero: 碁, a and 0 make 3.
    out.stringItem(2, u"碁a");
    out.emptyItem(kItemString, 15);
    out.endItem();

    const Bytes expected = Bytes()
                               .header(0x000C0003, 84, 10)
                               .item(2, 4, 4).u16(0xFFFE).u16(0x1234)
                               .item(4, 1, 4).u32(0x01020304)
                               .item(6, 6, 4).f32(6.5f)
                               .item(7, 2, 3).u16(u'碁').u16(u'a').u16(0)
                               .item(7, 15, 0)
                               .end();
    EXPECT_EQ(out.bytes(), expected.v);
}

TEST(ContainerTest, ReaderRefusesEveryReadPastTheEnd)
{
    // Six bytes in all: a header promising 100 units, then one unit. After the header 2 bytes
    // remain, too few for an i32 but enough for one i16.
    const Bytes data = Bytes().u8(7).u8(1).u16(100).u16('x');
    ContainerReader in(data.v);
    CONTAINER_HEADER h;
    EXPECT_FALSE(in.header(h));
    ITEM_HEADER item;
    ASSERT_TRUE(in.itemHeader(item));
    EXPECT_EQ(item.length, 100);
    std::u16string s;
    EXPECT_FALSE(in.string(item.length, s));
    EXPECT_FALSE(in.skipPayload(item));
    int32_t v = 0;
    EXPECT_FALSE(in.i32(v));
    EXPECT_EQ(in.remaining(), 2u);  // failed reads take nothing
    int16_t c = 0;
    EXPECT_TRUE(in.i16(c));
    EXPECT_EQ(c, 'x');
    EXPECT_FALSE(in.i16(c));
}

TEST(ContainerTest, SkipPayloadCountsCodeUnitsForStringsAndRefusesNegativeLengths)
{
    struct Case {
        uint8_t type;
        int16_t length;
        bool ok;
        size_t left;
    };
    // 40 code units take 80 of the 100 bytes and leave 20, while 40 plain bytes leave 60. 51 units
    // would need 102.
    const Case cases[] = {
        {kItemString, 40, true, 20},
        {kItemChoice, 40, true, 60},
        {kItemChoice, -1, false, 100},
        {kItemString, 51, false, 100},
    };
    const std::vector<uint8_t> payload(100, 0);
    for (const Case& c : cases) {
        ContainerReader in(payload);
        EXPECT_EQ(in.skipPayload({c.type, 1, c.length}), c.ok) << int(c.type) << " " << c.length;
        EXPECT_EQ(in.remaining(), c.left);
    }
}

TEST(ContainerTest, StringKeepsTextUpToTheFirstZero)
{
    const Bytes data = Bytes().u16('a').u16('b').u16(0).u16('c');
    ContainerReader in(data.v);
    std::u16string s;
    ASSERT_TRUE(in.string(4, s));
    EXPECT_EQ(s, u"ab");
    // All four units are consumed, although the text ends after two.
    EXPECT_EQ(in.remaining(), 0u);
}

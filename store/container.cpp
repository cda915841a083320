/*
 * Writes and reads the byte layout of the data files, one byte at a time, so the result does not
 * depend on the machine's byte order. The writer appends to a growing buffer, and its wider writes
 * are built from single bytes. The reader moves a position through a borrowed span, which must
 * outlive it, and its reads come down to raw and skip, which check the bounds.
 */
#include "store/container.h"

#include <algorithm>
#include <bit>
#include <cstring>

void ContainerWriter::header(const CONTAINER_HEADER& h)
{
    u32(h.magic);
    i16(static_cast<int16_t>(h.version));
    i16(static_cast<int16_t>(h.reserved));
    u32(h.kind);
    i16(h.recordSize);
    i16(h.slotCount);
}

void ContainerWriter::itemHeader(uint8_t type, uint8_t tag, int16_t length)
{
    u8(type);
    u8(tag);
    i16(length);
}

void ContainerWriter::i16(int16_t v)
{
    // Going through unsigned makes the split plain for negative values: -2 becomes 0xFFFE and is
    // written as FE FF.
    const auto u = static_cast<uint16_t>(v);
    u8(static_cast<uint8_t>(u & 0xFF));
    u8(static_cast<uint8_t>(u >> 8));
}

void ContainerWriter::u32(uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        u8(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void ContainerWriter::i32(int32_t v)
{
    u32(static_cast<uint32_t>(v));
}

void ContainerWriter::f32(float v)
{
    u32(std::bit_cast<uint32_t>(v));
}

void ContainerWriter::shortsItem(uint8_t type, uint8_t tag, std::initializer_list<int16_t> values)
{
    // The length counts bytes here, so three values give 6. Only string items count 16-bit units.
    itemHeader(type, tag, static_cast<int16_t>(values.size() * 2));
    for (int16_t v : values)
        i16(v);
}

void ContainerWriter::longsItem(uint8_t tag, std::initializer_list<int32_t> values)
{
    itemHeader(kItemLongs, tag, static_cast<int16_t>(values.size() * 4));
    for (int32_t v : values)
        i32(v);
}

void ContainerWriter::floatItem(uint8_t tag, float value)
{
    itemHeader(kItemOther4, tag, 4);
    f32(value);
}

void ContainerWriter::stringItem(uint8_t tag, std::u16string_view text)
{
    // Text stops at an embedded zero, because a reader would end it there too. Without one, find
    // gives npos and the limit decides: 32766 units plus the zero make 32767, the largest length
    // an int16_t holds.
    text = text.substr(0, std::min(text.find(u'\0'), size_t{kMaxItemStringUnits - 1}));
    itemHeader(kItemString, tag, static_cast<int16_t>(text.size() + 1));
    for (char16_t c : text)
        i16(static_cast<int16_t>(c));
    i16(0);
}

bool ContainerReader::raw(void* out, size_t size)
{
    // Comparing with what remains, rather than adding size to the position, cannot overflow for a
    // huge size.
    if (size > remaining())
        return false;
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(out, data_.data() + pos_, size);
    pos_ += size;
    return true;
}

bool ContainerReader::skip(size_t size)
{
    if (size > remaining())
        return false;
    pos_ += size;
    return true;
}

bool ContainerReader::i16(int16_t& v)
{
    uint8_t b[2];
    if (!raw(b, 2))
        return false;
    v = static_cast<int16_t>(b[0] | (b[1] << 8));
    return true;
}

bool ContainerReader::u32(uint32_t& v)
{
    uint8_t b[4];
    if (!raw(b, 4))
        return false;
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
        static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool ContainerReader::i32(int32_t& v)
{
    uint32_t u = 0;
    if (!u32(u))
        return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool ContainerReader::f32(float& v)
{
    uint32_t u = 0;
    if (!u32(u))
        return false;
    v = std::bit_cast<float>(u);
    return true;
}

bool ContainerReader::header(CONTAINER_HEADER& h)
{
    // This one check covers the fields below, so their results can be ignored and a short buffer
    // leaves the position where it was. Magic and version are handed back as read, not compared.
    if (remaining() < kContainerHeaderSize)
        return false;
    int16_t version = 0, reserved = 0;
    u32(h.magic);
    i16(version);
    i16(reserved);
    u32(h.kind);
    i16(h.recordSize);
    i16(h.slotCount);
    h.version = static_cast<uint16_t>(version);
    h.reserved = static_cast<uint16_t>(reserved);
    return true;
}

bool ContainerReader::itemHeader(ITEM_HEADER& h)
{
    if (remaining() < kItemHeaderSize)
        return false;
    u8(h.type);
    u8(h.tag);
    i16(h.length);
    return true;
}

bool ContainerReader::skipPayload(const ITEM_HEADER& h)
{
    // A negative length would turn into an enormous size_t in the conversion below.
    if (h.length < 0)
        return false;
    const size_t size = static_cast<size_t>(h.length) * (h.type == kItemString ? 2 : 1);
    return skip(size);
}

bool ContainerReader::string(int units, std::u16string& out)
{
    if (units < 0 || static_cast<size_t>(units) * 2 > remaining())
        return false;
    out.clear();
    bool ended = false;
    for (int i = 0; i < units; ++i) {
        int16_t c = 0;
        // Units after the first zero are still consumed, so the position ends at the next item.
        // Four units holding A, 0, B, 0 give "A" and move on 8 bytes.
        i16(c);
        if (c == 0)
            ended = true;
        if (!ended)
            out.push_back(static_cast<char16_t>(c));
    }
    return true;
}

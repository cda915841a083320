// The tagged-item container shared by every binary data file: a 16-byte header,
// then items (a 4-byte header and its payload), then an end item. Little-endian.
// The reader never reads past its buffer: every read reports whether the bytes
// were there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t kContainerMagic = 0x81726354;
constexpr uint16_t kContainerVersion = 1;
constexpr size_t kContainerHeaderSize = 16;
constexpr size_t kItemHeaderSize = 4;
// Longest string an item can carry, terminating zero included.
constexpr int kMaxItemStringUnits = 32767;

enum ItemType : uint8_t {
    kItemBytes = 1,
    kItemShorts = 2,
    kItemChoice = 3,
    kItemLongs = 4,
    kItemOther4 = 6,
    kItemString = 7,
    kItemBlock = 8,
    kItemCloudFile = 9,
    kItemRecord = 10,
    kItemNode = 11,
    kItemNodeEnd = 254,
    kItemEnd = 255,
};

struct CONTAINER_HEADER {
    uint32_t magic = kContainerMagic;
    uint16_t version = kContainerVersion;
    uint16_t reserved = 0;
    uint32_t kind = 0;
    int16_t recordSize = 0;
    int16_t slotCount = 0;
};

struct ITEM_HEADER {
    uint8_t type = 0;
    uint8_t tag = 0;
    int16_t length = 0;
};

class ContainerWriter {
public:
    void header(const CONTAINER_HEADER& h);
    void itemHeader(uint8_t type, uint8_t tag, int16_t length);
    void u8(uint8_t v) { out_.push_back(v); }
    void i16(int16_t v);
    void i32(int32_t v);
    void u32(uint32_t v);
    void f32(float v);
    void raw(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    // Type 2 or 3 item of 16-bit values.
    void shortsItem(uint8_t type, uint8_t tag, std::initializer_list<int16_t> values);
    // Type 4 item of 32-bit values.
    void longsItem(uint8_t tag, std::initializer_list<int32_t> values);
    void floatItem(uint8_t tag, float value);
    // Type 7: the text and its terminating zero; text past the item limit is cut.
    void stringItem(uint8_t tag, std::u16string_view text);
    // A header with length 0 and no payload (an absent string, an empty slot).
    void emptyItem(uint8_t type, uint8_t tag) { itemHeader(type, tag, 0); }
    void endItem() { itemHeader(kItemEnd, 0, 0); }

    const std::vector<uint8_t>& bytes() const { return out_; }
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
};

class ContainerReader {
public:
    explicit ContainerReader(std::span<const uint8_t> data) : data_(data) {}

    // Each read takes its bytes only when they are all there; false leaves the
    // position unchanged.
    bool header(CONTAINER_HEADER& h);
    bool itemHeader(ITEM_HEADER& h);
    bool u8(uint8_t& v) { return raw(&v, 1); }
    bool i16(int16_t& v);
    bool i32(int32_t& v);
    bool u32(uint32_t& v);
    bool f32(float& v);
    bool raw(void* out, size_t size);
    bool skip(size_t size);
    // Skips an item's payload: twice the length for strings, the length otherwise.
    // False for a negative length or a payload past the end.
    bool skipPayload(const ITEM_HEADER& h);
    // Reads `units` code units and keeps them up to the first zero.
    bool string(int units, std::u16string& out);

    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

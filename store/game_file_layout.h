// The item tags and block sizes of a game data file, shared by its writer and reader
// so that the two can never disagree on a byte.
#pragma once

#include <cstdint>

namespace game_file_layout {

// A child slot with no record: tag 255 with no payload.
constexpr uint8_t kAbsentTag = 255;
// The identity entry stands outside any list: slot index -1.
constexpr uint8_t kIdentityTag = 255;
constexpr int16_t kRecordBlockSize = 24;
constexpr int16_t kPackedEntrySize = 8;
constexpr uint8_t kPackedHasComment = 0x40;

// Entry sub-item tags.
enum : uint8_t {
    TAG_KIND = 1,
    TAG_NUMBER = 2,
    TAG_POINT = 3,
    TAG_COMMENT = 5,
    TAG_ELAPSED = 6,
    TAG_MARK = 7,
    TAG_LINK = 8,
};

}  // namespace game_file_layout

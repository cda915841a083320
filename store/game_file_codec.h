// The bytes of a game data file: the container header, the game's identity entry,
// the record tree as nested nodes and the end item. Encoding and decoding work on
// memory only; game_file.h puts them on disk.
#pragma once

#include "record/kifu_record.h"

#include "store/game_info.h"

#include <cstdint>
#include <span>
#include <vector>

constexpr uint32_t kGameFileKind = 0x000D0003;

// Entry forms: full sub-item records in the data folder, eight packed bytes for
// the games of the external-record view.
enum class GameEntryForm { Full, Packed };

enum class GameFileStatus { Read, Damaged, Incompatible };

// The whole file. The identity entry (with the players' names filled in) goes
// first when given; without one the header says none follows.
std::vector<uint8_t> encodeGameFile(const CKifuRecord& mainRecord, const GAME_ID_INFO* identity,
                                    GameEntryForm form);

// Rebuilds mainRecord (emptied first) from the bytes and fills identity when the
// file has one and identity is given. On failure the record is left as far as it
// was rebuilt.
GameFileStatus decodeGameFile(std::span<const uint8_t> bytes, CKifuRecord& mainRecord, GAME_ID_INFO* identity);

// The bytes of CloudData.dat (the folders and their files) and of the time files
// CloudTime%02d.dat (1000 write times each), in the tagged-item container.
#pragma once

#include "mailgo/cloud_registry.h"

#include <cstdint>
#include <span>
#include <vector>

constexpr uint32_t kCloudDataKind = 20;
constexpr uint32_t kCloudTimeKind = 21;

enum class CloudReadStatus { Read, Incompatible, Damaged };

std::vector<uint8_t> encodeCloudData(const CLOUD_REGISTRY& reg);
// Reads the folders into reg (replacing them). A damaged file keeps what was read
// before the damage.
CloudReadStatus decodeCloudData(std::span<const uint8_t> bytes, CLOUD_REGISTRY& reg);

// Block `block` of the time table (entries block × 1000 ...), always 1000 items.
std::vector<uint8_t> encodeCloudTimeBlock(const CLOUD_REGISTRY& reg, int block);
// Reads one block into reg.times (growing it to hold the block). totalCount is
// the header's count of entries.
CloudReadStatus decodeCloudTimeBlock(std::span<const uint8_t> bytes, int block, CLOUD_REGISTRY& reg,
                                     int& totalCount);

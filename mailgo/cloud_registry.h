// The registry of cloud folders and their next-move files, and the table of the
// files' last known write times. A game refers to its file by a cloud file id:
// folder number × 65536 + file slot (position × 4) + kind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kCloudTimeBlockSize = 1000;
constexpr int kCloudTimeBlocks = 100;
// The time files count their entries in a 16-bit field.
constexpr int kMaxCloudTimes = 65535;
// Folder and file positions are written as one-byte tags; slots must stay 16-bit.
constexpr int kMaxCloudFolders = 255;
constexpr int kMaxCloudFilesPerFolder = 8191;
constexpr int16_t kCloudFileRegistered = 2;
constexpr int16_t kCloudFileRemoved = -1;

// A UTC write time; year 0 marks a free entry.
struct CLOUD_TIME {
    int16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t reserved = 0;
    bool operator==(const CLOUD_TIME&) const = default;
};

struct CLOUD_FILE {
    int16_t folderNumber = 0;
    int16_t fileSlot = 0;
    int16_t kind = 0;
    int16_t state = kCloudFileRegistered;  // negative: removed
    int16_t one = 1;
    int32_t timeIndex = -1;                // -1: no time entry
    std::u16string name;                   // without folder
    bool present = true;                   // false: an empty slot read from the file
};

struct CLOUD_FOLDER {
    int16_t folderNumber = 0;
    std::u16string path;
    std::vector<CLOUD_FILE> files;
};

struct CLOUD_REGISTRY {
    std::vector<std::optional<CLOUD_FOLDER>> folders;  // folder number = position + 1
    int changeCount = 0;                               // CloudData.dat is rewritten when above 0
    std::vector<CLOUD_TIME> times;
    std::array<bool, kCloudTimeBlocks> blockChanged{};
};

// Registers the file at fullPath (folder, separator, name); returns its id, or 0
// when the path has no folder or name or the registry is full.
int32_t registerCloudFile(CLOUD_REGISTRY& reg, std::u16string_view fullPath);
// Frees the file's time entry and marks it removed. False for an invalid id.
bool unregisterCloudFile(CLOUD_REGISTRY& reg, int32_t id);

// The file of a valid id, else null.
const CLOUD_FILE* findCloudFile(const CLOUD_REGISTRY& reg, int32_t id);
CLOUD_FILE* findCloudFile(CLOUD_REGISTRY& reg, int32_t id);
const CLOUD_FOLDER* cloudFolderOf(const CLOUD_REGISTRY& reg, int32_t id);

// The folder path and the registered name (empty for an invalid id).
std::u16string cloudFilePath(const CLOUD_REGISTRY& reg, int32_t id);
// The name without its last extension, for study files and SGF copies.
std::u16string cloudBaseName(const CLOUD_REGISTRY& reg, int32_t id);
// Gives the file a new name (the file on disk is not touched).
bool renameCloudFile(CLOUD_REGISTRY& reg, int32_t id, const std::u16string& name);

// The remembered write time, or nothing.
std::optional<CLOUD_TIME> rememberedCloudTime(const CLOUD_REGISTRY& reg, int32_t id);
// Stores time as the file's remembered time (allocating its entry when missing).
bool rememberCloudTime(CLOUD_REGISTRY& reg, int32_t id, const CLOUD_TIME& time);

// Drops time indices that point past the loaded table (after loading).
void resetDanglingTimeIndices(CLOUD_REGISTRY& reg);

// The first registered folder, for file dialogs; empty when none.
std::u16string firstCloudFolder(const CLOUD_REGISTRY& reg);

/*
 * Keeps the folders, their files and the files' write times, and turns cloud file ids into entries
 * and paths. An id encodes positions in the folder and file lists, so entries are marked as
 * removed and not erased, and lookups go through findCloudFile, which rejects ids that no longer
 * fit. Files point into the shared time table by index, and no two live files may share an entry.
 * Changes to folders and files raise changeCount, while changes to times set the flag of their
 * block; saving relies on both.
 */
#include "mailgo/cloud_registry.h"

#include "store/data_folder.h"
#include "store/file_names.h"

#include <unordered_set>

namespace {

constexpr int32_t kSlotMask = 0xFFFF;
constexpr int32_t kKindMask = 0x3;

bool isLive(const CLOUD_FILE& file)
{
    return file.state >= 0;
}

// A stored name with a separator or "..": the registry file is outside input too.
bool isPlainName(std::u16string_view name)
{
    return !name.empty() && name.find_first_of(u"\\/") == std::u16string_view::npos && name != u"." &&
           name != u"..";
}

// The third file of folder 2 has slot 8 and kind 0, so its id is 2 * 65536 + 8 = 131080. The cast
// to uint16_t keeps a negative slot from lowering the folder part.
int32_t idOf(const CLOUD_FILE& file)
{
    return static_cast<int32_t>(file.folderNumber) * 65536 + (static_cast<uint16_t>(file.fileSlot) & ~kKindMask) +
           (file.kind & kKindMask);
}

// Returns a free index, growing the table when there is none, or -1 when it is full. Year 0 alone
// does not make an entry free: a live file may still point at it, and reuse would make two files
// share one time.
int32_t allocateTimeEntry(CLOUD_REGISTRY& reg)
{
    std::unordered_set<int32_t> live;
    for (const auto& folder : reg.folders)
        if (folder)
            for (const CLOUD_FILE& f : folder->files)
                if (isLive(f) && f.timeIndex >= 0) live.insert(f.timeIndex);
    for (size_t i = 0; i < reg.times.size(); ++i)
        if (reg.times[i].year == 0 && !live.contains(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
    if (reg.times.size() >= static_cast<size_t>(kMaxCloudTimes)) return -1;
    reg.times.emplace_back();
    return static_cast<int32_t>(reg.times.size() - 1);
}

void markTimeChanged(CLOUD_REGISTRY& reg, int32_t index)
{
    // Index 1234 belongs to block 1, as a block holds 1000 entries.
    reg.blockChanged[static_cast<size_t>(index / kCloudTimeBlockSize)] = true;
}

}  // namespace

int32_t registerCloudFile(CLOUD_REGISTRY& reg, std::u16string_view fullPath)
{
    const size_t cut = fullPath.find_last_of(u"\\/");
    // A separator at position 0 leaves no folder part, so such a path is refused.
    if (cut == std::u16string_view::npos || cut == 0) return 0;
    const std::u16string_view folderPath = fullPath.substr(0, cut);
    const std::u16string_view name = fullPath.substr(cut + 1);
    if (!isPlainName(name)) return 0;

    CLOUD_FOLDER* folder = nullptr;
    for (auto& f : reg.folders)
        if (f && sameFileName(f->path, folderPath)) folder = &*f;
    if (!folder) {
        if (reg.folders.size() >= static_cast<size_t>(kMaxCloudFolders)) return 0;
        CLOUD_FOLDER added;
        // Folder numbers follow the position in the list, which cloudFolderOf relies on when it
        // looks up number - 1.
        added.folderNumber = static_cast<int16_t>(reg.folders.size() + 1);
        added.path = std::u16string(folderPath);
        reg.folders.emplace_back(std::move(added));
        folder = &*reg.folders.back();
        ++reg.changeCount;
    }
    // A file that is already registered gives back its existing id. Removed entries are passed
    // over, so registering a removed name again makes a new slot and a new id.
    for (const CLOUD_FILE& f : folder->files)
        if (isLive(f) && sameFileName(f.name, name)) return idOf(f);
    if (folder->files.size() >= static_cast<size_t>(kMaxCloudFilesPerFolder)) return 0;
    CLOUD_FILE file;
    file.folderNumber = folder->folderNumber;
    // Slots go up in steps of 4, leaving the two low bits of the id for the kind. At the limit of
    // 8191 files the last slot is 8190 * 4 = 32760, which still fits int16_t.
    file.fileSlot = static_cast<int16_t>(folder->files.size() * 4);
    file.name = std::u16string(name);
    folder->files.push_back(file);
    ++reg.changeCount;
    return idOf(file);
}

const CLOUD_FOLDER* cloudFolderOf(const CLOUD_REGISTRY& reg, int32_t id)
{
    const int32_t number = id / 65536;
    if (id <= 0 || number < 1 || static_cast<size_t>(number) > reg.folders.size()) return nullptr;
    const auto& folder = reg.folders[static_cast<size_t>(number - 1)];
    return folder ? &*folder : nullptr;
}

// For id 131080 the folder number is 2 and the position (131080 & 0xFFFF) / 4 = 2, the third file.
// Removed files, a differing kind and names that are not plain give null, so cloudFilePath never
// joins a loaded name with a separator to the folder.
const CLOUD_FILE* findCloudFile(const CLOUD_REGISTRY& reg, int32_t id)
{
    const CLOUD_FOLDER* folder = cloudFolderOf(reg, id);
    if (!folder) return nullptr;
    const size_t position = static_cast<size_t>((id & kSlotMask) / 4);
    if (position >= folder->files.size()) return nullptr;
    const CLOUD_FILE& file = folder->files[position];
    if (!isLive(file) || (file.kind & kKindMask) != (id & kKindMask) || !isPlainName(file.name)) return nullptr;
    return &file;
}

CLOUD_FILE* findCloudFile(CLOUD_REGISTRY& reg, int32_t id)
{
    return const_cast<CLOUD_FILE*>(findCloudFile(static_cast<const CLOUD_REGISTRY&>(reg), id));
}

bool unregisterCloudFile(CLOUD_REGISTRY& reg, int32_t id)
{
    CLOUD_FILE* file = findCloudFile(reg, id);
    if (!file) return false;
    if (file->timeIndex >= 0 && static_cast<size_t>(file->timeIndex) < reg.times.size()) {
        // The entry must be cleared while timeIndex still names it; year 0 then lets
        // allocateTimeEntry hand it out again.
        reg.times[static_cast<size_t>(file->timeIndex)] = {};
        markTimeChanged(reg, file->timeIndex);
    }
    // Removed entries keep their place, so the slots of the others stay valid.
    file->state = kCloudFileRemoved;
    file->timeIndex = -1;
    ++reg.changeCount;
    return true;
}

std::u16string cloudFilePath(const CLOUD_REGISTRY& reg, int32_t id)
{
    const CLOUD_FILE* file = findCloudFile(reg, id);
    return file ? joinPath(cloudFolderOf(reg, id)->path, file->name) : std::u16string();
}

std::u16string cloudBaseName(const CLOUD_REGISTRY& reg, int32_t id)
{
    const CLOUD_FILE* file = findCloudFile(reg, id);
    if (!file) return {};
    const size_t dot = file->name.find_last_of(u'.');
    // "a.b.nextmove" gives "a.b"; a name whose only dot comes first, such as ".nextmove", stays
    // whole.
    return dot == std::u16string::npos || dot == 0 ? file->name : file->name.substr(0, dot);
}

bool renameCloudFile(CLOUD_REGISTRY& reg, int32_t id, const std::u16string& name)
{
    CLOUD_FILE* file = findCloudFile(reg, id);
    if (!file || !isPlainName(name)) return false;
    file->name = name;
    ++reg.changeCount;
    return true;
}

std::optional<CLOUD_TIME> rememberedCloudTime(const CLOUD_REGISTRY& reg, int32_t id)
{
    const CLOUD_FILE* file = findCloudFile(reg, id);
    if (!file || file->timeIndex < 0 || static_cast<size_t>(file->timeIndex) >= reg.times.size()) return std::nullopt;
    const CLOUD_TIME& time = reg.times[static_cast<size_t>(file->timeIndex)];
    if (time.year == 0) return std::nullopt;
    return time;
}

bool rememberCloudTime(CLOUD_REGISTRY& reg, int32_t id, const CLOUD_TIME& time)
{
    CLOUD_FILE* file = findCloudFile(reg, id);
    // A time with year 0 is refused, since storing it would mark the entry as free.
    if (!file || time.year == 0) return false;
    if (file->timeIndex < 0 || static_cast<size_t>(file->timeIndex) >= reg.times.size()) {
        file->timeIndex = allocateTimeEntry(reg);
        if (file->timeIndex < 0) return false;
        // A new index alters the file's own entry, so it counts as a registry change; a new time
        // in an existing entry marks only its block.
        ++reg.changeCount;
    }
    reg.times[static_cast<size_t>(file->timeIndex)] = time;
    markTimeChanged(reg, file->timeIndex);
    return true;
}

// If two files both hold index 5, the first in folder order keeps it and the second gets -1. That
// file then has no remembered time, so the next poll treats it as changed.
void resetDanglingTimeIndices(CLOUD_REGISTRY& reg)
{
    std::unordered_set<int32_t> used;
    for (auto& folder : reg.folders)
        if (folder)
            for (CLOUD_FILE& f : folder->files) {
                if (f.timeIndex == -1) continue;
                // An index past the table, or one shared with an earlier file, is dropped.
                const bool dangling = f.timeIndex < 0 || static_cast<size_t>(f.timeIndex) >= reg.times.size() ||
                                      !isLive(f) || !used.insert(f.timeIndex).second;
                if (dangling) {
                    f.timeIndex = -1;
                    ++reg.changeCount;
                }
            }
}

std::u16string firstCloudFolder(const CLOUD_REGISTRY& reg)
{
    for (const auto& folder : reg.folders)
        if (folder) return folder->path;
    return {};
}

/*
 * Turns the cloud registry into container bytes and back, in two kinds: the folder tree with its
 * files, and blocks of write times. Both kinds share one header check and end with an end item.
 * The position of an item in the stream decides its place in the registry; the tags on records are
 * written but not used for placing. Decoders fill the registry as they go, so a failure part way
 * leaves the earlier entries in it.
 */
#include "mailgo/cloud_codec.h"

#include "store/container.h"

#include <algorithm>

namespace {

constexpr int16_t kCloudDataRecordSize = 28;
constexpr int16_t kCloudTimeRecordSize = 8;
// Number, file count, path and the list marker. The files come after the marker and are not
// counted here, so a new folder item must raise this number.
constexpr int16_t kFolderItems = 4;
// Tags 11 to 17; must match the items encodeCloudData writes for each present file, since
// readFileEntry reads exactly as many as announced.
constexpr int16_t kFileItems = 7;
constexpr uint8_t kFileListMarkerTag = 4;

// Type and length are checked before anything is read, so a wrongly typed item fails instead of
// being taken for a number.
bool readShort(ContainerReader& in, const ITEM_HEADER& h, int16_t& value)
{
    return h.type == kItemShorts && h.length == 2 && in.i16(value);
}

// Length 0 is allowed, because an unnamed file is written with an empty string item.
bool readText(ContainerReader& in, const ITEM_HEADER& h, std::u16string& text)
{
    if (h.type != kItemString || h.length < 0) return false;
    return in.string(h.length, text);
}

// Items may come in any order. Unknown tags are skipped, a repeated tag overwrites the earlier
// value, and a missing one leaves the default of CLOUD_FILE.
bool readFileEntry(ContainerReader& in, int itemCount, CLOUD_FILE& file)
{
    for (int i = 0; i < itemCount; ++i) {
        ITEM_HEADER h;
        if (!in.itemHeader(h)) return false;
        bool ok = true;
        switch (h.tag) {
        case 11: ok = readShort(in, h, file.folderNumber); break;
        case 12: ok = readShort(in, h, file.fileSlot); break;
        case 13: ok = readShort(in, h, file.kind); break;
        case 14: ok = readShort(in, h, file.state); break;
        case 15: ok = readShort(in, h, file.one); break;
        case 16: ok = h.type == kItemLongs && h.length == 4 && in.i32(file.timeIndex); break;
        case 17: ok = readText(in, h, file.name); break;
        default: ok = in.skipPayload(h); break;
        }
        if (!ok) return false;
    }
    return true;
}

// The folder's own items up to the file-list marker.
bool readFolderHeader(ContainerReader& in, int itemCount, CLOUD_FOLDER& folder)
{
    // Read only to check and consume the item. The length of the list is settled by its end item,
    // not by this count.
    int16_t fileCount = 0;
    for (int i = 0; i < itemCount; ++i) {
        ITEM_HEADER h;
        if (!in.itemHeader(h)) return false;
        bool ok = true;
        // The marker ends the header even if items are still due, and leaves the reader at the
        // first file. A marker with a length is damage.
        if (h.type == kItemBlock && h.tag == kFileListMarkerTag) return h.length == 0;
        switch (h.tag) {
        case 1: ok = readShort(in, h, folder.folderNumber); break;
        case 2: ok = readShort(in, h, fileCount); break;
        case 3: ok = readText(in, h, folder.path); break;
        default: ok = in.skipPayload(h); break;
        }
        if (!ok) return false;
    }
    return false;  // no file list
}

// Reads until the end item. On failure the files already appended stay in the folder, which lets
// decodeCloudData keep them.
bool readFileList(ContainerReader& in, CLOUD_FOLDER& folder)
{
    for (;;) {
        ITEM_HEADER h;
        if (!in.itemHeader(h)) return false;
        if (h.type == kItemEnd) return true;
        if (h.type != kItemCloudFile || h.length < 0 || folder.files.size() >= static_cast<size_t>(kMaxCloudFilesPerFolder)) return false;
        CLOUD_FILE file;
        // A removed file still takes a place in the list; dropping it would shift the slots of all
        // files after it.
        if (h.length == 0) {
            file.present = false;
            file.state = kCloudFileRemoved;
        } else if (!readFileEntry(in, h.length, file)) {
            return false;
        }
        folder.files.push_back(std::move(file));
    }
}

// Numbers follow the positions, whatever the file says, so ids stay consistent.
void numberByPosition(CLOUD_REGISTRY& reg)
{
    for (size_t i = 0; i < reg.folders.size(); ++i) {
        auto& folder = reg.folders[i];
        if (!folder) continue;
        folder->folderNumber = static_cast<int16_t>(i + 1);
        for (size_t j = 0; j < folder->files.size(); ++j) {
            folder->files[j].folderNumber = folder->folderNumber;
            // Slots go in steps of 4, so the third file (j = 2) gets 8.
            folder->files[j].fileSlot = static_cast<int16_t>(j * 4);
        }
    }
}

bool readHeader(ContainerReader& in, uint32_t kind, CONTAINER_HEADER& header, CloudReadStatus& status)
{
    // Damaged is the answer for a short header, a foreign magic or the wrong kind. Only a correct
    // magic with another version reports Incompatible.
    status = CloudReadStatus::Damaged;
    if (!in.header(header) || header.magic != kContainerMagic) return false;
    if (header.version != kContainerVersion) {
        status = CloudReadStatus::Incompatible;
        return false;
    }
    return header.kind == kind;
}

}  // namespace

std::vector<uint8_t> encodeCloudData(const CLOUD_REGISTRY& reg)
{
    ContainerWriter out;
    CONTAINER_HEADER header;
    header.kind = kCloudDataKind;
    header.recordSize = kCloudDataRecordSize;
    header.slotCount = static_cast<int16_t>(reg.folders.size());
    out.header(header);
    for (size_t i = 0; i < reg.folders.size(); ++i) {
        const auto tag = static_cast<uint8_t>(i);
        const auto& folder = reg.folders[i];
        // An unused folder is written as an empty record, so the folders after it keep their
        // numbers when read back.
        if (!folder) {
            out.emptyItem(kItemRecord, tag);
            continue;
        }
        out.itemHeader(kItemRecord, tag, kFolderItems);
        out.shortsItem(kItemShorts, 1, {folder->folderNumber});
        out.shortsItem(kItemShorts, 2, {static_cast<int16_t>(folder->files.size())});
        out.stringItem(3, folder->path);
        out.emptyItem(kItemBlock, kFileListMarkerTag);
        for (size_t j = 0; j < folder->files.size(); ++j) {
            const CLOUD_FILE& f = folder->files[j];
            if (!f.present) {
                out.emptyItem(kItemCloudFile, static_cast<uint8_t>(j));
                continue;
            }
            out.itemHeader(kItemCloudFile, static_cast<uint8_t>(j), kFileItems);
            out.shortsItem(kItemShorts, 11, {f.folderNumber});
            out.shortsItem(kItemShorts, 12, {f.fileSlot});
            out.shortsItem(kItemShorts, 13, {f.kind});
            out.shortsItem(kItemShorts, 14, {f.state});
            out.shortsItem(kItemShorts, 15, {f.one});
            out.longsItem(16, {f.timeIndex});
            if (f.name.empty()) out.emptyItem(kItemString, 17);
            else out.stringItem(17, f.name);
        }
        // Closes this folder's file list; the end item after the loop closes the whole container.
        // readFileList and decodeCloudData each stop at their own.
        out.endItem();
    }
    out.endItem();
    return out.take();
}

CloudReadStatus decodeCloudData(std::span<const uint8_t> bytes, CLOUD_REGISTRY& reg)
{
    // Cleared before the header is checked, so a refused file leaves no folders behind.
    reg.folders.clear();
    ContainerReader in(bytes);
    CONTAINER_HEADER header;
    CloudReadStatus status;
    if (!readHeader(in, kCloudDataKind, header, status)) return status;
    // A count of zero or less allows no records, and a large one is cut to kMaxCloudFolders. Fewer
    // records than announced are accepted if the end item follows.
    const int slots = header.slotCount > 0 ? std::min<int>(header.slotCount, kMaxCloudFolders) : 0;
    for (int slot = 0;; ++slot) {
        ITEM_HEADER h;
        if (!in.itemHeader(h)) break;
        if (h.type == kItemEnd) {
            numberByPosition(reg);
            return CloudReadStatus::Read;
        }
        if (slot >= slots || h.type != kItemRecord || h.length < 0) break;
        if (h.length == 0) {
            reg.folders.emplace_back();
            continue;
        }
        CLOUD_FOLDER folder;
        // Damage in the folder's own items, or an empty path, drops this folder but keeps those
        // before it.
        if (!readFolderHeader(in, h.length, folder) || folder.path.empty()) break;
        const bool whole = readFileList(in, folder);
        // Stored before the result is looked at: if the third file is damaged, the folder stays
        // with its first two.
        reg.folders.emplace_back(std::move(folder));
        if (!whole) break;
    }
    // The kept part of a damaged file needs consistent numbers too.
    numberByPosition(reg);
    return CloudReadStatus::Damaged;
}

std::vector<uint8_t> encodeCloudTimeBlock(const CLOUD_REGISTRY& reg, int block)
{
    ContainerWriter out;
    CONTAINER_HEADER header;
    header.kind = kCloudTimeKind;
    header.recordSize = kCloudTimeRecordSize;
    // The signed field carries an unsigned count: 40000 is stored as -25536, and
    // decodeCloudTimeBlock casts it back to 40000.
    header.slotCount = static_cast<int16_t>(static_cast<uint16_t>(reg.times.size()));
    out.header(header);
    for (int i = 0; i < kCloudTimeBlockSize; ++i) {
        const size_t index = static_cast<size_t>(block * kCloudTimeBlockSize + i);
        // Places past the end of the table are filled with default times, which keeps each block
        // at its full size.
        const CLOUD_TIME t = index < reg.times.size() ? reg.times[index] : CLOUD_TIME{};
        // The tag holds only the low 8 bits, so entry 300 gets 44. The reader counts entries
        // instead.
        out.itemHeader(kItemRecord, static_cast<uint8_t>(i & 0xFF), 1);
        out.itemHeader(kItemBlock, 1, kCloudTimeRecordSize);
        out.i16(t.year);
        // The order must match the reads in decodeCloudTimeBlock. With the 2-byte year these six
        // bytes make up the 8 of kCloudTimeRecordSize.
        for (uint8_t b : {t.month, t.day, t.hour, t.minute, t.second, t.reserved})
            out.u8(b);
    }
    out.endItem();
    return out.take();
}

CloudReadStatus decodeCloudTimeBlock(std::span<const uint8_t> bytes, int block, CLOUD_REGISTRY& reg,
                                     int& totalCount)
{
    ContainerReader in(bytes);
    CONTAINER_HEADER header;
    CloudReadStatus status;
    if (!readHeader(in, kCloudTimeKind, header, status)) return status;
    totalCount = static_cast<uint16_t>(header.slotCount);
    const size_t first = static_cast<size_t>(block * kCloudTimeBlockSize);
    // Grows but never shrinks, so blocks can be read in any order: block 2 alone makes room for
    // 3000 entries. Trimming to totalCount is left to the caller.
    if (reg.times.size() < first + kCloudTimeBlockSize) reg.times.resize(first + kCloudTimeBlockSize);
    for (int i = 0;; ++i) {
        ITEM_HEADER h;
        if (!in.itemHeader(h)) return CloudReadStatus::Damaged;
        if (h.type == kItemEnd) return CloudReadStatus::Read;
        ITEM_HEADER entry;
        CLOUD_TIME t;
        // The reads run in stream order and stop at the first failure. Testing i first keeps the
        // store below inside the block, and a partly read time is not stored.
        const bool ok = i < kCloudTimeBlockSize && h.type == kItemRecord && h.length == 1 && in.itemHeader(entry) &&
                        entry.type == kItemBlock && entry.length == kCloudTimeRecordSize && in.i16(t.year) &&
                        in.u8(t.month) && in.u8(t.day) && in.u8(t.hour) && in.u8(t.minute) && in.u8(t.second) &&
                        in.u8(t.reserved);
        if (!ok) return CloudReadStatus::Damaged;
        reg.times[first + static_cast<size_t>(i)] = t;
    }
}

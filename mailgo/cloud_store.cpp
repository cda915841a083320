/*
 * Loads and saves the registry as one data file plus numbered files of write times. Loading reads
 * the data file first, then the time blocks, and finally drops time indices that do not fit the
 * loaded table. Saving writes only what is marked as changed and keeps the mark when a write
 * fails, so the next save tries again.
 */
#include "mailgo/cloud_store.h"

#include "mailgo/cloud_codec.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/damaged_copy.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/safe_file.h"
#include "store/store_texts.h"

#include <algorithm>

namespace {

void showDamaged()
{
    showNotice(kDamagedDataText, loadTextCopy(kTextCloudReadTitle));
}

void showIncompatible()
{
    showNotice(loadTextCopy(kTextCloudIncompatible), loadTextCopy(kTextReadFileTitle));
}

// Loads the time blocks until one is missing; false when block 00 is of another version.
bool loadTimes(CLOUD_REGISTRY& reg)
{
    int count = 0;
    int loaded = 0;
    for (int block = 0; block < kCloudTimeBlocks; ++block) {
        const std::u16string path = cloudTimePath(block);
        std::vector<uint8_t> bytes;
        if (!readFileBytes(path, bytes)) break;
        int blockCount = 0;
        const CloudReadStatus status = decodeCloudTimeBlock(bytes, block, reg, blockCount);
        noteFileRead(path, status != CloudReadStatus::Read);
        if (status == CloudReadStatus::Incompatible) {
            showIncompatible();
            // An incompatible block 0 gives up the whole registry, while a later one only ends the
            // loading and keeps the blocks before it.
            if (block == 0) return false;
            break;
        }
        ++loaded;
        // Only block 0 supplies the entry count used below.
        if (block == 0) count = blockCount;
        if (status == CloudReadStatus::Damaged) {
            showDamaged();
            break;
        }
    }
    size_t used = 0;
    for (size_t i = 0; i < reg.times.size(); ++i)
        if (reg.times[i].year != 0) used = i + 1;
    // The table keeps every used entry even if the stored count is lower, but never more than the
    // loaded blocks can hold. With a count of 1200 and only block 0 loaded, it ends at 1000
    // entries.
    const size_t want = std::max(used, static_cast<size_t>(count));
    reg.times.resize(std::min(want, static_cast<size_t>(loaded) * kCloudTimeBlockSize));
    return true;
}

}  // namespace

std::u16string cloudDataPath()
{
    return storePath(u"CloudData.dat", -1, -1);
}

std::u16string cloudTimePath(int block)
{
    return storePath(u"CloudTime%02d.dat", block, -1);
}

void loadCloudRegistry(CLOUD_REGISTRY& reg)
{
    reg = {};
    std::vector<uint8_t> bytes;
    const std::u16string path = cloudDataPath();
    if (!readFileBytes(path, bytes)) return;
    const CloudReadStatus status = decodeCloudData(bytes, reg);
    noteFileRead(path, status != CloudReadStatus::Read);
    if (status == CloudReadStatus::Incompatible) {
        showIncompatible();
        reg = {};
        return;
    }
    if (status == CloudReadStatus::Damaged) showDamaged();
    if (!loadTimes(reg)) {
        reg = {};
        return;
    }
    // The reset comes before the indices are checked, so that an index dropped there counts as a
    // change and is written at the next save.
    reg.changeCount = 0;
    // An index into a block that is gone, or one shared by two files, would let one
    // file's time be taken for another's.
    resetDanglingTimeIndices(reg);
}

bool saveCloudRegistry(CLOUD_REGISTRY& reg)
{
    dataFolderPath();
    bool ok = true;
    if (reg.changeCount > 0) {
        if (writeFileSafely(cloudDataPath(), encodeCloudData(reg))) reg.changeCount = 0;
        else ok = false;
    }
    // Rounds up: 1001 entries need 2 blocks, and an empty table needs none.
    const int blocks = static_cast<int>((reg.times.size() + kCloudTimeBlockSize - 1) / kCloudTimeBlockSize);
    for (int block = 0; block < blocks; ++block) {
        if (!reg.blockChanged[static_cast<size_t>(block)]) continue;
        if (writeFileSafely(cloudTimePath(block), encodeCloudTimeBlock(reg, block)))
            reg.blockChanged[static_cast<size_t>(block)] = false;
        else ok = false;
    }
    return ok;
}

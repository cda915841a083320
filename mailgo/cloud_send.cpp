/*
 * Writes a composed move into the game's cloud folder, under the path that cloudMovePath builds
 * from the registry. After a next-move file is written, its new time goes into the registry.
 */
#include "mailgo/cloud_send.h"

#include "mailgo/cloud_file.h"
#include "mailgo/cloud_names.h"
#include "mailgo/cloud_store.h"
#include "store/data_folder.h"

std::u16string cloudMovePath(const CLOUD_REGISTRY& reg, int32_t id, char16_t colour, int branchNumber)
{
    if (branchNumber <= 0) return cloudFilePath(reg, id);
    const CLOUD_FOLDER* folder = cloudFolderOf(reg, id);
    if (!folder || !findCloudFile(reg, id)) return {};
    return joinPath(folder->path, studyFileName(cloudBaseName(reg, id), colour, branchNumber));
}

CloudWriteResult writeCloudMove(CMailGoDesk& desk, int32_t id, const std::u16string& text, char16_t colour,
                                int branchNumber)
{
    CLOUD_REGISTRY* reg = desk.cloud.registry;
    if (!reg) return CloudWriteResult::Failed;
    const std::u16string path = cloudMovePath(*reg, id, colour, branchNumber);
    if (path.empty() || !writeCloudFile(path, text)) return CloudWriteResult::Failed;
    // Study files have no registry entry, so no time is kept for them. An unreadable time does not
    // turn the result into Failed, because the text is already written.
    if (branchNumber <= 0) {
        CLOUD_TIME written;
        if (cloudFileTime(path, written) && rememberCloudTime(*reg, id, written)) saveCloudRegistry(*reg);
        desk.cloud.failedTimes.erase(path);
    }
    return CloudWriteResult::Written;
}

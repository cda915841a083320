/*
 * Moves whole files between a mail desk and the outside: the current game goes out as SGF, to the
 * clipboard or into the cloud folder, and a next-move file comes in. Both senders save first, and
 * announce success with a timed notice only after that. openCloudFile merely picks a path and
 * leaves the work to takeInCloudFile, which runs the mail intake and then updates the cloud
 * registry shared through desk.cloud.
 */
#include "mailgo/ui/mail_file_commands.h"

#include "board/ui/igo_board.h"
#include "formats/sgf_save.h"
#include "mailgo/cloud_file.h"
#include "mailgo/cloud_names.h"
#include "mailgo/cloud_poll.h"
#include "mailgo/cloud_store.h"
#include "mailgo/mail_intake.h"
#include "mailgo/ui/mail_window.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "store/data_folder.h"
#include "store/file_names.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace {

constexpr int kFileSentNoticeSeconds = 5;

// DROPFILES followed by the path, its zero and the zero that ends the list.
HGLOBAL dropFileList(const std::wstring& path)
{
    // Two bytes for each UTF-16 unit, plus 26 for the 20-byte DROPFILES and the closing zeros. A
    // path of 10 units takes 46 bytes: 20 for the header, 20 for the text and 6 left at zero by
    // GMEM_ZEROINIT.
    const SIZE_T bytes = 2 * path.size() + 26;
    // The clipboard requires movable memory. The caller owns the block until SetClipboardData
    // accepts it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block) return nullptr;
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return block;
}

std::wstring documentsFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

// Finds the id of a path by comparing it with the path of each registered file; 0 means that it is
// not registered.
int32_t registeredIdOf(const CLOUD_REGISTRY& reg, const std::u16string& path)
{
    for (const auto& folder : reg.folders) {
        if (!folder) continue;
        for (const CLOUD_FILE& file : folder->files) {
            // The folder number fills the upper 16 bits. Folder 2, slot 16 and kind 1 give 131072
            // + 16 + 1 = 131089.
            const int32_t id = folder->folderNumber * 65536 + file.fileSlot + file.kind;
            if (findCloudFile(reg, id) && sameFileName(cloudFilePath(reg, id), path)) return id;
        }
    }
    return 0;
}

}  // namespace

bool sendGameAsFile(CWindowMailDesk& desk)
{
    const GAME_ID_INFO* game = desk.currentGame();
    if (!game) return false;
    const std::u16string name = mailSgfFileName(game->gameName);
    const int group = desk.games.groupNumber;
    // A game in a group is written to the group's folder, which createGroupFolder supplies. A
    // negative group number means the data folder.
    std::u16string path = group >= 0 ? joinPath(createGroupFolder(group), name) : dataFolderPath() + name;
    if (path.size() >= MAX_PATH) path.resize(MAX_PATH - 1);
    if (!saveSgfFile(desk.board, game, desk.members, desk.settings, path, true)) {
        desk.board.showRuleMessage(loadTextCopy(14016));
        return false;
    }
    HGLOBAL block = dropFileList(toWide(path));
    HWND owner = Win32Platform::current() ? Win32Platform::current()->mainWindow() : nullptr;
    if (!block || !OpenClipboard(owner)) {
        // The block still belongs to this function here, because the clipboard never took it.
        if (block) GlobalFree(block);
        desk.board.showRuleMessage(loadTextCopy(14017));
        return false;
    }
    EmptyClipboard();
    // On success the system owns the block and it must not be freed; on failure it is still ours.
    if (!SetClipboardData(CF_HDROP, block)) GlobalFree(block);
    CloseClipboard();
    showTimedNotice(kFileSentNoticeSeconds, loadTextCopy(14015).c_str(), loadTextCopy(14018));
    return true;
}

bool writeGameToCloud(CWindowMailDesk& desk)
{
    const GAME_ID_INFO* game = desk.currentGame();
    const int32_t id = game ? cloudFileOfGame(desk.cloud, *game) : 0;
    // Without a current game or a cloud file for it, the command ends quietly, with no message.
    if (id == 0) return false;
    const CLOUD_FILE* file = findCloudFile(*desk.cloud.registry, id);
    const std::u16string path = joinPath(cloudFolderOf(*desk.cloud.registry, id)->path, sgfCopyFileName(file->name));
    if (!saveSgfFile(desk.board, game, desk.members, desk.settings, path, false)) {
        desk.board.showRuleMessage(loadTextCopy(14016));
        return false;
    }
    showTimedNotice(kFileSentNoticeSeconds, loadTextCopy(14013).c_str(), loadTextCopy(kTextCloudSgfCreated));
    return true;
}

bool takeInCloudFile(CWindowMailDesk& desk, const std::u16string& path)
{
    CLOUD_TIME before;
    // Read before the intake. If the file is rewritten meanwhile, the older time is remembered,
    // and the new content is not mistaken for one already taken in.
    const bool timed = cloudFileTime(path, before);
    const MAIL_INTAKE_RESULT r = takeInMoveMail(desk, MailSource::File, path, false);
    // After a failed intake no time is remembered, so the file does not count as taken in.
    if (!r.ran || r.error) return false;
    CLOUD_REGISTRY& reg = *desk.cloud.registry;
    // The registry is saved only if the file is registered, its time could be read and
    // rememberCloudTime returns true.
    if (const int32_t id = registeredIdOf(reg, path); id != 0 && timed && rememberCloudTime(reg, id, before))
        saveCloudRegistry(reg);
    desk.window.updateCommandStates();
    return true;
}

bool openCloudFile(CWindowMailDesk& desk)
{
    std::wstring start = toWide(firstCloudFolder(*desk.cloud.registry));
    if (start.empty()) start = documentsFolder();
    wchar_t file[MAX_PATH] = {};
    static const wchar_t filter[] = L"次の手ファイル {*.nextmove}\0*.nextmove\0All files\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = desk.window.ownerWindow();
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = start.c_str();
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&ofn)) return false;
    return takeInCloudFile(desk, fromWide(file));
}

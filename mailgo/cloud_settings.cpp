/*
 * Holds the state of the settings dialog between opening and OK or Cancel. A chosen file is
 * registered and saved at once, but the game receives its id only in confirmCloudSettings; the
 * also-mail flag and stopping act on the game directly. Files chosen and then dropped are
 * unregistered again, the game's own file never.
 */
#include "mailgo/cloud_settings.h"

#include "mailgo/cloud_names.h"
#include "mailgo/cloud_poll.h"
#include "mailgo/cloud_store.h"

namespace {

// Lets go of the file chosen in the dialog, unless the game already had it.
void releaseChosen(CLOUD_SETTINGS_EDIT& edit)
{
    if (edit.chosenId != 0 && edit.chosenId != edit.game->cloudFileId) unregisterCloudFile(*edit.registry, edit.chosenId);
}

}  // namespace

CLOUD_SETTINGS_EDIT openCloudSettings(CLOUD_REGISTRY& registry, GAME_ID_INFO& game)
{
    CLOUD_SETTINGS_EDIT edit{&registry, &game, 0, false};
    // An id that no longer leads to a file leaves chosenId at 0; OK then clears it in the game
    // too.
    if (findCloudFile(registry, game.cloudFileId)) edit.chosenId = game.cloudFileId;
    return edit;
}

std::u16string cloudSettingsFolderText(const CLOUD_SETTINGS_EDIT& edit)
{
    const CLOUD_FOLDER* folder = findCloudFile(*edit.registry, edit.chosenId) ? cloudFolderOf(*edit.registry, edit.chosenId)
                                                                               : nullptr;
    return folder ? folder->path : std::u16string();
}

std::u16string cloudSettingsFileText(const CLOUD_SETTINGS_EDIT& edit)
{
    const CLOUD_FILE* file = findCloudFile(*edit.registry, edit.chosenId);
    return file ? file->name : std::u16string();
}

bool cloudSettingsAlsoMail(const CLOUD_SETTINGS_EDIT& edit)
{
    return (edit.game->cloudFlags & kCloudFlagAlsoMail) != 0;
}

std::u16string proposedNextMoveName(const CLOUD_SETTINGS_EDIT& edit)
{
    return nextMoveFileName(edit.game->gameName);
}

// Registers first, so a path that is refused leaves the earlier choice alone. If the game owns
// 65536 and the user picks 65540 and then 65544, only 65540 is released.
bool chooseCloudFile(CLOUD_SETTINGS_EDIT& edit, const std::u16string& path)
{
    const int32_t id = registerCloudFile(*edit.registry, path);
    if (id == 0) return false;
    if (id != edit.chosenId) releaseChosen(edit);
    edit.chosenId = id;
    edit.stopped = false;
    saveCloudRegistry(*edit.registry);
    return true;
}

void setCloudAlsoMail(CLOUD_SETTINGS_EDIT& edit, bool on)
{
    edit.game->cloudFlags = on ? (edit.game->cloudFlags | kCloudFlagAlsoMail) : (edit.game->cloudFlags & ~kCloudFlagAlsoMail);
}

void stopUsingCloud(CLOUD_SETTINGS_EDIT& edit)
{
    // This must come before cloudFileId is cleared: releaseChosen compares with it and would
    // otherwise unregister the game's own file.
    releaseChosen(edit);
    edit.chosenId = 0;
    edit.stopped = true;
    edit.game->cloudFileId = 0;
    saveCloudRegistry(*edit.registry);
}

void confirmCloudSettings(CLOUD_SETTINGS_EDIT& edit)
{
    // Choosing a file after stopping clears stopped, so OK then applies that file.
    if (edit.stopped) return;
    edit.game->cloudFileId = edit.chosenId;
}

void cancelCloudSettings(CLOUD_SETTINGS_EDIT& edit)
{
    releaseChosen(edit);
    // Back on the game's own id, a second cancel releases nothing.
    edit.chosenId = edit.game->cloudFileId;
    saveCloudRegistry(*edit.registry);
}

// The cloud settings of one game ("クラウド設定", opened from the game settings
// dialog): which file in which folder the game uses, and whether a move saved to
// the cloud also goes by mail. The dialog (mailgo/ui) only shows this and asks for paths.
#pragma once

#include "mailgo/cloud_registry.h"
#include "store/game_info.h"

#include <string>

struct CLOUD_SETTINGS_EDIT {
    CLOUD_REGISTRY* registry = nullptr;
    GAME_ID_INFO* game = nullptr;
    int32_t chosenId = 0;     // the file shown; the game's own until another is chosen
    bool stopped = false;     // "クラウド利用を停止" was pressed
};

CLOUD_SETTINGS_EDIT openCloudSettings(CLOUD_REGISTRY& registry, GAME_ID_INFO& game);

// The texts after "クラウドフォルダ：" and "ファイル名：" (empty without a file).
std::u16string cloudSettingsFolderText(const CLOUD_SETTINGS_EDIT& edit);
std::u16string cloudSettingsFileText(const CLOUD_SETTINGS_EDIT& edit);
bool cloudSettingsAlsoMail(const CLOUD_SETTINGS_EDIT& edit);

// The name proposed for a new next-move file.
std::u16string proposedNextMoveName(const CLOUD_SETTINGS_EDIT& edit);

// A file chosen in the dialog replaces the one chosen before (which is released
// unless it is the game's own). False when the path cannot be registered.
bool chooseCloudFile(CLOUD_SETTINGS_EDIT& edit, const std::u16string& path);
// The check box acts on the game at once.
void setCloudAlsoMail(CLOUD_SETTINGS_EDIT& edit, bool on);
// Releases the newly chosen file and takes the game off the cloud.
void stopUsingCloud(CLOUD_SETTINGS_EDIT& edit);
// OK: the game keeps the chosen file. Cancel: a newly chosen file is released.
void confirmCloudSettings(CLOUD_SETTINGS_EDIT& edit);
void cancelCloudSettings(CLOUD_SETTINGS_EDIT& edit);

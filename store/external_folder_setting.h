// The external-record setting of a group, as the group dialog's folder box and its
// "参照..." button give it.
#pragma once

#include "store/external_sync.h"

#include <string>
#include <string_view>

// The folder of a path chosen in the save dialog: the part after the last
// separator cut off (a drive colon stays).
std::u16string folderOfChosenPath(std::u16string_view path);

// What the group dialog asks for the group's external setting.
struct EXTERNAL_FOLDER_SETTING {
    bool external = false;
    std::u16string folder;
};

// Applies the group dialog's setting. With the box on and no folder the result is
// false and message is the text for the edit box. When the folder changes or the
// setting is removed, the games of the old folder leave the group (their files
// stay); the group's other games stay.
bool applyExternalFolderSetting(EXTERNAL_SYNC_CONTEXT& context, int group, const EXTERNAL_FOLDER_SETTING& setting,
                                std::u16string& message);

// The data folder (application data, then "Vantorel" and "Morivo") and the names
// of the files and group folders in it.
#pragma once

#include <string>
#include <string_view>

// The separator the data store puts between folder and file names.
#ifdef _WIN32
constexpr char16_t kPathSeparator = u'\\';
#else
constexpr char16_t kPathSeparator = u'/';
#endif

// The data folder with a trailing separator; creates it when missing.
std::u16string dataFolderPath();
// The same path without touching the disk.
std::u16string dataFolderName();

// folder + name with exactly one separator between them.
std::u16string joinPath(std::u16string_view folder, std::u16string_view name);

// The path of a data-store file: pattern printed with index (the pattern itself
// when index is negative), in the folder "Group%03d" of group when group >= 0,
// else directly in the data folder. Never touches the disk.
std::u16string storePath(std::u16string_view pattern, int index, int group);

// "Group%03d" inside the data folder (no trailing separator).
std::u16string groupFolderPath(int group);
// Creates the group's folder when missing; returns its path.
std::u16string createGroupFolder(int group);
// Removes the group's folder if it is empty; true when it is gone.
bool removeGroupFolder(int group);

// Deletes every file in folder and every sub-folder (recursively emptied, then
// removed) that is not a system folder and whose name does not begin with ".".
// Links are removed, never followed. The folder itself stays.
void emptyFolder(const std::u16string& folder);

// Opens the group's folder (the data folder when group < 0) in the file browser.
bool openDataFolder(int group);

// Dialog 156 "ファイルの読み込み" without its window: what it shows, which buttons
// it enables, and what the user chose.
#pragma once

#include "formats/import_filing.h"

#include <string>
#include <vector>

enum class ImportChoice { Temporary, Overwrite, New, Skip, End };

// What one import keeps between its files and the program keeps between imports.
struct IMPORT_MEMORY {
    int groupChoice = kImportGroupAuto;
    bool merge = false;
};

struct IMPORT_DIALOG {
    // Shown.
    std::u16string fileName;        // 1014: empty for the clipboard
    std::u16string proposedName;    // 1013, editable
    std::vector<IMPORT_GROUP_CHOICE> groups;
    bool overwriteEnabled = false;  // a game of the proposed name exists (main board only)
    bool newEnabled = false;        // main board only
    bool skipEnabled = false;       // several files
    // Shown and changed by the user.
    int groupChoice = kImportGroupAuto;
    bool merge = false;
    bool applyToAll = false;
    // The answer.
    std::u16string typedName;
    ImportChoice choice = ImportChoice::End;
};

// The temporary button: only into the current group, one file at a time.
bool temporaryEnabled(const IMPORT_DIALOG& dialog);
// Whether the button of a choice is enabled now (Skip and End: as shown; End always).
bool choiceEnabled(const IMPORT_DIALOG& dialog, ImportChoice choice);
// The row of groups that holds the choice; the first row when none does.
int groupRowOf(const IMPORT_DIALOG& dialog, int choice);

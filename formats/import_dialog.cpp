/*
 * Answers questions about the dialog's state from its data alone: which answers are open now and
 * which row shows a group choice. The temporary button follows the group choice and the
 * apply-to-all mark, so it can change while the user works.
 */
#include "formats/import_dialog.h"

bool temporaryEnabled(const IMPORT_DIALOG& dialog)
{
    return !dialog.applyToAll && dialog.groupChoice == kImportGroupCurrent;
}

bool choiceEnabled(const IMPORT_DIALOG& dialog, ImportChoice choice)
{
    switch (choice) {
    case ImportChoice::Temporary: return temporaryEnabled(dialog);
    case ImportChoice::Overwrite: return dialog.overwriteEnabled;
    case ImportChoice::New: return dialog.newEnabled;
    case ImportChoice::Skip: return dialog.skipEnabled;
    case ImportChoice::End: return true;
    }
    return false;
}

int groupRowOf(const IMPORT_DIALOG& dialog, int choice)
{
    for (size_t i = 0; i < dialog.groups.size(); ++i)
        if (dialog.groups[i].value == choice) return static_cast<int>(i);
    // An empty list gives 0 too, so the result is an index only when groups has rows.
    return 0;
}

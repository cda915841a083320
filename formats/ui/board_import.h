// The import front end on a board window: dialog 156 on screen, the open dialogs,
// file drops on the board, the drop-receive window, and the game shown afterwards.
#pragma once

#include "formats/record_import.h"

#include <string>
#include <vector>

#include <windows.h>

class CIgoBoard;

class CBoardImport : public CRecordImport {
public:
    explicit CBoardImport(CIgoBoard& window);

    CIgoBoard& window;
    std::u16string recordFilePath;   // the folder or file last opened

    // Records arriving while a dialog of the import or of the game settings is open
    // wait and are taken in once it has closed.
    bool openFiles(const std::vector<std::u16string>& paths);
    bool openText(const std::u16string& text);
    bool openClipboard();
    bool openSampleRecords();
    // Takes in what waited; the window calls it after its modal dialogs.
    void takeWaitingRecords();

    void askImportChoice(IMPORT_DIALOG& dialog) override;
    bool selectGroup(int group) override;
    bool saveCurrentGame() override;
    void refreshGroupLists() override {}

private:
    bool run(std::vector<IMPORT_ITEM> items);
    void showLastImported();

    std::vector<IMPORT_ITEM> waiting_;
};

// The open dialog through a replaceable pointer, so GUI tests can answer it.
// Returns the chosen paths (several with multi-select); empty when cancelled.
using OpenFilesFn = std::vector<std::u16string> (*)(HWND owner, bool autoSaved, const std::u16string& startFolder);
extern OpenFilesFn g_chooseRecordFiles;

// Commands 32772 (autoSaved false) and 32887 (true): the open dialog, then the import.
bool chooseRecordFiles(CBoardImport& import, bool autoSaved);

// The board frame takes shell file drops (WM_DROPFILES) into the import.
void acceptFileDrops(HWND frame, CBoardImport& import);

// Command 32966: the drop-receive window (dialog 287). The main window hides while
// it is shown.
HWND showDropReceiveWindow(CBoardImport& import);

// The import front end: every way a record comes in (the open dialog, several
// files, a file handed over or dropped, the clipboard, dropped contents, the
// sample records) ends here. Each record is asked about in dialog 156, filed into
// a group and read into a game entry, then stored.
//
// The board window derives from CRecordImport and overrides the hooks; tests and
// morivo-cli use the plain forms, which work on the lists given.
#pragma once

#include "board/igo_board_base.h"
#include "formats/import_dialog.h"
#include "formats/import_text.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <optional>
#include <string>
#include <vector>

// One record to bring in.
struct IMPORT_ITEM {
    enum class Source { File, Clipboard, Text };
    Source source = Source::Clipboard;
    std::u16string path;             // File
    std::u16string text;             // Text: record text handed over directly
    bool sampleRecord = false;       // "Name(mode)": filed by the mode, named without it
};

// What became of one record.
struct IMPORT_OUTCOME {
    std::u16string file;       // the path, empty for the clipboard and handed-over text
    bool imported = false;
    int group = -1;
    int game = -1;
    std::u16string name;
    std::u16string message;    // why it was not imported (empty when the user skipped it)
};

class CRecordImport {
public:
    CRecordImport(CIgoBoardBase& board, SETTINGS_INFO& settings, GROUP_TABLE& groups, GAME_LIST& games,
                  MEMBER_TABLE& members);
    virtual ~CRecordImport() = default;
    CRecordImport(const CRecordImport&) = delete;
    CRecordImport& operator=(const CRecordImport&) = delete;

    CIgoBoardBase& board;
    SETTINGS_INFO& settings;
    GROUP_TABLE& groups;
    GAME_LIST& games;           // the current group's
    MEMBER_TABLE& members;
    IMPORT_MEMORY memory;       // the dialog's choices, kept until the program ends
    bool busy = false;          // an import is running (its dialog may be open)
    std::vector<IMPORT_OUTCOME> outcomes;   // of the last import

    // The import of one file, a list, or (with neither) the clipboard. False when
    // nothing was imported of a single record, or the import was stopped.
    bool importRecords(const std::vector<std::u16string>& paths);
    bool importRecordText(const std::u16string& text);
    bool importItems(std::vector<IMPORT_ITEM> items);

    // The sample records: "*.sgf" in folder, in name order, each filed by the mode in
    // its name. False when the folder holds none.
    bool loadDemoRecords(const std::u16string& folder);

    // --- Hooks ----------------------------------------------------------------------
    // Dialog 156; the plain form answers with a new game and the settings shown.
    virtual void askImportChoice(IMPORT_DIALOG& dialog);
    // Makes group the current group; false when it could not be opened.
    virtual bool selectGroup(int group);
    // Writes the shown game when it has unsaved changes; false when that failed.
    virtual bool saveCurrentGame();
    // Stores the game just read (game data file and lists); false when a write failed.
    virtual bool storeImportedGame(GAME_ID_INFO& game);
    // A cloud next-move file in mail Go; true when it was taken (false: it is read as a
    // record, and its ending refused).
    virtual bool openNextMoveFile(const std::u16string& /*path*/) { return false; }
    // The board shows the game just read.
    virtual void showImportedGame() {}
    // The group at the end differs from the one at the start.
    virtual void refreshGroupLists() {}

private:
    struct RUN {
        int startGroup = 0;
        size_t count = 0;
        bool applyToAll = false;
        IMPORT_DIALOG last;     // the answer that applies to all
        bool keptPresetGroup = false;   // it left a sample record's own group chosen
        bool stop = false;
    };
    void importOne(const IMPORT_ITEM& item, RUN& run);
    bool loadItem(const IMPORT_ITEM& item, IMPORT_TEXT& text, IMPORT_OUTCOME& outcome);
    bool askAbout(const IMPORT_ITEM& item, const std::u16string& proposed, std::optional<int> presetGroup,
                  RUN& run, IMPORT_DIALOG& dialog);
    GAME_ID_INFO* prepareEntry(ImportChoice choice, const std::u16string& name, IMPORT_OUTCOME& outcome, RUN& run);
    void refuse(IMPORT_OUTCOME& outcome, std::u16string message, bool show = true);
};

// The folder of the sample records beside the program.
inline constexpr char16_t kDemoFolderName[] = u"BundleFiles";

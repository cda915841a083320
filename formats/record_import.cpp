/*
 * Brings records from files, the clipboard or handed-over text into the game list and onto the
 * board. The public calls build items, and importItems runs them one by one through importOne,
 * which loads, scans and asks before it changes anything. Only then are the open game saved, the
 * group switched, an entry prepared, the record read into the board and the result stored. RUN
 * carries the apply-to-all answer and the stop mark from item to item, and outcomes receives one
 * entry for each item handled.
 */
#include "formats/record_import.h"

#include "board/working_mode.h"
#include "formats/import_names.h"
#include "formats/intake_guard.h"
#include "formats/sgf_reader.h"
#include "formats/ugf_parse.h"
#include "formats/ugf_reader.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/game_file_save.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Ids for loadTextCopy. The unknown-format, cannot-open, too-large and no-record texts are
// formatted with the item's path, the store failure with the game's name and the unopened group
// with its number plus one, so a changed text must still fit these arguments.
enum ImportTextId {
    kTextUnknownFormat = 11604,
    kTextReadFileTitle = 11606,
    kTextPasteTitle = 11613,
    kTextPasteFailed = 11614,
    kTextExternalGroup = 18500,
    kTextCannotOpen = 18501,
    kTextTooLarge = 18502,
    kTextNoRecord = 18503,
    kTextListFull = 18504,
    kTextSaveCurrentFailed = 18505,
    kTextStoreFailed = 18506,
    kTextDemoTitle = 18512,
    kTextDemoQuestion = 18513,
    kTextNoDemoRecords = 18514,
    kTextGroupNotOpened = 18516,
};

// Skip and End do not get this far, because askAbout returns false for them; the default serves
// New.
int readModeOf(ImportChoice choice)
{
    switch (choice) {
    case ImportChoice::Temporary: return SGF_READ_TEMPORARY;
    case ImportChoice::Overwrite: return SGF_READ_OVERWRITE;
    default: return SGF_READ_NEW;
    }
}

// The game of the list with that name (the scratch game aside).
GAME_ID_INFO* gameNamed(GAME_LIST& list, const std::u16string& name, bool forChange)
{
    for (int n = 1; n < list.gameCount; ++n)
        if (GAME_ID_INFO* g = getGameInfo(list, n, false); g && g->gameName == name)
            return getGameInfo(list, n, forChange);
    return nullptr;
}

// The length test has to come first, since the comparison steps nine characters back from the end.
// Only the path's letters are lowered, as the ending is lower case already: "a.NextMove" passes.
bool hasNextMoveEnding(const std::u16string& path)
{
    constexpr std::u16string_view ending = u".nextmove";
    if (path.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), path.end() - static_cast<long>(ending.size()),
                      [](char16_t a, char16_t b) { return a == (b >= u'A' && b <= u'Z' ? b + 32 : b); });
}

// What an overwrite keeps of the old entry until the file's header replaces it:
// the name, the players, the game type and the dates.
void clearForOverwrite(GAME_ID_INFO& g)
{
    g.komi = 0;
    g.protectedFlag = 0;
    g.result = 0;
    g.margin = 0;
    g.lastReceivedMove = 0;
    g.lastSentMove = 0;
    g.gameFlags = 0;
    g.gameOptions = 0;
    g.lastUpdate = {};
}

}  // namespace

CRecordImport::CRecordImport(CIgoBoardBase& boardIn, SETTINGS_INFO& settingsIn, GROUP_TABLE& groupsIn,
                             GAME_LIST& gamesIn, MEMBER_TABLE& membersIn)
    : board(boardIn), settings(settingsIn), groups(groupsIn), games(gamesIn), members(membersIn)
{
}

bool CRecordImport::importRecords(const std::vector<std::u16string>& paths)
{
    std::vector<IMPORT_ITEM> items;
    for (const std::u16string& p : paths) items.push_back({IMPORT_ITEM::Source::File, p, {}, false});
    // No paths still make one item, a default one, because importItems refuses an empty list.
    if (paths.empty()) items.push_back({});
    return importItems(std::move(items));
}

bool CRecordImport::importRecordText(const std::u16string& text)
{
    return importItems({{IMPORT_ITEM::Source::Text, {}, text, false}});
}

bool CRecordImport::importItems(std::vector<IMPORT_ITEM> items)
{
    // A drop or hand-over that arrives while the dialog of another import is open.
    if (busy || items.empty()) {
        platform().beep();
        return false;
    }
    // Cleared after the busy test, so a refused call leaves the outcomes of the running import
    // alone.
    outcomes.clear();
    // Without a cloud side to take it, the file goes on to the refusal of its ending.
    if (board.workingMode == kModeMailGo && items.size() == 1 && items[0].source == IMPORT_ITEM::Source::File &&
        hasNextMoveEnding(items[0].path) && openNextMoveFile(items[0].path))
        return true;

    // Set after the early return for a next-move file, which would otherwise leave it set and
    // block later imports.
    busy = true;
    // Its dialogs and messages are modal: nothing else may start an intake meanwhile.
    IntakeGuard guard;
    RUN run;
    // Fixed before the first item: importOne may switch groups, and the current-group choice has
    // to mean the same group for every file.
    run.startGroup = games.groupNumber;
    run.count = items.size();
    for (const IMPORT_ITEM& item : items) {
        importOne(item, run);
        if (run.stop) break;
    }
    // The group lists are refreshed once for the whole run, and only if it ended in another group.
    if (games.groupNumber != run.startGroup) refreshGroupLists();
    busy = false;
    const bool any = std::any_of(outcomes.begin(), outcomes.end(), [](const IMPORT_OUTCOME& o) { return o.imported; });
    // One item succeeds when it was imported. Several also need a run that was not stopped: with
    // the first of three imported and the second answered by End the result is false, though
    // outcomes still shows the first as imported.
    return items.size() == 1 ? any : any && !run.stop;
}

// Moves the outcome into the list, so the caller must not use it afterwards.
void CRecordImport::refuse(IMPORT_OUTCOME& outcome, std::u16string message, bool show)
{
    // Shown before the message is moved away. The "%s" keeps a percent sign in a path from being
    // read as a format.
    if (show) showNotice(u"%s", loadTextCopy(kTextReadFileTitle), message);
    outcome.message = std::move(message);
    outcomes.push_back(std::move(outcome));
}

// On false the refusal is already in outcomes, so importOne just returns without adding another.
bool CRecordImport::loadItem(const IMPORT_ITEM& item, IMPORT_TEXT& text, IMPORT_OUTCOME& outcome)
{
    if (item.source != IMPORT_ITEM::Source::File) {
        const ImportLoad load =
            item.source == IMPORT_ITEM::Source::Text ? loadImportText(item.text, text) : loadImportClipboard(text);
        if (load == ImportLoad::Loaded) return true;
        // The paste command gives its own message; dropped text gets the same one here.
        if (item.source == IMPORT_ITEM::Source::Text)
            showNotice(u"%s", loadTextCopy(kTextPasteTitle), loadTextCopy(kTextPasteFailed));
        refuse(outcome, loadTextCopy(kTextPasteFailed), false);
        return false;
    }
    int textId = 0;
    switch (loadImportFile(item.path, text)) {
    case ImportLoad::Loaded: return true;
    case ImportLoad::UnknownFormat: textId = kTextUnknownFormat; break;
    case ImportLoad::TooLarge: textId = kTextTooLarge; break;
    default: textId = kTextCannotOpen; break;
    }
    refuse(outcome, formatText(loadTextCopy(textId), item.path));
    return false;
}

// The order of the steps matters: what can fail without a trace comes first, and the open game is
// saved before anything replaces it. Every way out leaves exactly one outcome, added here, by
// refuse, or inside loadItem and prepareEntry.
void CRecordImport::importOne(const IMPORT_ITEM& item, RUN& run)
{
    IMPORT_OUTCOME outcome;
    const bool fromFile = item.source == IMPORT_ITEM::Source::File;
    if (fromFile) outcome.file = item.path;
    IMPORT_TEXT text;
    if (!loadItem(item, text, outcome)) return;

    // No member list: the players of a file that is then skipped are not added.
    GAME_ID_INFO header;
    std::u16string proposed;
    bool scanned = true;
    // For UGF only the title is scanned, so header keeps its default values and automatic filing
    // works from those.
    if (text.format == RecordFileFormat::Ugf) proposed = scanUgfTitle(text.text);
    else scanned = scanSgfHeaderText(text.text, header, nullptr, proposed);
    if (!scanned) {
        if (fromFile) refuse(outcome, formatText(loadTextCopy(kTextNoRecord), item.path));
        else refuse(outcome, loadTextCopy(kTextPasteFailed), item.source == IMPORT_ITEM::Source::Text);
        return;
    }
    const std::u16string fileStem = fromFile ? nameAfterFile(item.path) : std::u16string();
    // The clipboard has no file name, so its proposal may stay empty; settleGameName then supplies
    // the stock name unless the user typed one.
    if (proposed.empty()) proposed = fileStem;
    std::optional<int> presetGroup;
    if (item.sampleRecord) {
        // "Name(n)" is proposed as "Name", and n picks the group offered in the dialog.
        const DEMO_NAME demo = parseDemoName(proposed);
        proposed = demo.name;
        if (demo.mode > 0) presetGroup = groupForMode(groups, settings, demo.mode);
    }

    IMPORT_DIALOG dialog;
    if (!askAbout(item, proposed, presetGroup, run, dialog)) {
        // Skip lets the run go on and End stops it; both record the item without marking it as
        // imported.
        if (dialog.choice == ImportChoice::End) run.stop = true;
        outcomes.push_back(std::move(outcome));
        return;
    }

    const std::u16string name = settleGameName(dialog.typedName, proposed, fileStem);
    const int group = resolveImportGroup(dialog.groupChoice, run.startGroup, header, groups, settings);
    // Tested before the save and the switch, so a refused target leaves the open game and group as
    // they are.
    if (isExternalImportGroup(groups, group)) {
        run.stop = true;
        return refuse(outcome, loadTextCopy(kTextExternalGroup));
    }
    // Must come before selectGroup and prepareEntry, which replace the board's record and point it
    // at another game; unsaved moves would be lost.
    if (hasUnsavedChanges(board) && !saveCurrentGame()) {
        run.stop = true;
        return refuse(outcome, loadTextCopy(kTextSaveCurrentFailed));
    }
    // When the group is already open its list is not loaded again.
    if (group != games.groupNumber && !selectGroup(group)) {
        run.stop = true;
        return refuse(outcome, formatText(loadTextCopy(kTextGroupNotOpened), group + 1));
    }
    GAME_ID_INFO* entry = prepareEntry(dialog.choice, name, outcome, run);
    if (!entry) return;

    SGF_READ_OPTIONS options;
    options.mode = readModeOf(dialog.choice);
    options.keepGameName = true;   // settled above, so the list's name stays unique
    options.mergeContinuations = dialog.merge;
    if (text.format == RecordFileFormat::Ugf) readUgfRecord(board, *entry, &members, options, text.text);
    else readSgfRecord(board, *entry, &members, options, std::move(text.text));
    if (!storeImportedGame(*entry)) {
        run.stop = true;
        return refuse(outcome, formatText(loadTextCopy(kTextStoreFailed), entry->gameName));
    }
    // The record has just been stored, so the counts start from zero and the next item does not
    // find leftover changes to save.
    board.modificationCount = 0;
    board.unsavedChangeCount = 0;
    showImportedGame();
    outcome.imported = true;
    // Taken from the list after the switch, so the outcome tells where the game really landed.
    outcome.group = games.groupNumber;
    outcome.game = entry->gameNumber;
    outcome.name = entry->gameName;
    outcomes.push_back(std::move(outcome));
}

// True means that the import goes on with the answer in dialog. On false, dialog.choice tells a
// skipped file from the end of the run.
bool CRecordImport::askAbout(const IMPORT_ITEM& item, const std::u16string& proposed, std::optional<int> presetGroup,
                             RUN& run, IMPORT_DIALOG& dialog)
{
    // The kept answer is not checked against the new file: an Overwrite without a game of that
    // name is turned into a new game by prepareEntry.
    if (run.applyToAll) {
        dialog = run.last;
        dialog.typedName.clear();   // each file keeps its own name
        // Sample records each go to their own group unless the user chose another.
        if (presetGroup && run.keptPresetGroup) dialog.groupChoice = *presetGroup;
        return true;
    }
    dialog.fileName = item.source == IMPORT_ITEM::Source::File ? fileNameOfPath(item.path) : std::u16string();
    dialog.proposedName = proposed;
    dialog.groups = importGroupChoices(groups);
    // Looks in the list open now and for the proposed name. If the user types another name,
    // prepareEntry searches again for that one.
    dialog.overwriteEnabled = board.isMainBoard && gameNamed(games, proposed, false) != nullptr;
    dialog.newEnabled = board.isMainBoard;
    dialog.skipEnabled = run.count > 1;
    dialog.groupChoice = presetGroup ? *presetGroup : memory.groupChoice;
    dialog.merge = memory.merge;
    {
        // Nests inside the guard of importItems; the guards are counted, so releasing this one
        // does not unblock intake.
        IntakeGuard guard;
        askImportChoice(dialog);
    }
    // Stored before the choice is looked at, so a skipped or ended dialog also updates what the
    // next one starts with.
    memory.groupChoice = dialog.groupChoice;
    memory.merge = dialog.merge;
    if (dialog.choice == ImportChoice::Skip || dialog.choice == ImportChoice::End) return false;
    // A choice whose button is disabled cannot be made; treat a stray one as the end.
    if (!choiceEnabled(dialog, dialog.choice)) {
        dialog.choice = ImportChoice::End;
        return false;
    }
    if (dialog.applyToAll) {
        run.applyToAll = true;
        run.last = dialog;
        // Tells a preset left alone from one the user changed. If group 3 was offered and kept,
        // later samples go to their own groups; if 5 was chosen instead, all of them go to 5.
        run.keptPresetGroup = presetGroup && dialog.groupChoice == *presetGroup;
    }
    return true;
}

// Temporary resets entry 0, Overwrite reuses the game of that name, and New, or an Overwrite that
// finds none, adds a game. On null the refusal is filed and the run stopped.
GAME_ID_INFO* CRecordImport::prepareEntry(ImportChoice choice, const std::u16string& name, IMPORT_OUTCOME& outcome,
                                          RUN& run)
{
    GAME_ID_INFO* entry = nullptr;
    if (choice == ImportChoice::Overwrite) {
        entry = gameNamed(games, name, true);
        if (entry) clearForOverwrite(*entry);
    }
    if (choice == ImportChoice::Temporary) {
        entry = getGameInfo(games, 0, true);
        if (entry) {
            *entry = GAME_ID_INFO{};
            entry->gameName = uniqueGameName(games, name, 0);
        }
    } else if (!entry) {
        GAME_ID_INFO fresh;
        fresh.gameName = name;
        const int number = addGame(games, groups, fresh);
        if (number < 0) {
            run.stop = true;
            refuse(outcome, loadTextCopy(kTextListFull));
            return nullptr;
        }
        // fresh is only a local value, so the entry to fill is fetched from the list by its new
        // number.
        entry = getGameInfo(games, number, true);
    }
    if (!entry) {
        run.stop = true;
        refuse(outcome, loadTextCopy(kTextListFull));
        return nullptr;
    }
    // List and board have to name the same game before the record is read and stored.
    games.currentGame = entry->gameNumber;
    board.currentGameNumber = entry->gameNumber;
    return entry;
}

bool CRecordImport::loadDemoRecords(const std::u16string& folder)
{
    // importItems makes this test too; here it keeps the question from appearing while another
    // import is open.
    if (busy) {
        platform().beep();
        return false;
    }
    std::vector<std::u16string> paths;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty iteration, which ends in
    // the notice below.
    for (const auto& file : std::filesystem::directory_iterator(fsPath(folder), ec)) {
        std::u16string path = file.path().u16string();
        // An ending with '$' also counts as SGF, so it is excluded by its last character.
        if (file.is_regular_file(ec) && recordFileFormat(path) == RecordFileFormat::Sgf && path.back() != u'$')
            paths.push_back(std::move(path));
    }
    if (paths.empty()) {
        showNotice(loadTextCopy(kTextNoDemoRecords), loadTextCopy(kTextDemoTitle), folder);
        return false;
    }
    if (!askYesNo(loadTextCopy(kTextDemoQuestion), loadTextCopy(kTextDemoTitle))) return false;
    // Directory order is unspecified. Sorting compares code units, so "10.sgf" comes before
    // "2.sgf".
    std::sort(paths.begin(), paths.end());
    std::vector<IMPORT_ITEM> items;
    // The final true marks a sample record, which makes importOne look for a mode in its name.
    for (std::u16string& p : paths) items.push_back({IMPORT_ITEM::Source::File, std::move(p), {}, true});
    return importItems(std::move(items));
}

// --- Plain forms of the hooks ------------------------------------------------------

void CRecordImport::askImportChoice(IMPORT_DIALOG& dialog)
{
    // Asks nobody: the preset group and merge setting stand, and with typedName left empty the
    // proposed name is used.
    dialog.choice = dialog.newEnabled ? ImportChoice::New : ImportChoice::End;
}

bool CRecordImport::selectGroup(int group)
{
    // Tested first, so an unknown group leaves the open list untouched.
    if (!findGroup(groups, group)) return false;
    openGameList(games, groups, group);
    // The old game number means nothing in the new list; prepareEntry sets the next one.
    games.currentGame = -1;
    board.createMainRecord();
    board.currentGameNumber = 0;
    return true;
}

bool CRecordImport::saveCurrentGame()
{
    // Without a current entry there is nothing to save into, so the marks are cleared and the
    // import may go on.
    if (!getGameInfo(games, kCurrentGame, false)) {
        clearChangeMarks(board);
        return true;
    }
    GAME_SAVE_CONTEXT context{board, games, groups, members, settings};
    autoSaveCurrentGame(context, true);
    // Success is judged by the marks left on the board, not by what the save call returns.
    return !hasUnsavedChanges(board);
}

bool CRecordImport::storeImportedGame(GAME_ID_INFO& game)
{
    // The member names go into a copy written with the file, so the list's entry is not altered.
    GAME_ID_INFO identity = game;
    identity.blackName = memberName(members, game.blackMember);
    identity.whiteName = memberName(members, game.whiteMember);
    bool ok = writeGameFile(*board.mainRecord, gameFilePlace(games, game.gameNumber), &identity) > 0;
    // The call stands before ok, so the lists are saved even when the game file failed; swapping
    // the operands would skip it.
    ok = saveChangedGameLists(games) && ok;
    saveMemberLists(members);
    // The group list is written only when marked as changed, and a failure there makes the whole
    // store fail.
    if (groups.changed) ok = saveGroupList(groups) > 0 && ok;
    return ok;
}

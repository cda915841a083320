/*
 * Keeps a group's games in numbered slots, where a game number splits into a list file (number /
 * 10) and a slot in it (number % 10). openGameList has to run first, since it sets the folder and
 * game count that the other calls on a GAME_LIST depend on; pages then load through slotOf and
 * loadedPage. Adding a game or fetching one for change only raises its page's change count, and
 * saveChangedGameLists writes such pages later, while a removal rewrites its page at once. The
 * group-wide checks at the end bypass GAME_LIST and read the files themselves, so they don't see
 * unsaved changes.
 */
#include "store/game_list.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/list_file.h"
#include "store/safe_file.h"
#include "store/store_texts.h"

#include <algorithm>
#include <set>

namespace {

constexpr uint32_t kGameListKind = 0x000C0003;
constexpr int16_t kGameRecordSize = 84;

// Shows no message, so both loadGameListFile and the group-wide scans can use it. Slots are
// emptied first and then filled one by one: entries stored before a failure stay in place.
LIST_FILE_RESULT readGameSlots(const std::u16string& folder, int fileNumber, GAME_SLOTS& slots)
{
    slots = {};
    return readListFile(gameListFilePath(folder, fileNumber), kGameSlotsPerFile,
                        [&](ContainerReader& in, int slot, int count) {
                            GAME_ID_INFO entry;
                            if (!readGameEntry(in, count, entry))
                                return false;
                            // The slot, not the stored number, names the game (and its data file).
                            entry.gameNumber = fileNumber * kGameSlotsPerFile + slot;
                            slots[slot] = std::move(entry);
                            return true;
                        });
}

GAME_LIST_PAGE& loadedPage(GAME_LIST& list, int page)
{
    GAME_LIST_PAGE& p = list.pages[page];
    // The page counts as loaded whatever the read gave. A file that doesn't exist thus becomes ten
    // empty slots, and a damaged one is reported once per opened list, not on each access.
    if (!p.loaded) {
        loadGameListFile(list.folder, list.groupNumber, page, p.slots);
        p.gameCount = static_cast<int>(std::count_if(p.slots.begin(), p.slots.end(),
                                                     [](const auto& s) { return s.has_value(); }));
        p.changeCount = 0;
        p.loaded = true;
    }
    return p;
}

// Does no range check: the number must lie in 0 to kMaxGameNumbers - 1. Game 37 is slot 7 of page
// 3. The first access to a page reads its file and may show a message.
std::optional<GAME_ID_INFO>& slotOf(GAME_LIST& list, int gameNumber)
{
    return loadedPage(list, gameNumber / kGameSlotsPerFile).slots[gameNumber % kGameSlotsPerFile];
}

// Call it after list.gameCount has its new value, because that value is copied to the group. A
// negative change count restarts at 1. The group table is only marked as changed here, not
// written.
void noteListChange(GAME_LIST& list, GROUP_TABLE& groups)
{
    if (GROUP_INFO* group = findGroup(groups, list.groupNumber)) {
        group->gameCount = list.gameCount;
        group->listChangeCount = std::max(group->listChangeCount, 0) + 1;
        groups.changed = true;
    }
}

// A trailing "(N)": its number, or -1.
int trailingNumber(const std::u16string& name, size_t& open)
{
    if (name.size() < 3 || name.back() != u')')
        return -1;
    // For "Go(12)" the size is 6 and open is 2, which leaves 6 - 2 - 2 = 2 digits. More than nine
    // digits are refused so that n can't overflow an int. The caller may use open only when the
    // result isn't -1.
    open = name.rfind(u'(');
    const size_t digits = open == std::u16string::npos ? 0 : name.size() - open - 2;
    if (digits == 0 || digits > 9)
        return -1;
    int n = 0;
    for (size_t i = open + 1; i + 1 < name.size(); ++i) {
        if (name[i] < u'0' || name[i] > u'9')
            return -1;
        n = n * 10 + (name[i] - u'0');
    }
    return n;
}

}  // namespace

std::u16string gameListFilePath(const std::u16string& folder, int fileNumber)
{
    return joinPath(folder, formatText(u"GameIdList%05d.dat", fileNumber));
}

std::u16string gameDataFilePath(const std::u16string& folder, int gameNumber)
{
    return joinPath(folder, formatText(u"Game%05d.dat", gameNumber));
}

int loadGameListFile(const std::u16string& folder, int group, int fileNumber, GAME_SLOTS& slots)
{
    const LIST_FILE_RESULT result = readGameSlots(folder, fileNumber, slots);
    switch (result.status) {
    case ListFileStatus::Missing:
        return -1;
    case ListFileStatus::Incompatible:
        showNotice(loadTextCopy(kTextGameListIncompatible), loadTextCopy(kTextReadFileTitle));
        return 0;
    case ListFileStatus::Damaged:
        // The slot is capped so that the reported game still belongs to this file: a damagedSlot
        // of 10 in file 2 is shown as game 29, not 30.
        showNotice(kDamagedGameListFormat, kGameListReadTitle, group,
                   fileNumber * kGameSlotsPerFile + std::min(result.damagedSlot, kGameSlotsPerFile - 1));
        return 0;
    case ListFileStatus::Read:
        break;
    }
    return result.occupiedEnd;
}

namespace {

// Writes a record for each of the ten slots, empty or not, because a game's number follows from
// its slot. The count in written is set even when the write fails, so callers must look at the
// return value first.
bool writeGameSlots(const std::u16string& folder, int fileNumber, const GAME_SLOTS& slots, int& written)
{
    ContainerWriter out;
    writeListHeader(out, kGameListKind, kGameRecordSize, kGameSlotsPerFile);
    written = 0;
    for (int slot = 0; slot < kGameSlotsPerFile; ++slot) {
        if (slots[slot]) {
            writeGameEntry(out, static_cast<uint8_t>(slot), *slots[slot], false);
            ++written;
        } else {
            out.emptyItem(kItemRecord, static_cast<uint8_t>(slot));
        }
    }
    out.endItem();
    return writeFileSafely(gameListFilePath(folder, fileNumber), out.bytes());
}

}  // namespace

// The result is also 0 when a file with ten empty slots was written successfully.
int saveGameListFile(const std::u16string& folder, int fileNumber, const GAME_SLOTS& slots)
{
    int written = 0;
    return writeGameSlots(folder, fileNumber, slots, written) ? written : 0;
}

void openGameList(GAME_LIST& list, GROUP_TABLE& groups, int group, const std::u16string& folder)
{
    list = GAME_LIST{};
    list.groupNumber = group;
    list.folder = folder.empty() ? groupFolderPath(group) : folder;
    GROUP_INFO* entry = findGroup(groups, group);
    int count = entry ? std::clamp<int>(entry->gameCount, 0, kMaxGameNumbers) : 0;
    // A known count limits the reading: 25 games need pages 0 to 2, as (25 - 1) / 10 = 2. With no
    // count, all pages are read and the highest occupied slot decides, so holes below it are
    // included.
    if (count > 0) {
        for (int page = 0; page <= (count - 1) / kGameSlotsPerFile; ++page)
            loadedPage(list, page);
    } else {
        for (int page = 0; page < kGameListFiles; ++page)
            for (int slot = 0; slot < kGameSlotsPerFile; ++slot)
                if (loadedPage(list, page).slots[slot])
                    count = page * kGameSlotsPerFile + slot + 1;
    }
    list.gameCount = std::max(count, 1);
    // Game 0 has to exist, hence the minimum count of 1. Its page isn't marked as changed, so
    // filling it in causes no write by itself.
    std::optional<GAME_ID_INFO>& scratch = slotOf(list, 0);
    if (!scratch) {
        scratch = GAME_ID_INFO{};
        ++list.pages[0].gameCount;
    }
    if (entry)
        entry->gameCount = list.gameCount;
}

// kScratchEntry is answered before the range check because that entry lies outside the pages, and
// forChange has no effect on it. With no current game, kCurrentGame becomes -1 and gives null. The
// pointer refers to the slot itself, so it must not be used after the game is removed or the list
// reopened.
GAME_ID_INFO* getGameInfo(GAME_LIST& list, int gameNumber, bool forChange)
{
    if (gameNumber == kScratchEntry)
        return &list.scratch;
    if (gameNumber == kCurrentGame)
        gameNumber = list.currentGame;
    if (gameNumber < 0 || gameNumber >= list.gameCount || gameNumber >= kMaxGameNumbers)
        return nullptr;
    std::optional<GAME_ID_INFO>& slot = slotOf(list, gameNumber);
    if (!slot)
        return nullptr;
    if (forChange)
        ++list.pages[gameNumber / kGameSlotsPerFile].changeCount;
    return &*slot;
}

// One failed page doesn't stop the others. It keeps its change count, so the next save tries it
// again.
bool saveChangedGameLists(GAME_LIST& list)
{
    bool ok = true;
    for (int page = 0; page < kGameListFiles; ++page) {
        GAME_LIST_PAGE& p = list.pages[page];
        if (!p.loaded || p.changeCount <= 0)
            continue;
        int written = 0;
        if (writeGameSlots(list.folder, page, p.slots, written))
            p.changeCount = 0;
        else
            ok = false;
    }
    return ok;
}

std::u16string uniqueGameName(GAME_LIST& list, const std::u16string& name, int except)
{
    std::set<std::u16string> taken;
    for (int n = 0; n < list.gameCount; ++n)
        if (n != except)
            if (const auto& slot = slotOf(list, n))
                taken.insert(slot->gameName);
    // If "Go(2)" is taken, the base is "Go" and the search goes on with "Go(3)"; if plain "Go" is
    // taken, it starts at "Go(1)". A game being renamed should be passed as except, or its own
    // present name counts as taken.
    if (!taken.contains(name))
        return name;
    size_t open = 0;
    int number = trailingNumber(name, open);
    const std::u16string base = number >= 0 ? name.substr(0, open) : name;
    number = number >= 0 ? number + 1 : 1;
    std::u16string candidate;
    do {
        candidate = base + formatText(u"(%d)", number++);
    } while (taken.contains(candidate));
    return candidate;
}

int addGame(GAME_LIST& list, GROUP_TABLE& groups, GAME_ID_INFO entry)
{
    int number = list.gameCount;
    // The lowest free number is reused, starting at 1 because game 0 is reserved. With a count of
    // 12 and a hole at 5, the game becomes 5 and the count stays 12; without a hole it becomes 12
    // and the count 13.
    for (int n = 1; n < list.gameCount; ++n) {
        if (!slotOf(list, n)) {
            number = n;
            break;
        }
    }
    if (number >= kMaxGameNumbers)
        return -1;
    // Names are compared as a reload will see them, trailing blanks gone.
    trimGameName(entry.gameName);
    entry.gameName = uniqueGameName(list, entry.gameName);
    entry.gameNumber = number;
    slotOf(list, number) = std::move(entry);
    GAME_LIST_PAGE& page = list.pages[number / kGameSlotsPerFile];
    ++page.gameCount;
    ++page.changeCount;
    if (number == list.gameCount)
        ++list.gameCount;
    noteListChange(list, groups);
    return number;
}

bool removeGame(GAME_LIST& list, GROUP_TABLE& groups, int gameNumber)
{
    GAME_ID_INFO* entry = getGameInfo(list, gameNumber, false);
    if (!entry)
        return false;
    const GROUP_INFO* group = findGroup(groups, list.groupNumber);
    // This has to come before removeGameEntry, which clears the flags and file name used here. If
    // the group has no external folder or the name isn't a plain file name, the file stays but the
    // entry is still removed.
    if ((entry->gameFlags & kGameFlagExternalRecord) && group && group->externalFolder &&
        isPlainFileName(entry->mailSubject))
        removeFile(joinPath(*group->externalFolder, entry->mailSubject));
    return removeGameEntry(list, groups, gameNumber);
}

// list.gameCount isn't lowered, so the number becomes a hole that addGame can fill. The page can
// be indexed directly because getGameInfo has just loaded it.
bool removeGameEntry(GAME_LIST& list, GROUP_TABLE& groups, int gameNumber)
{
    if (!getGameInfo(list, gameNumber, false))
        return false;
    GAME_LIST_PAGE& page = list.pages[gameNumber / kGameSlotsPerFile];
    std::optional<GAME_ID_INFO>& slot = page.slots[gameNumber % kGameSlotsPerFile];
    if (gameNumber == 0) {
        slot = GAME_ID_INFO{};
    } else {
        slot.reset();
        --page.gameCount;
        if (list.currentGame == gameNumber)
            list.currentGame = -1;
    }
    removeFile(gameDataFilePath(list.folder, gameNumber));
    int written = 0;
    // The whole page is written, so changes pending for its other games are saved too. After a
    // failure the count of 1 leaves the page to the next save.
    page.changeCount = writeGameSlots(list.folder, gameNumber / kGameSlotsPerFile, page.slots, written) ? 0 : 1;
    noteListChange(list, groups);
    return true;
}

bool deleteGame(GAME_LIST& list, GROUP_TABLE& groups, int gameNumber)
{
    const GAME_ID_INFO* entry = getGameInfo(list, gameNumber, false);
    if (!entry)
        return false;
    if (!askYesNo(loadTextCopy(kTextDeleteGameQuestion), loadTextCopy(kTextDeleteGameTitle), entry->gameName))
        return false;
    return removeGame(list, groups, gameNumber);
}

bool groupHasStoredGames(int group)
{
    const std::u16string folder = groupFolderPath(group);
    for (int file = 0; file < kGameListFiles; ++file) {
        GAME_SLOTS slots;
        const LIST_FILE_RESULT result = readGameSlots(folder, file, slots);
        if (result.status == ListFileStatus::Missing)
            continue;
        if (result.status != ListFileStatus::Read)
            return true;  // unreadable: keep the group rather than lose games
        // Game 0 counts only when it has a name, since openGameList creates it empty for every
        // group.
        for (int slot = 0; slot < kGameSlotsPerFile; ++slot)
            if (slots[slot] && (file > 0 || slot > 0 || !slots[slot]->gameName.empty()))
                return true;
    }
    return false;
}

bool forEachStoredGame(int group, const std::function<bool(const GAME_ID_INFO&)>& visit)
{
    const std::u16string folder = groupFolderPath(group);
    bool complete = true;
    for (int file = 0; file < kGameListFiles; ++file) {
        GAME_SLOTS slots;
        const LIST_FILE_RESULT result = readGameSlots(folder, file, slots);
        if (result.status == ListFileStatus::Missing)
            continue;
        // Games read before the damaged spot are still visited. When visit stops the scan, the
        // result covers only the files read so far.
        if (result.status != ListFileStatus::Read)
            complete = false;
        for (const auto& slot : slots)
            if (slot && !visit(*slot))
                return complete;
    }
    return complete;
}

// Data files of games above 0 are left in the folder.
void removeGameListFiles(int group)
{
    const std::u16string folder = groupFolderPath(group);
    for (int file = 0; file < kGameListFiles; ++file)
        removeFile(gameListFilePath(folder, file));
    removeFile(gameDataFilePath(folder, 0));
}

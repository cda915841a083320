/*
 * Decides which group an imported record goes to. A choice is a group number, the group the import
 * began in, or automatic; automatic turns the header into a working mode, the mode into a group
 * flag and the flag into a group. External mirrors are left out of the list and of the automatic
 * search, but a current or explicit choice passes through unfiltered, so the resolved number still
 * has to go to isExternalImportGroup.
 */
#include "formats/import_filing.h"

#include "board/working_mode.h"
#include "formats/sgf_game_fields.h"
#include "platform/format.h"
#include "platform/texts.h"

namespace {

constexpr int kTextChoiceAuto = 18508;
constexpr int kTextChoiceCurrent = 18509;
constexpr int kTextChoiceGroup = 18510;

// The order of the settings' last-group table.
constexpr int kModeOrder[] = {kModeMailGo, kModeMailGoFinished, kModePlay, kModePlayFinished,
                              kModeProblems, kModeViewing, kModeSearch, kModeGoBook};

// Search and the go book have no flag of their own and give 0, which groupForMode answers with
// group 0.
int flagOfMode(int mode)
{
    switch (mode) {
    case kModeMailGo: return kGroupMailGo;
    case kModeMailGoFinished: return kGroupFinishedMailGo;
    case kModePlay: return kGroupPlay;
    case kModePlayFinished: return kGroupFinishedPlay;
    case kModeProblems: return kGroupProblems;
    case kModeViewing: return kGroupViewing;
    default: return 0;
    }
}

// Null for a number out of range or an empty slot, so stored numbers can be passed unchecked. The
// pointer leads into the table and lasts only as long as the slot's content.
const GROUP_INFO* groupAt(const GROUP_TABLE& groups, int number)
{
    if (number < 0 || number >= kGroupSlots || !groups.slots[static_cast<size_t>(number)]) return nullptr;
    return &*groups.slots[static_cast<size_t>(number)];
}

}  // namespace

std::vector<IMPORT_GROUP_CHOICE> importGroupChoices(const GROUP_TABLE& groups)
{
    std::vector<IMPORT_GROUP_CHOICE> choices{{kImportGroupAuto, loadTextCopy(kTextChoiceAuto)},
                                             {kImportGroupCurrent, loadTextCopy(kTextChoiceCurrent)}};
    // The value is the slot, the text shows it plus one: slot 4 is listed as 5. Skipped slots make
    // row and group number differ.
    for (int n = 0; n < kGroupSlots; ++n) {
        const GROUP_INFO* g = groupAt(groups, n);
        if (!g || (g->flags & kGroupExternal)) continue;
        choices.push_back({n, formatText(loadTextCopy(kTextChoiceGroup), n + 1, g->name)});
    }
    return choices;
}

int groupForMode(const GROUP_TABLE& groups, const SETTINGS_INFO& settings, int mode)
{
    const int flag = flagOfMode(mode);
    if (flag == 0) return 0;
    // The position in kModeOrder is the index into lastGroupPerMode; kModePlay stands third and
    // reads entry 2.
    for (size_t i = 0; i < std::size(kModeOrder); ++i) {
        if (kModeOrder[i] != mode) continue;
        const GROUP_INFO* last = groupAt(groups, settings.lastGroupPerMode[i]);
        // The remembered group is tested again, since it may be gone or no longer carry the flag.
        if (last && (last->flags & flag) && !(last->flags & kGroupExternal)) return settings.lastGroupPerMode[i];
    }
    // An external folder's mirror carries the viewing flag but takes no imports.
    for (int n = 0; n < kGroupSlots; ++n)
        if (const GROUP_INFO* g = groupAt(groups, n); g && (g->flags & flag) && !(g->flags & kGroupExternal)) return n;
    return 0;
}

// The mail and play types win over the tag byte. For other types any bit in its upper half means a
// problem: 0x10 files under problems, 0x0F under viewing unless the type is 3.
int filingModeOf(const GAME_ID_INFO& header)
{
    if (header.gameType == kGameTypeMailGo) return kModeMailGo;
    if (header.gameType == kGameTypePlay) return kModePlay;
    if (header.gameType == 3 || (tagByteOf(header) & 0xF0)) return kModeProblems;
    return kModeViewing;
}

int resolveImportGroup(int choice, int startGroup, const GAME_ID_INFO& header, const GROUP_TABLE& groups,
                       const SETTINGS_INFO& settings)
{
    if (choice == kImportGroupCurrent) return startGroup;
    if (choice == kImportGroupAuto) return groupForMode(groups, settings, filingModeOf(header));
    return choice;
}

// An empty slot gives false, so false does not prove that the group exists.
bool isExternalImportGroup(const GROUP_TABLE& groups, int group)
{
    if (group == kExternalViewGroup) return true;
    const GROUP_INFO* g = groupAt(groups, group);
    return g && (g->flags & kGroupExternal);
}

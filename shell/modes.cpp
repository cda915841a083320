/*
 * Maps working modes to labels, groups, their finished counterparts and the packed start place,
 * using tables and switches without any state of its own. The link between modes and groups is the
 * flag word of a group: groupFlagsOfMode turns a mode into flag bits, and the choosing and
 * remembering functions test groups against them. The last group of a mode is kept in a settings
 * slot whose index comes from rememberedGroupSlot. Functions that find nothing return 0 for a mode
 * and -1 for a slot or group.
 */
#include "shell/modes.h"

#include "resources/resource.h"

#include <array>

namespace {

// The position in this array is the index into lastGroupPerMode, so reordering it would hand one
// mode's remembered group to another.
constexpr std::array kRememberedModes = {kModeMailGo,  kModeMailGoFinished, kModePlay,   kModePlayFinished,
                                         kModeProblems, kModeViewing,       kModeSearch, kModeGoBook};

bool groupExists(const GROUP_TABLE& groups, int number)
{
    // The range is tested first, because a remembered number may lie outside the table or be
    // negative.
    return number >= 0 && number < kGroupSlots && groups.slots[static_cast<size_t>(number)].has_value();
}

}  // namespace

bool isFinishedMode(int mode)
{
    return mode == kModeMailGoFinished || mode == kModePlayFinished;
}

int baseMode(int mode)
{
    if (mode == kModeMailGoFinished) return kModeMailGo;
    if (mode == kModePlayFinished) return kModePlay;
    return mode;
}

int modeLabelId(int mode)
{
    switch (mode) {
    case kModeMailGo: return IDS_MODE_MAIL_LABEL;
    case kModeMailGoFinished: return IDS_MODE_MAIL_FINISHED_LABEL;
    case kModePlay: return IDS_MODE_PLAY_LABEL;
    case kModePlayFinished: return IDS_MODE_PLAY_FINISHED_LABEL;
    case kModeViewing: return IDS_MODE_VIEW_LABEL;
    default: return 0;
    }
}

// Complements modeLabelId: no mode gets a label from both.
std::u16string modeLabelText(int mode)
{
    switch (mode) {
    case kModeProblems: return u"問題集モード";
    case kModeGoBook: case kModeGoBookEntered: return u"碁ブックモード";
    case kModeSearch: return u"検索モード";
    default: return {};
    }
}

int modeOfSwitchCommand(int command)
{
    switch (command) {
    case IDM_MODE_MAIL: return kModeMailGo;
    case IDM_MODE_PLAY: return kModePlay;
    case IDM_MODE_VIEW: return kModeViewing;
    default: return 0;
    }
}

int rememberedGroupSlot(int mode)
{
    for (size_t i = 0; i < kRememberedModes.size(); ++i)
        if (kRememberedModes[i] == mode) return static_cast<int>(i);
    return -1;
}

// Zero stands for groups without flags; chooseGroupForMode then looks for flags == 0.
int groupFlagsOfMode(int mode)
{
    // The mode values are the group flag bits of their kind.
    return mode == kModeGoBook || mode == kModeSearch || mode == kModeGoBookEntered ? 0 : mode;
}

int chooseGroupForMode(const GROUP_TABLE& groups, const SETTINGS_INFO& settings, int mode)
{
    const int bits = groupFlagsOfMode(mode);
    const int slot = rememberedGroupSlot(mode);
    if (slot >= 0) {
        const int remembered = settings.lastGroupPerMode[slot];
        // With bits at 0 the mask test below would accept every group, so such modes never use the
        // remembered one. A group whose flags have changed since is refused as well.
        if (groupExists(groups, remembered) && bits != 0 &&
            (groups.slots[static_cast<size_t>(remembered)]->flags & bits) == bits)
            return remembered;
    }
    for (int n = 0; n < kGroupSlots; ++n) {
        const auto& g = groups.slots[static_cast<size_t>(n)];
        if (!g) continue;
        // Looser than the test above: one shared bit is enough here, while the remembered group
        // needs all bits.
        if (bits == 0 ? g->flags == 0 : (g->flags & bits) != 0) return n;
    }
    // The last resort may be a group of another kind; -1 is left for an empty table.
    for (int n = 0; n < kGroupSlots; ++n)
        if (groups.slots[static_cast<size_t>(n)]) return n;
    return -1;
}

// Applies the same test as chooseGroupForMode, so a group remembered here is accepted there while
// it exists and keeps its flags.
void rememberGroupForMode(SETTINGS_INFO& settings, const GROUP_TABLE& groups, int mode, int group)
{
    const int slot = rememberedGroupSlot(mode);
    const int bits = groupFlagsOfMode(mode);
    if (slot < 0 || bits == 0 || !groupExists(groups, group)) return;
    if ((groups.slots[static_cast<size_t>(group)]->flags & bits) == bits) settings.lastGroupPerMode[slot] = group;
}

int finishedCounterpart(const GROUP_TABLE& groups, int mode)
{
    const int finished = mode == kModeMailGo ? kModeMailGoFinished : mode == kModePlay ? kModePlayFinished : 0;
    if (finished == 0) return 0;
    for (const auto& g : groups.slots)
        if (g && (g->flags & finished) != 0) return finished;
    return 0;
}

// Says only where the toggle leads; whether a finished group exists is answered by
// finishedCounterpart.
int toggledFinishedMode(int mode)
{
    switch (mode) {
    case kModeMailGo: return kModeMailGoFinished;
    case kModeMailGoFinished: return kModeMailGo;
    case kModePlay: return kModePlayFinished;
    case kModePlayFinished: return kModePlay;
    default: return 0;
    }
}

int32_t packLastPlace(int mode, int group)
{
    // Mode 16 with group 3 packs to 0x00100003, and mode 32 gives the same because it is reduced
    // to its base. The mask keeps a negative group out of the mode half; -1 reads back as 65535.
    return static_cast<int32_t>((static_cast<uint32_t>(baseMode(mode)) << 16) | (static_cast<uint32_t>(group) & 0xFFFF));
}

int lastPlaceMode(int32_t place)
{
    return static_cast<int>((static_cast<uint32_t>(place) >> 16) & 0xFFFF);
}

int lastPlaceGroup(int32_t place)
{
    return static_cast<int>(static_cast<uint32_t>(place) & 0xFFFF);
}

bool modeHasButtonSet(int mode)
{
    return mode == kModeMailGo || mode == kModeMailGoFinished || mode == kModePlay || mode == kModePlayFinished ||
           mode == kModeViewing;
}

int startupMode(const SETTINGS_INFO& settings)
{
    const int stored = lastPlaceMode(settings.lastPlace);
    // A stored place of 0 has mode 0, which has no button set, and so opens play.
    return modeHasButtonSet(stored) ? stored : kModePlay;
}

/*
 * Holds the state and rules of a game settings dialog apart from its controls. newGameSettings or
 * editedGameSettings fills a working copy of the entry, the choose functions change that copy, and
 * gameSettingsView derives what the controls show from it. confirmGameSettings checks the copy,
 * and applyEditedSettings then carries it into the stored entry and reports what changed. During
 * editing, a free-placement handicap is kept as freeHandicap with work.handicap at 0, and it turns
 * back into the stored value 1 only at the end. An external or protected entry is locked, which
 * leaves only its protection flag to be applied.
 */
#include "store/game_settings_dialog.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/texts.h"
#include "store/result_text.h"

#include <algorithm>

namespace {

enum SettingsTextId {
    kTextNameMissing = 12200,
    kTextPlayersWrong = 12201,
    kTextAddedPlayerTitle = 11804,
    kTextAddedPlayer = 11805,
    kTextPlaceLabel = 18552,
    kTextSubjectLabel = 18553,
    kTextFreeHandicap = 18554,
    kTextExternalLocked = 18555,
    kTextProtectedLocked = 18556,
    kTextBlackKindWrong = 18558,
    kTextWhiteNotOpponent = 18559,
    kTextWhiteNotSelf = 18560,
};

constexpr size_t kMaxGameNameLength = 200;
// These are values of boardMode, not of GameType: play is 16 here but 2 there.
constexpr int kModeMailGo = 1;
constexpr int kModePlay = 16;
constexpr int kModeViewing = 256;
// The second byte of the cloud flags; the low byte keeps the SGF format version.
constexpr int32_t kCloudOn = 0x0100;
constexpr int32_t kCloudChosen = 0x0200;
// Covers 0x0400 as well as the two bits above, so clearing with it resets all three and leaves the
// low byte alone.
constexpr int32_t kCloudAll = 0x0700;

std::vector<PLAYER_CHOICE> playerChoices(MEMBER_TABLE& members)
{
    std::vector<PLAYER_CHOICE> list;
    for (const MEMBER_FILE& file : members.files)
        for (const auto& slot : file.slots)
            if (slot) list.push_back({slot->memberNumber, slot->name});
    return list;
}

int playerRow(const GAME_SETTINGS_DIALOG& d, int member)
{
    if (member == 0) return -1;
    for (size_t i = 0; i < d.players.size(); ++i)
        if (d.players[i].member == member) return static_cast<int>(i);
    return -1;
}

// The member of that name; a new one (with the notice) when there is none.
int memberForName(MEMBER_TABLE& members, const std::u16string& name)
{
    if (name.empty()) return 0;
    if (const MEMBER_INFO* m = findMemberByName(members, name)) return m->memberNumber;
    MEMBER_INFO member;
    member.name = name;
    member.memberKind = kMemberGeneral;
    // The member is added as soon as the dialog is prepared, not when it is confirmed.
    const int number = addMember(members, member);
    if (number < 0) return 0;
    showNotice(loadTextCopy(kTextAddedPlayer), loadTextCopy(kTextAddedPlayerTitle), name);
    return number;
}

// Unlike trimGameName, this may leave nothing, which confirmGameSettings needs to recognise a name
// made of blanks.
void trimBlanks(std::u16string& s)
{
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\u3000')) s.pop_back();
}

bool isMailGame(const GAME_ID_INFO& g) { return g.gameType == kGameTypeMailGo; }

void setEnglish(GAME_ID_INFO& g, bool on)
{
    g.gameFlags = static_cast<int16_t>(on ? g.gameFlags | kGameFlagEnglishMail : g.gameFlags & ~kGameFlagEnglishMail);
}

// A mail game needs one member of kind self and one opponent, on either side. An empty result
// means the pair is fine. Both members must be found before their kinds are read; self against a
// general member, for example, ends with kTextWhiteNotOpponent.
std::u16string checkMailPlayers(const GAME_ID_INFO& g, MEMBER_TABLE& members)
{
    const MEMBER_INFO* black = findMember(members, g.blackMember);
    const MEMBER_INFO* white = findMember(members, g.whiteMember);
    if (!black || !white || black->name.empty() || white->name.empty() || g.blackMember == g.whiteMember)
        return loadTextCopy(kTextPlayersWrong);
    if (black->memberKind != kMemberSelf && black->memberKind != kMemberOpponent) return loadTextCopy(kTextBlackKindWrong);
    if (black->memberKind == kMemberSelf && white->memberKind != kMemberOpponent)
        return loadTextCopy(kTextWhiteNotOpponent);
    if (black->memberKind == kMemberOpponent && white->memberKind != kMemberSelf) return loadTextCopy(kTextWhiteNotSelf);
    return {};
}

std::u16string lockedAlert(const GAME_SETTINGS_DIALOG& d)
{
    // Tested first, so an entry that is both external and protected gets the external text, the
    // lock that can't be lifted here.
    if (isExternalEntry(d.work)) return loadTextCopy(kTextExternalLocked);
    if (d.work.protectedFlag > 0 && !d.protectionCleared) return loadTextCopy(kTextProtectedLocked);
    return {};
}

}  // namespace

void takeEditedMember(GAME_SETTINGS_DIALOG& d, MEMBER_TABLE& members, bool black, int member)
{
    // The list is rebuilt before the choice, otherwise playerRow would find no row for a member
    // just created. A member of 0 or below keeps the present choice.
    d.players = playerChoices(members);
    if (member > 0) choosePlayer(d, black, member);
}

bool isExternalEntry(const GAME_ID_INFO& game) { return (game.gameFlags & kGameFlagExternalRecord) != 0; }

// Looks at the protection of the stored entry, not of the working copy, so switching protection on
// in the dialog doesn't lock the fields at once. Clearing it opens a protected entry, but not an
// external one.
bool settingsLocked(const GAME_SETTINGS_DIALOG& d)
{
    return !d.newGame && (isExternalEntry(d.work) || (d.stored && d.stored->protectedFlag > 0 && !d.protectionCleared));
}

GAME_SETTINGS_DIALOG newGameSettings(const NEW_GAME_REQUEST& request, int nextNumber, MEMBER_TABLE& members,
                                     int boardMode, bool wholePointKomi)
{
    GAME_SETTINGS_DIALOG d;
    d.newGame = true;
    d.boardMode = boardMode;
    d.wholePointKomi = wholePointKomi;
    GAME_ID_INFO& g = d.work;
    g.gameNumber = nextNumber;
    g.gameName = request.name;
    g.gameOptions = request.smallBoard ? 1 : 0;
    g.blackMember = memberForName(members, request.black);
    g.whiteMember = memberForName(members, request.white);
    // A request of 1 means free placement and becomes freeHandicap with a stone count of 0; a
    // request of 3 stays 3. Both make it a handicap game.
    d.freeHandicap = request.handicap == 1;
    g.handicap = static_cast<int16_t>(request.handicap == 1 ? 0 : request.handicap);
    g.komi = request.komi;
    d.handicapGame = request.handicap >= 1;
    const DATE_TIME today = platform().localNow();
    // A year below 1800 keeps only its last two digits, placed in the 2000s: 124 becomes 2024.
    g.startDate = {static_cast<int16_t>(today.year < 1800 ? today.year % 100 + 2000 : today.year),
                   static_cast<int16_t>(today.month), static_cast<uint8_t>(today.day), 0};
    if (boardMode == kModeMailGo) g.gameType = kGameTypeMailGo;
    else if (boardMode == kModeViewing) g.gameType = kGameTypeViewing;
    else g.gameType = kGameTypePlay;
    // Filled last because memberForName may have added members above.
    d.players = playerChoices(members);
    return d;
}

GAME_SETTINGS_DIALOG editedGameSettings(const GAME_ID_INFO& stored, MEMBER_TABLE& members, int boardMode,
                                        bool wholePointKomi, int recordEntries)
{
    GAME_SETTINGS_DIALOG d;
    d.newGame = false;
    // The untouched copy stays beside the working one: settingsLocked and cloudEntryOfDialogOnly
    // compare against it.
    d.stored = stored;
    d.work = stored;
    d.boardMode = boardMode;
    d.wholePointKomi = wholePointKomi;
    d.recordEntries = recordEntries;
    d.freeHandicap = stored.handicap == 1;
    if (d.freeHandicap) d.work.handicap = 0;
    d.handicapGame = stored.handicap >= 1;
    d.players = playerChoices(members);
    if (stored.result != kResultNone)
        d.statusText = formatResultText(stored);
    d.alert = lockedAlert(d);
    return d;
}

// Changes nothing in the dialog state, so it can be called again after any command to refresh the
// controls.
GAME_SETTINGS_VIEW gameSettingsView(const GAME_SETTINGS_DIALOG& d)
{
    GAME_SETTINGS_VIEW v;
    const GAME_ID_INFO& g = d.work;
    const bool mail = isMailGame(g);
    v.placeLabel = loadTextCopy(mail ? kTextSubjectLabel : kTextPlaceLabel);
    if (mail) v.kindButton = (g.gameFlags & kGameFlagEnglishMail) ? IDC_GS_ENGLISH_MAIL : IDC_GS_MAIL;
    else v.kindButton = g.gameType == kGameTypeViewing ? IDC_GS_WATCH : IDC_GS_PLAY;
    v.subjectEnabled = mail;
    v.handicapListEnabled = d.handicapGame;
    v.komiListEnabled = true;
    // Free placement is turned back into 1 for the lookup. A handicap without a row in the list is
    // shown as text instead.
    const int handicapValue = d.freeHandicap ? 1 : g.handicap;
    v.handicapRow = choiceRow(handicapChoices(), handicapValue);
    if (v.handicapRow < 0) v.handicapText = formatText(loadTextCopy(kTextFreeHandicap), handicapValue);
    v.komiRow = choiceRow(komiChoices(d.wholePointKomi), komiTenths(g.komi));
    v.blackLevelRow = choiceRow(levelChoices(), g.blackLevel);
    v.whiteLevelRow = choiceRow(levelChoices(), g.whiteLevel);
    v.blackRow = playerRow(d, g.blackMember);
    v.whiteRow = playerRow(d, g.whiteMember);
    v.protectEnabled = !d.newGame;
    v.cloudChecked = (g.cloudFlags & kCloudChosen) != 0;
    // Cloud use needs an existing, unlocked mail game other than game 0, with the board in mail
    // mode. The button also needs kCloudOn, while the check mark follows kCloudChosen.
    const bool cloudPossible = !d.newGame && isMailGame(g) && d.boardMode == kModeMailGo && g.gameNumber != 0 &&
                               !settingsLocked(d);
    v.cloudCheckEnabled = cloudPossible;
    v.cloudButtonEnabled = cloudPossible && (g.cloudFlags & kCloudOn) != 0;
    return v;
}

void chooseSmallBoard(GAME_SETTINGS_DIALOG& d, bool on)
{
    // Only the low byte is replaced, so the warning bits higher up survive: 0x030001 switched off
    // becomes 0x030000.
    d.work.gameOptions = static_cast<int32_t>((static_cast<uint32_t>(d.work.gameOptions) & ~0xFFu) | (on ? 1u : 0u));
}

void choosePlayer(GAME_SETTINGS_DIALOG& d, bool black, int member)
{
    (black ? d.work.blackMember : d.work.whiteMember) = member;
}

void chooseLevel(GAME_SETTINGS_DIALOG& d, bool black, int level)
{
    (black ? d.work.blackLevel : d.work.whiteLevel) = static_cast<int16_t>(level);
}

// A handicap game starts with komi 0; a later chooseKomi can still change it.
void chooseHandicapGame(GAME_SETTINGS_DIALOG& d, int handicapValue)
{
    d.handicapGame = true;
    d.work.komi = 0;
    d.freeHandicap = handicapValue == 1;
    d.work.handicap = static_cast<int16_t>(handicapValue == 1 ? 0 : handicapValue);
}

void chooseEvenGame(GAME_SETTINGS_DIALOG& d, int komiValue)
{
    d.handicapGame = false;
    d.freeHandicap = false;
    d.work.handicap = 0;
    // Choice values are tenths of a point: 65 becomes 6.5.
    d.work.komi = static_cast<float>(komiValue) / 10.0f;
}

bool handicapChangeNeedsQuestion(const GAME_SETTINGS_DIALOG& d, int value)
{
    // With at most one record entry, or for a new game, the handicap can change without asking. A
    // locked game needs no question either, since chooseHandicap ignores the choice.
    if (d.newGame || settingsLocked(d) || d.recordEntries <= 1) return false;
    const int current = d.freeHandicap ? 1 : d.work.handicap;
    return value != current;
}

void chooseHandicap(GAME_SETTINGS_DIALOG& d, int value)
{
    // The other choose functions don't test the lock. What they change in a locked game is dropped
    // by applyEditedSettings, except for the protection flag.
    if (settingsLocked(d)) return;
    d.freeHandicap = value == 1;
    d.work.handicap = static_cast<int16_t>(value == 1 ? 0 : value);
}

// Gives the row of the handicap still in force, for putting the list back after a refused change.
// A value that has no row gives row 1.
int previousHandicapRow(const GAME_SETTINGS_DIALOG& d)
{
    const int row = choiceRow(handicapChoices(), d.freeHandicap ? 1 : d.work.handicap);
    return row >= 0 ? row : 1;
}

void chooseKomi(GAME_SETTINGS_DIALOG& d, int value) { d.work.komi = static_cast<float>(value) / 10.0f; }

// The English flag goes with mail games only, so the other kinds clear it. An unknown button
// changes nothing.
void chooseKind(GAME_SETTINGS_DIALOG& d, int button)
{
    GAME_ID_INFO& g = d.work;
    switch (button) {
    case IDC_GS_MAIL: g.gameType = kGameTypeMailGo; setEnglish(g, false); break;
    case IDC_GS_ENGLISH_MAIL: g.gameType = kGameTypeMailGo; setEnglish(g, true); break;
    case IDC_GS_PLAY: g.gameType = kGameTypePlay; setEnglish(g, false); break;
    case IDC_GS_WATCH: g.gameType = kGameTypeViewing; setEnglish(g, false); break;
    default: break;
    }
}

// Switching on sets kCloudOn first and kCloudChosen only if kCloudOn was already there. True means
// the game has no cloud file yet: flags 0 become 0x0100, and cloudEntryChosen makes them 0x0300
// once an id is set. Switching off keeps kCloudOn when a file id exists, so cloud use can be
// chosen again directly.
bool chooseCloudUse(GAME_SETTINGS_DIALOG& d, bool on)
{
    GAME_ID_INFO& g = d.work;
    if (on) {
        g.cloudFlags |= (g.cloudFlags & kCloudOn) ? kCloudChosen : kCloudOn;
        return g.cloudFileId == 0;
    }
    g.cloudFlags &= g.cloudFileId == 0 ? ~kCloudAll : ~kCloudChosen;
    return false;
}

void cloudEntryChosen(GAME_SETTINGS_DIALOG& d)
{
    GAME_ID_INFO& g = d.work;
    // Without a file id the cloud bits are cleared, which also undoes the kCloudOn set by
    // chooseCloudUse.
    if (g.cloudFileId != 0) g.cloudFlags |= kCloudOn | kCloudChosen;
    else g.cloudFlags &= ~kCloudAll;
}

// Returns the cloud file id only if it was set during this dialog: stored 5 and now 9 gives 9, an
// unchanged 5 gives 0. For a new game any id counts as new.
int32_t cloudEntryOfDialogOnly(const GAME_SETTINGS_DIALOG& d)
{
    const int32_t before = d.stored ? d.stored->cloudFileId : 0;
    return d.work.cloudFileId != before ? d.work.cloudFileId : 0;
}

void chooseProtected(GAME_SETTINGS_DIALOG& d, bool on)
{
    d.work.protectedFlag = on ? 1 : 0;
    if (!on && !isExternalEntry(d.work)) {
        // Stays set when protection is switched on again, so the fields remain open until the
        // dialog ends.
        d.protectionCleared = true;
        d.alert.clear();
    }
}

void afterSettingsCommand(GAME_SETTINGS_DIALOG& d)
{
    if (!settingsLocked(d)) d.alert.clear();
}

bool confirmGameSettings(GAME_SETTINGS_DIALOG& d, MEMBER_TABLE& members, std::u16string name,
                         const std::u16string& subject)
{
    // Cut before trimming, so that a blank left at the new end is removed too. The limit counts
    // UTF-16 units.
    if (name.size() > kMaxGameNameLength) name.resize(kMaxGameNameLength);
    trimBlanks(name);
    if (name.empty()) {
        d.alert = loadTextCopy(kTextNameMissing);
        return false;
    }
    // Locked entries keep everything else, so only their protection is looked at.
    if (settingsLocked(d)) return true;
    if (isMailGame(d.work)) {
        if (std::u16string problem = checkMailPlayers(d.work, members); !problem.empty()) {
            d.alert = std::move(problem);
            return false;
        }
    }
    // This also catches two unset players, as 0 equals 0. An edited game that isn't a mail game
    // may keep equal players.
    if (d.newGame && d.work.blackMember == d.work.whiteMember) {
        d.alert = loadTextCopy(kTextPlayersWrong);
        return false;
    }
    d.work.gameName = name;
    if (isMailGame(d.work)) d.work.mailSubject = subject;
    d.alert.clear();
    return true;
}

// The comparisons must come before the assignments, which overwrite the old values. Fields not
// assigned here, such as the result, end date and move numbers, keep what the entry holds.
GAME_SETTINGS_CHANGES applyEditedSettings(const GAME_SETTINGS_DIALOG& d, GAME_ID_INFO& entry)
{
    GAME_SETTINGS_CHANGES c;
    const GAME_ID_INFO& w = d.work;
    if (settingsLocked(d)) {
        c.any = entry.protectedFlag != w.protectedFlag;
        entry.protectedFlag = w.protectedFlag;
        return c;
    }
    const int16_t handicap = static_cast<int16_t>(d.freeHandicap ? 1 : w.handicap);
    c.renamed = entry.gameName != w.gameName;
    c.handicap = entry.handicap != handicap;
    c.boardSize = (entry.gameOptions & 0xFF) != (w.gameOptions & 0xFF);
    // Read from the entry's old flags, before they are replaced below. A kept subject is neither
    // compared nor overwritten; for an external record it is the SGF file name.
    const bool subjectKept = (entry.gameFlags & (0x10 | kGameFlagExternalRecord)) != 0;
    c.any = c.renamed || c.handicap || c.boardSize || entry.blackMember != w.blackMember ||
            entry.whiteMember != w.whiteMember || entry.blackLevel != w.blackLevel ||
            entry.whiteLevel != w.whiteLevel || entry.komi != w.komi || entry.gameType != w.gameType ||
            entry.gameFlags != w.gameFlags || (!subjectKept && entry.mailSubject != w.mailSubject) ||
            entry.protectedFlag != w.protectedFlag || entry.cloudFlags != w.cloudFlags ||
            entry.cloudFileId != w.cloudFileId || entry.startDate.year != w.startDate.year ||
            entry.startDate.month != w.startDate.month || entry.startDate.day != w.startDate.day;
    const std::u16string subject = subjectKept ? entry.mailSubject : w.mailSubject;
    // Takes only the board size byte from the dialog. An entry of 0x030000 and a working value of
    // 1 give 0x030001.
    const int32_t options = static_cast<int32_t>((static_cast<uint32_t>(entry.gameOptions) & ~0xFFu) |
                                                 (static_cast<uint32_t>(w.gameOptions) & 0xFFu));
    // Remembered so that cloudOn reports only a switch from off to on, not cloud use that was
    // already active.
    const int32_t cloudWas = entry.cloudFlags;
    entry.gameName = w.gameName;
    entry.blackMember = w.blackMember;
    entry.whiteMember = w.whiteMember;
    entry.blackLevel = w.blackLevel;
    entry.whiteLevel = w.whiteLevel;
    entry.handicap = handicap;
    entry.komi = w.komi;
    entry.gameType = w.gameType;
    entry.gameFlags = w.gameFlags;
    entry.mailSubject = subject;
    entry.protectedFlag = w.protectedFlag;
    entry.cloudFlags = w.cloudFlags;
    entry.cloudFileId = w.cloudFileId;
    entry.startDate = w.startDate;
    entry.gameOptions = options;
    c.cloudOn = (entry.cloudFlags & kCloudOn) && !(cloudWas & kCloudOn);
    return c;
}

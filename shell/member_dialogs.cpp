/*
 * Holds the logic behind the member list, the settings dialog and the name choice, without any
 * window code. Rows are built from the member table and sorted as plain values. An edit works on a
 * copy of the member in MEMBER_DIALOG, and storeMemberDialog alone carries it into the table and
 * saves. An alias refers to its main member by number and also keeps a copy of that member's name
 * in its address, so renaming, unlinking and deleting have to keep both in step. Numbers are
 * reused after a deletion, which is why memberDeleteRefusal should be asked before
 * removeMemberAndLinks.
 */
#include "shell/member_dialogs.h"

#include "board/working_mode.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "store/game_list.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kTextKindGeneral = 12406;
constexpr int kTextMemberInUse = 12410;      // "対局「%s」（グループ「%s」）…削除できません。"
constexpr int kTextMemberListUnread = 12411;
constexpr int kTextNoAddress = 12412;        // "<NULL>"
constexpr int kTextReferenceTitle = 12413;   // "既存メンバー名の参照"

// Counts UTF-16 units, not characters.
std::u16string cut(std::u16string text)
{
    if (text.size() > kMemberTextUnits)
        text.resize(kMemberTextUnits);
    return text;
}

// Members by number, 1 up to the highest.
template <class F>
void forEachMemberByNumber(MEMBER_TABLE& members, F visit)
{
    // Pointers into the slots are collected and then sorted, so visit gets the stored members
    // themselves and must not add or remove any while the walk runs.
    std::vector<MEMBER_INFO*> all;
    for (MEMBER_FILE& file : members.files)
        for (auto& slot : file.slots)
            if (slot && slot->memberNumber > 0)
                all.push_back(&*slot);
    std::sort(all.begin(), all.end(),
              [](const MEMBER_INFO* a, const MEMBER_INFO* b) { return a->memberNumber < b->memberNumber; });
    for (MEMBER_INFO* m : all)
        visit(*m);
}

// Fills gaps: with 1, 2 and 4 in use the answer is 3, so a deleted member's number comes back into
// use.
int nextFreeMemberNumber(const MEMBER_TABLE& members)
{
    std::set<int> used;
    for (const MEMBER_FILE& file : members.files)
        for (const auto& slot : file.slots)
            if (slot)
                used.insert(slot->memberNumber);
    int number = 1;
    while (used.contains(number))
        ++number;
    return number;
}

// Like string compare, only the sign of the result counts.
int compareDates(const PACKED_DATE& a, const PACKED_DATE& b)
{
    if (a.year != b.year) return a.year - b.year;
    if (a.month != b.month) return a.month - b.month;
    return a.day - b.day;
}

// Compares the raw values, not the shown texts: names by code unit, kinds by their code. Column 4
// and any unknown column fall through to the date.
int compareRows(const MEMBER_LIST_ROW& a, const MEMBER_LIST_ROW& b, int column)
{
    switch (column) {
    case 0: return a.name.compare(b.name);
    case 1: return a.member - b.member;
    case 2: return a.kind - b.kind;
    case 3: return a.address.compare(b.address);
    default: return compareDates(a.registered, b.registered);
    }
}

bool namesMember(const GAME_ID_INFO& game, int member)
{
    return game.blackMember == member || game.whiteMember == member;
}

}  // namespace

std::u16string memberKindText(int kind)
{
    switch (kind) {
    // The three kinds are added to the base id, so their values are tied to the order of the texts
    // in the resources; changing one picks another text.
    case kMemberGeneral: case kMemberSelf: case kMemberOpponent: return loadTextCopy(kTextKindGeneral + kind);
    case kMemberExternal: return loadTextCopy(kTextKindGeneral + 3);
    default: return {};
    }
}

// The row keeps raw values beside their texts, so that sorting never has to parse a string.
MEMBER_LIST_ROW memberListRow(MEMBER_TABLE& members, const MEMBER_INFO& m)
{
    MEMBER_LIST_ROW row;
    row.member = m.memberNumber;
    row.kind = m.memberKind;
    row.registered = m.registered;
    row.name = m.name;
    row.number = formatText(u"%5d", m.memberNumber);
    row.kindText = memberKindText(m.memberKind);
    // For an alias the name is looked up from the link, not taken from the copy in mailAddress.
    if (m.aliasOf != 0)
        row.address = memberName(members, m.aliasOf);
    else
        row.address = m.mailAddress.empty() ? loadTextCopy(kTextNoAddress) : m.mailAddress;
    row.date = formatText(u"%4d/%2d/%2d", m.registered.year, m.registered.month, m.registered.day);
    return row;
}

std::vector<MEMBER_LIST_ROW> memberListRows(MEMBER_TABLE& members)
{
    std::vector<MEMBER_LIST_ROW> rows;
    forEachMemberByNumber(members, [&](const MEMBER_INFO& m) {
        if (m.memberKind != kMemberExternal)
            rows.push_back(memberListRow(members, m));
    });
    return rows;
}

std::vector<int> memberListColumnWidths(int clientWidth)
{
    const int unit = clientWidth / 40;
    // The last column takes what the others leave, rounding included: a width of 810 gives a unit
    // of 20 and columns of 260, 60, 80, 300 and 110.
    return {13 * unit, 3 * unit, 4 * unit, 15 * unit, clientWidth - 35 * unit};
}

void clickMemberColumn(MEMBER_SORT& sort, int column)
{
    // The old column is compared before it is overwritten below. A different column starts
    // ascending.
    sort.ascending = sort.column == column ? !sort.ascending : true;
    sort.column = column;
}

void sortMemberRows(std::vector<MEMBER_LIST_ROW>& rows, const MEMBER_SORT& sort)
{
    if (sort.column < 0)
        return;
    // The stable sort keeps the previous order among equal rows, so sorting by name and then by
    // kind leaves the names ordered within a kind.
    std::stable_sort(rows.begin(), rows.end(), [&](const MEMBER_LIST_ROW& a, const MEMBER_LIST_ROW& b) {
        const int c = compareRows(a, b, sort.column);
        // Descending uses c > 0, since a negated c < 0 would be true for equal rows and break the
        // strict ordering the sort requires.
        return sort.ascending ? c < 0 : c > 0;
    });
}

// Checks the pages in memory first, then the stored games of every group, the open one included.
// The first game found supplies the text, so later ones are not reported.
std::u16string memberDeleteRefusal(CBoardShell& shell, int member)
{
    // The open group's pages in memory may hold games not yet written.
    for (const GAME_LIST_PAGE& page : shell.games.pages)
        for (const auto& slot : page.slots)
            if (page.loaded && slot && namesMember(*slot, member)) {
                const GROUP_INFO* group = findGroup(shell.groups, shell.games.groupNumber);
                return formatText(loadTextCopy(kTextMemberInUse), slot->gameName, group ? group->name : u"");
            }
    for (const auto& group : shell.groups.slots) {
        if (!group)
            continue;
        std::optional<std::u16string> found;
        // Returning false from the visitor asks the walk to stop at the first match.
        const bool complete = forEachStoredGame(group->groupNumber, [&](const GAME_ID_INFO& game) {
            if (!namesMember(game, member))
                return true;
            found = game.gameName;
            return false;
        });
        // A match is tested before completeness, so it is reported whatever value a stopped walk
        // returns.
        if (found)
            return formatText(loadTextCopy(kTextMemberInUse), *found, group->name);
        // An unread list might hide a game of this member, so the deletion is refused at once
        // without looking at later groups.
        if (!complete)
            return loadTextCopy(kTextMemberListUnread);
    }
    return {};
}

// Does not look at games itself. When removeMember fails, no link is touched and nothing is saved.
bool removeMemberAndLinks(MEMBER_TABLE& members, int member)
{
    if (!removeMember(members, member))
        return false;
    for (MEMBER_FILE& file : members.files)
        for (auto& slot : file.slots)
            if (slot && slot->aliasOf == member) {
                slot->aliasOf = 0;
                // An alias's address holds the main member's name, which would pass for a mail
                // address once the link is gone.
                slot->mailAddress.clear();
                file.changed = true;
            }
    saveMemberLists(members);
    return true;
}

// The number is only proposed and nothing is reserved in the table; on storing, the number that
// counts is the one addMember returns.
MEMBER_DIALOG newMemberDialog(MEMBER_TABLE& members, int mode, PACKED_DATE today)
{
    MEMBER_DIALOG d;
    d.work.memberNumber = static_cast<int16_t>(nextFreeMemberNumber(members));
    d.work.registered = today;
    d.work.memberKind = mode >= kModeMailGo && mode <= kModePlayFinished ? kMemberOpponent : kMemberGeneral;
    return d;
}

// The member is copied into work, so the table stays as it is until storeMemberDialog. An unknown
// number gives a blank dialog for a new member.
MEMBER_DIALOG editMemberDialog(MEMBER_TABLE& members, int member)
{
    MEMBER_DIALOG d;
    if (const MEMBER_INFO* m = findMember(members, member)) {
        d.newMember = false;
        d.member = member;
        d.work = *m;
    }
    return d;
}

void referToMember(MEMBER_DIALOG& d, MEMBER_TABLE& members, int member)
{
    // Checked first, because editMemberDialog would answer an unknown number with a blank dialog.
    // On success the edits made so far are lost, as the whole of d is replaced.
    if (findMember(members, member))
        d = editMemberDialog(members, member);
}

// Unlike the list's date this pads the year with zeros and ends in a space: "2004/ 3/ 5 ".
std::u16string memberDateText(const PACKED_DATE& date)
{
    return formatText(u"%04d/%2d/%2d ", date.year, date.month, date.day);
}

// An external member has no button and gives 0. The kind then stays as it is, since
// chooseMemberKind changes it only for one of the three buttons.
int kindButtonOf(int kind)
{
    switch (kind) {
    case kMemberSelf: return kMemberSelfButton;
    case kMemberOpponent: return kMemberOpponentButton;
    case kMemberGeneral: return kMemberGeneralButton;
    default: return 0;
    }
}

void chooseMemberKind(MEMBER_DIALOG& d, int button)
{
    switch (button) {
    case kMemberSelfButton: d.work.memberKind = kMemberSelf; break;
    case kMemberOpponentButton: d.work.memberKind = kMemberOpponent; break;
    case kMemberGeneralButton: d.work.memberKind = kMemberGeneral; break;
    default: break;
    }
}

std::u16string memberBoxText(MEMBER_TABLE& members, const MEMBER_DIALOG& d)
{
    return d.work.aliasOf != 0 ? memberName(members, d.work.aliasOf) : d.work.mailAddress;
}

// A bad choice, be it none, the member itself or an unknown number, leaves the dialog unchanged.
// On success only the link is set; the address follows when the dialog is stored.
void makeAlias(MEMBER_DIALOG& d, MEMBER_TABLE& members, int mainMember)
{
    if (mainMember <= 0 || mainMember == d.work.memberNumber || !findMember(members, mainMember))
        return;
    d.work.aliasOf = static_cast<int16_t>(mainMember);
}

void clearAlias(MEMBER_DIALOG& d)
{
    d.work.aliasOf = 0;
    d.work.mailAddress.clear();
}

// The empty name is refused before anything is touched. When editing, -1 means that the member is
// no longer in the table.
std::optional<int> storeMemberDialog(MEMBER_DIALOG& d, MEMBER_TABLE& members, std::u16string name,
                                     std::u16string box)
{
    if (name.empty())
        return std::nullopt;
    MEMBER_INFO work = d.work;
    work.name = cut(std::move(name));
    // An alias keeps its main member's name where other copies look for it.
    work.mailAddress = work.aliasOf != 0 ? memberName(members, work.aliasOf) : cut(std::move(box));
    if (d.newMember) {
        const int number = addMember(members, work);
        if (number >= 0)
            saveMemberLists(members);
        return number;
    }
    // The dialog holds a number, not a pointer, so the member is looked up afresh.
    MEMBER_INFO* stored = findMember(members, d.member);
    if (!stored)
        return -1;
    // Both flags compare old with new, so they have to be set before the assignments below
    // overwrite the stored values.
    const bool renamed = stored->name != work.name;
    const bool changed = renamed || stored->mailAddress != work.mailAddress || stored->memberKind != work.memberKind ||
                         stored->aliasOf != work.aliasOf;
    stored->name = work.name;
    stored->mailAddress = work.mailAddress;
    stored->memberKind = work.memberKind;
    stored->aliasOf = work.aliasOf;
    // Aliases carry a copy of the name: when member 3 is renamed, each slot with aliasOf 3 gets
    // the new name as its address.
    if (renamed)
        for (MEMBER_FILE& file : members.files)
            for (auto& slot : file.slots)
                if (slot && slot->aliasOf == d.member) {
                    slot->mailAddress = work.name;
                    file.changed = true;
                }
    // Storing without a difference marks nothing and writes no file.
    if (changed) {
        markMemberChanged(members, d.member);
        saveMemberLists(members);
    }
    return d.member;
}

// The -1 of a new member's dialog excludes nobody, because the numbers visited start at 1.
std::vector<MEMBER_NAME_CHOICE> memberNameChoices(MEMBER_TABLE& members, int editing)
{
    std::vector<MEMBER_NAME_CHOICE> choices;
    forEachMemberByNumber(members, [&](const MEMBER_INFO& m) {
        if (m.memberNumber != editing && m.aliasOf == 0)
            choices.push_back({m.memberNumber, m.name});
    });
    return choices;
}

std::u16string memberNameDialogTitle(bool reference)
{
    return reference ? loadTextCopy(kTextReferenceTitle) : std::u16string();
}

/*
 * Prepares what the game list shows and offers as plain data; only the delete question talks to
 * the user. gameListGames collects the numbers, sortGameListNumbers orders them and
 * gameListRowTexts turns an entry into cell texts. The sort column and direction come from the
 * settings, change with clickGameListColumn and go back with storeGameListSort. Group lists and
 * button states are worked out from the tables and flags handed in.
 */
#include "shell/game_list_dialog.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/choice_texts.h"
#include "store/result_text.h"
#include "store/store_texts.h"

#include <algorithm>
#include <cmath>

const std::array<GAME_LIST_COLUMN, kGameListColumnCount> kGameListColumns = {{
    {12000, 18, ColumnAlign::Left},
    {12001, 3, ColumnAlign::Left},
    {12002, 3, ColumnAlign::Left},
    {12003, 6, ColumnAlign::Left},
    {12004, 6, ColumnAlign::Left},
    {12005, 5, ColumnAlign::Centre},
    {12006, 5, ColumnAlign::Centre},
    {12007, 8, ColumnAlign::Centre},
    {12008, 6, ColumnAlign::Left},
    {kTextImportedHeading, 8, ColumnAlign::Left},
}};

namespace {

constexpr int kTextProtected = 12100;
constexpr int kTextScratch = 12101;
constexpr int kTextMailGo = 12102;
constexpr int kTextPlaying = 12103;
constexpr int kTextPlay = 12104;
constexpr int kTextRecording = 12105;
constexpr int kTextRecord = 12106;
constexpr int kTextGroupLine = 15527;

bool isExternal(const GAME_ID_INFO& g) { return (g.gameFlags & kGameFlagExternalRecord) != 0; }

// Unused means no player on either side and no start year; a scratch game with just a start date
// counts as used.
bool emptyScratch(const GAME_ID_INFO& g)
{
    return g.blackMember <= 0 && g.whiteMember <= 0 && g.startDate.year == 0;
}

std::u16string dateText(const PACKED_DATE& d) { return formatText(u"%4d/%2d/%2d", d.year, d.month, d.day); }

std::u16string typeText(const GAME_ID_INFO& g)
{
    if (g.gameType == kGameTypeMailGo) return loadTextCopy(kTextMailGo);
    if (g.gameType == kGameTypePlay) return loadTextCopy(kTextPlay);
    if (isExternal(g)) return loadTextCopy(kTextExternalType);
    return loadTextCopy(kTextRecord);
}

// A result wins over the type. Without one, a game that is neither mail, play nor external gets an
// empty text.
std::u16string statusText(const GAME_ID_INFO& g)
{
    if (g.result != kResultNone) return formatResultText(g.result, g.margin);
    if (g.gameType == kGameTypeMailGo) return loadTextCopy(kTextPlaying);
    if (g.gameType == kGameTypePlay || isExternal(g)) return loadTextCopy(kTextRecording);
    return {};
}

int sign(int v) { return (v > 0) - (v < 0); }

int compareText(const std::u16string& a, const std::u16string& b) { return sign(a.compare(b)); }

// Games without handicap come first, ordered by komi rounded to whole points, so 6.5 and 7 count
// as equal. Handicap games follow by stone count: 0 against 3 gives -300, 2 against 3 gives -100.
// The caller uses only the sign.
int termsOrder(const GAME_ID_INFO& a, const GAME_ID_INFO& b)
{
    if (a.handicap < 1 && b.handicap < 1)
        return static_cast<int>(std::lround(a.komi) - std::lround(b.komi));
    if (a.handicap == 0) return -(b.handicap * 100);
    if (b.handicap == 0) return a.handicap * 100;
    return (a.handicap - b.handicap) * 100;
}

// No result gives 0 and a draw 1. Other results are spread by 100000 so that the margin orders
// games with the same result, the larger margin lower: a result value of 2 with margin 3.5 gives
// 200000 - 4 = 199996.
int statusValue(const GAME_ID_INFO& g)
{
    if (g.result == kResultNone) return 0;
    if (g.result == kResultDraw) return 1;
    return g.result * 100000 - static_cast<int>(std::lround(g.margin));
}

const PACKED_DATE& sortDate(const GAME_ID_INFO& g) { return g.endDate.year != 0 ? g.endDate : g.startDate; }

int dateOrder(const PACKED_DATE& a, const PACKED_DATE& b)
{
    if (a.year != b.year) return a.year - b.year;
    if (a.month != b.month) return a.month - b.month;
    if (a.day != b.day) return a.day - b.day;
    return a.reserved - b.reserved;
}

GAME_LIST_GROUP groupLine(const GROUP_INFO& g)
{
    // Group numbers count from 0 but are shown from 1.
    return {g.groupNumber, formatText(loadText(kTextGroupLine), g.groupNumber + 1, g.name)};
}

}  // namespace

std::vector<int> gameListGames(GAME_LIST& games, bool finishedOnly)
{
    std::vector<int> numbers;
    const GAME_ID_INFO* zero = getGameInfo(games, 0, false);
    // An unused scratch entry is left out, so the list then starts at game 1.
    const int first = zero && emptyScratch(*zero) ? 1 : 0;
    const int end = std::min(games.gameCount, kMaxGameNumbers);
    for (int number = first; number < end; ++number) {
        const GAME_ID_INFO* g = getGameInfo(games, number, false);
        // Numbers without an entry are skipped, so a position in the returned list is not a game
        // number.
        if (!g || (finishedOnly && g->result == kResultNone)) continue;
        numbers.push_back(number);
    }
    return numbers;
}

GAME_LIST_ROW_TEXTS gameListRowTexts(const GAME_ID_INFO& g, MEMBER_TABLE& members)
{
    GAME_LIST_ROW_TEXTS row;
    row.gameNumber = g.gameNumber;
    auto& t = row.texts;
    t[kColumnName] = g.gameName;
    t[kColumnNumber] = formatText(u"%5d", g.gameNumber);
    // Protection wins over the scratch mark, as the cell holds one text; other games leave it
    // empty.
    if (g.protectedFlag > 0) t[kColumnProtected] = loadTextCopy(kTextProtected);
    else if (g.gameNumber == 0) t[kColumnProtected] = loadTextCopy(kTextScratch);
    t[kColumnWhite] = memberName(members, g.whiteMember);
    t[kColumnBlack] = memberName(members, g.blackMember);
    t[kColumnTerms] = g.handicap >= 1 ? handicapText(g.handicap) : komiText(g.komi);
    t[kColumnType] = typeText(g);
    t[kColumnStatus] = statusText(g);
    t[kColumnDate] = dateText(g.endDate.year != 0 && g.result == kResultNone ? g.endDate : g.startDate);
    if (g.gameFlags & kGameFlagShowUpdateTime) {
        const PACKED_TIME& u = g.lastUpdate;
        t[kColumnImported] = formatText(u"%4d/%2d/%2d %d:%02d", u.year, u.month, u.day, u.hour, u.minute);
    }
    return row;
}

// Gives -1, 0 or 1 in ascending sense; sortGameListNumbers turns it round for descending. Texts
// compare by code unit, not by language rules. A column without a case, such as the imported one,
// makes its entries compare equal.
int compareGameListEntries(const GAME_ID_INFO& a, const GAME_ID_INFO& b, int column, MEMBER_TABLE& members)
{
    switch (column) {
    case kColumnName: return compareText(a.gameName, b.gameName);
    case kColumnNumber: return sign(a.gameNumber - b.gameNumber);
    case kColumnProtected: return sign(a.protectedFlag - b.protectedFlag);
    case kColumnWhite: return compareText(memberName(members, a.whiteMember), memberName(members, b.whiteMember));
    case kColumnBlack: return compareText(memberName(members, a.blackMember), memberName(members, b.blackMember));
    case kColumnTerms: return sign(termsOrder(a, b));
    case kColumnType: return sign(a.gameType - b.gameType);
    case kColumnStatus: return sign(statusValue(a) - statusValue(b));
    case kColumnDate: return sign(dateOrder(sortDate(a), sortDate(b)));
    default: return 0;
    }
}

GAME_LIST_SORT gameListSortOf(const SETTINGS_INFO& settings)
{
    GAME_LIST_SORT sort;
    // A stored column out of range leaves the default one, and a direction value other than 1
    // means descending.
    if (settings.gameListSortColumn >= 0 && settings.gameListSortColumn < kGameListSortableColumns)
        sort.column = settings.gameListSortColumn;
    sort.ascending = settings.gameListSortAscending == 1;
    return sort;
}

void storeGameListSort(SETTINGS_INFO& settings, const GAME_LIST_SORT& sort)
{
    settings.gameListSortColumn = static_cast<int16_t>(sort.column);
    settings.gameListSortAscending = sort.ascending ? 1 : 0;
}

GAME_LIST_SORT clickGameListColumn(GAME_LIST_SORT sort, int column)
{
    if (column < 0 || column >= kGameListSortableColumns) return sort;
    // A second click on the same column reverses it; a new column keeps the current direction.
    if (column == sort.column) sort.ascending = !sort.ascending;
    else sort.column = column;
    return sort;
}

void sortGameListNumbers(std::vector<int>& numbers, GAME_LIST& games, MEMBER_TABLE& members,
                         const GAME_LIST_SORT& sort)
{
    // A stable sort keeps games that compare equal in their earlier order, in both directions.
    // Descending tests for greater rather than negating less, since equal entries must give false.
    std::stable_sort(numbers.begin(), numbers.end(), [&](int x, int y) {
        const GAME_ID_INFO* a = getGameInfo(games, x, false);
        const GAME_ID_INFO* b = getGameInfo(games, y, false);
        if (!a || !b) return false;
        const int order = compareGameListEntries(*a, *b, sort.column, members);
        return sort.ascending ? order < 0 : order > 0;
    });
}

std::vector<GAME_LIST_GROUP> gameListGroups(GROUP_TABLE& groups, int currentGroup, int mode, bool modeGroupsOnly)
{
    std::vector<GAME_LIST_GROUP> lines;
    for (const auto& slot : groups.slots) {
        if (!slot) continue;
        // The current group is listed even when it does not fit the mode. mode is tested as a bit
        // mask against the group's flags.
        if (slot->groupNumber == currentGroup || !modeGroupsOnly || (slot->flags & mode) != 0)
            lines.push_back(groupLine(*slot));
    }
    return lines;
}

std::vector<GAME_LIST_GROUP> copyTargetGroups(GROUP_TABLE& groups)
{
    std::vector<GAME_LIST_GROUP> lines;
    for (const auto& slot : groups.slots)
        if (slot && !(slot->flags & kGroupExternal)) lines.push_back(groupLine(*slot));
    return lines;
}

GAME_LIST_BUTTONS gameListButtons(const GAME_LIST_USE& use, const GAME_ID_INFO* focused, int selected)
{
    GAME_LIST_BUTTONS b;
    // Changes are offered only on the main board and when the list is not used for a selection.
    const bool changing = use.mainBoard && !use.selectionUse;
    b.protect = changing;
    b.edit = changing;
    b.copy = changing && !use.externalGroup;
    b.saveSgf = changing && !use.externalGroup;
    b.remove = changing && focused && focused->protectedFlag < 1;
    // Only one game can be shown; a selection for the result list takes many.
    b.open = use.selectionUse || selected <= 1;
    b.openCaption = use.selectionUse || use.mode == 64 ? kTextChoose : kTextOpenRecord;
    b.editCaption = use.externalGroup ? kTextSync : kTextEditGame;
    return b;
}

// Only asks and returns the answer; nothing is deleted here.
bool askDeleteListedGame(const GAME_ID_INFO& game, const GROUP_INFO* group)
{
    const std::u16string title = loadTextCopy(kTextDeleteGameTitle);
    // For an external game the question also names the file, with mailSubject serving as the file
    // name. The tests on group and externalFolder come first because the path dereferences both.
    if (isExternal(game) && group && group->externalFolder && !game.mailSubject.empty()) {
        const std::u16string file = *group->externalFolder + u"\\" + game.mailSubject;
        return askYesNo(loadTextCopy(kTextDeleteExternal), title, game.gameName, file);
    }
    return askYesNo(loadTextCopy(kTextDeleteGameQuestion), title, game.gameName);
}

/*
 * Turns a game list into the filtered and sorted rows of a selection. selectGames walks the listed
 * games, drops those the filter rejects, builds the display texts of the rest, and sorts each row
 * together with a copy of its game data, since komi, margins and dates must be compared as numbers
 * and not as text. winnerOf reduces a result to one code that the filter, the status text and the
 * sort share, so they agree on what is a draw or unfinished. selectionPlayers walks the same
 * games, so the players it offers come from games that can be listed.
 */
#include "store/record_selection.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "store/choice_texts.h"
#include "store/result_text.h"
#include "store/results_texts.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

// Game 0 is the scratch game: listed only when it holds a game.
bool listedGame(const GAME_ID_INFO& game, int number)
{
    return number != 0 || game.blackMember > 0 || game.whiteMember > 0 || game.startDate.year != 0;
}

template <class Visit>
void forEachListedGame(GAME_LIST& list, Visit visit)
{
    const int end = std::min(list.gameCount, kMaxGameNumbers);
    for (int number = 0; number < end; ++number)
        if (const GAME_ID_INFO* game = getGameInfo(list, number, false); game && listedGame(*game, number))
            visit(*game, number);
}

int winnerOf(const GAME_ID_INFO& game)
{
    // A draw is recognised by its kind, not by the winner field, and gets a code of its own.
    const RESULT_VIEW view = describeResult(game.result, game.margin);
    return view.kind == ResultKind::Draw ? kResultDraw : view.winner;
}

bool passesAllPlayers(int winner, const SELECTION_FILTER& f)
{
    if (f.result == kResultFilterAll)
        return true;
    if (f.result == kResultFilterDraw)
        return winner == kResultDraw;
    // From here on the filter asks for a win or a loss, so unfinished games and draws drop out.
    if (winner != kResultBlackWins && winner != kResultWhiteWins)
        return false;
    // With no player chosen, the colour names the side that won or lost. Loss with Black therefore
    // passes the games White won, and with both colours either filter passes every decided game.
    const bool colourWon = (f.colour == kColourBlack && winner == kResultBlackWins) ||
                           (f.colour == kColourWhite && winner == kResultWhiteWins);
    const bool colourLost = (f.colour == kColourBlack && winner == kResultWhiteWins) ||
                            (f.colour == kColourWhite && winner == kResultBlackWins);
    if (f.result == kResultFilterWin)
        return f.colour == kColourBoth || colourWon;
    return f.colour == kColourBoth || colourLost;
}

bool passesOnePlayer(const GAME_ID_INFO& game, int winner, const SELECTION_FILTER& f)
{
    const bool isBlack = game.blackMember == f.player, isWhite = game.whiteMember == f.player;
    // The colour says on which side the player must sit; with both, either side will do. This
    // comes before the result test, so it also holds when all results are wanted.
    if (f.colour == kColourBlack ? !isBlack : f.colour == kColourWhite ? !isWhite : !isBlack && !isWhite)
        return false;
    if (f.result == kResultFilterAll)
        return true;
    if (winner == kResultNone)
        return false;
    if (f.result == kResultFilterDraw)
        return winner == kResultDraw;
    // A draw is neither a win nor a loss, for one player as for all.
    if (winner == kResultDraw)
        return false;
    // Worded as exclusions: a game fails if it was won by a side the player does not have. For a
    // player with White in a game Black won, the win filter fails here and the loss filter below
    // passes.
    if (f.result == kResultFilterWin)
        return !(winner == kResultBlackWins && !isBlack) && !(winner == kResultWhiteWins && !isWhite);
    return !(winner == kResultBlackWins && isBlack) && !(winner == kResultWhiteWins && isWhite);
}

std::u16string statusText(const GAME_ID_INFO& game)
{
    // A result comes before the game type, so a finished game shows its result even if it was
    // played by mail. A game with neither a result nor one of the two types below has an empty
    // status.
    if (winnerOf(game) != kResultNone)
        return formatResultText(game);
    if (game.gameType == kGameTypeMailGo)
        return loadTextCopy(kTextMailGameRunning);
    if (game.gameType == kGameTypePlay)
        return loadTextCopy(kTextRecording);
    return {};
}

struct SORTABLE {
    SELECTION_ROW row;
    GAME_ID_INFO game;
};

// Unfinished, draws, Black's wins, White's wins; wins by the larger margin first.
int resultRank(const GAME_ID_INFO& g)
{
    switch (winnerOf(g)) {
    case kResultDraw: return 1;
    case kResultBlackWins: return 2;
    case kResultWhiteWins: return 3;
    default: return 0;
    }
}

// A value that is not a number (a damaged file) would break the ordering.
float sortable(float v)
{
    return std::isnan(v) ? 0.0f : v;
}

// Must be a strict ordering, false for equal games, or std::stable_sort has undefined behaviour.
// selectGames gets the descending order by swapping the arguments, so each case describes the
// ascending one.
bool less(const SORTABLE& a, const SORTABLE& b, int column)
{
    const GAME_ID_INFO &x = a.game, &y = b.game;
    switch (column) {
    case kSortByWhite: return a.row.white < b.row.white;
    case kSortByBlack: return a.row.black < b.row.black;
    case kSortByTerms:
        // Games without handicap come first, ordered by komi, then the handicap games by their
        // stones: komi 5.5, komi 6.5, handicap 2, handicap 3.
        if ((x.handicap > 0) != (y.handicap > 0))
            return x.handicap == 0;
        return x.handicap == 0 ? sortable(x.komi) < sortable(y.komi) : x.handicap < y.handicap;
    case kSortByResult:
        if (resultRank(x) != resultRank(y))
            return resultRank(x) < resultRank(y);
        // Unfinished games and draws have ranks 0 and 1 and are equal among themselves whatever
        // their margin. Among wins of one colour the comparison is turned round, so 10.5 comes
        // before 0.5.
        return resultRank(x) >= 2 && sortable(x.margin) > sortable(y.margin);
    case kSortByDate:
        return std::tie(x.startDate.year, x.startDate.month, x.startDate.day) <
               std::tie(y.startDate.year, y.startDate.month, y.startDate.day);
    // Covers kSortByName and any column that is not a known key.
    default: return a.row.name < b.row.name;
    }
}

}  // namespace

SELECTION_SORT clickSortColumn(SELECTION_SORT sort, int column)
{
    // A column outside the six keys leaves the sort as it was.
    if (column < 0 || column >= kSelectionSortKeys)
        return sort;
    if (column == sort.column)
        sort.ascending = !sort.ascending;
    else
        sort.column = column;
    return sort;
}

std::vector<SELECTION_GROUP> selectionGroups(GROUP_TABLE& groups)
{
    std::vector<SELECTION_GROUP> out;
    for (int number = 0; number < kGroupSlots; ++number)
        if (const GROUP_INFO* g = findGroup(groups, number); g && (g->flags & kGroupViewing))
            out.push_back({number, formatText(loadTextCopy(kTextViewingGroupLine), number + 1, g->name)});
    return out;
}

std::vector<SELECTION_PLAYER> selectionPlayers(GAME_LIST& list, MEMBER_TABLE& members)
{
    // The set drops players who occur in several games and puts the numbers in order, so after the
    // stable sort below members with the same name stand in the order of their numbers.
    std::set<int> numbers;
    forEachListedGame(list, [&](const GAME_ID_INFO& game, int) {
        numbers.insert(game.blackMember);
        numbers.insert(game.whiteMember);
    });
    std::vector<SELECTION_PLAYER> players;
    for (int number : numbers)
        if (const MEMBER_INFO* m = findMember(members, number))
            players.push_back({number, m->name});
    std::stable_sort(players.begin(), players.end(),
                     [](const SELECTION_PLAYER& a, const SELECTION_PLAYER& b) { return a.name < b.name; });
    return players;
}

bool passesSelectionFilter(const GAME_ID_INFO& game, const SELECTION_FILTER& filter)
{
    if (!filter.namePart.empty() && game.gameName.find(filter.namePart) == std::u16string::npos)
        return false;
    const int winner = winnerOf(game);
    // A negative player means all players, and the colour then changes its meaning: the side that
    // won or lost instead of the side the player had.
    return filter.player < 0 ? passesAllPlayers(winner, filter) : passesOnePlayer(game, winner, filter);
}

std::vector<SELECTION_ROW> selectGames(GAME_LIST& list, MEMBER_TABLE& members, const SELECTION_FILTER& filter,
                                       const SELECTION_SORT& sort)
{
    std::vector<SORTABLE> games;
    forEachListedGame(list, [&](const GAME_ID_INFO& game, int number) {
        if (!passesSelectionFilter(game, filter))
            return;
        // The values follow the field order of SELECTION_ROW, in which White comes before Black.
        SELECTION_ROW row{number,
                          game.gameName,
                          memberName(members, game.whiteMember),
                          memberName(members, game.blackMember),
                          termsText(game.handicap, game.komi),
                          statusText(game),
                          formatText(u"%4d/%2d/%2d", game.startDate.year, game.startDate.month, game.startDate.day)};
        games.push_back({std::move(row), game});
    });
    std::stable_sort(games.begin(), games.end(), [&](const SORTABLE& a, const SORTABLE& b) {
        // Descending swaps the two games instead of negating the result. A negated less would be
        // true for equal games, which is not a valid ordering; swapped, ties keep game order in
        // both directions.
        return sort.ascending ? less(a, b, sort.column) : less(b, a, sort.column);
    });
    std::vector<SELECTION_ROW> rows;
    for (SORTABLE& g : games)
        rows.push_back(std::move(g.row));
    return rows;
}

std::u16string gamesFoundText(size_t rows)
{
    return formatText(loadTextCopy(kTextGamesFound), rows);
}

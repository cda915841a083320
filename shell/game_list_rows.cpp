/*
 * Pairs each row with a sort key, sorts the pairs in one of two ways picked by the mode, then
 * moves the rows out without their keys.
 */
#include "shell/game_list_rows.h"

#include "board/working_mode.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

using SortStamp = std::array<int, 6>;

// One key per game, so the order is the same whichever game is compared first.
SortStamp stampOf(const GAME_ID_INFO& game)
{
    // A mail game keeps its time of day while any other game counts as midnight, so a mail game
    // updated at 10:00 ranks above a game started on that same day.
    if (game.gameType == kGameTypeMailGo) {
        const PACKED_TIME& t = game.lastUpdate;
        return {t.year, t.month, t.day, t.hour, t.minute, t.second};
    }
    const PACKED_DATE& d = game.startDate;
    return {d.year, d.month, d.day, 0, 0, 0};
}

bool byDate(int mode)
{
    return mode == kModeMailGo || mode == kModeMailGoFinished || mode == kModePlay || mode == kModePlayFinished;
}

bool listsScratchGame(const GAME_ID_INFO& game)
{
    return game.blackMember != 0 || game.whiteMember != 0 || game.startDate.year != 0;
}

}  // namespace

std::vector<GAME_LIST_ROW> gameListRows(GAME_LIST& games, int mode)
{
    struct KEYED {
        SortStamp stamp;
        GAME_LIST_ROW row;
    };
    std::vector<KEYED> keyed;
    for (int number = 0; number < games.gameCount; ++number) {
        const GAME_ID_INFO* game = getGameInfo(games, number, false);
        if (!game || (number == 0 && !listsScratchGame(*game))) continue;
        keyed.push_back({stampOf(*game), {number, game->gameName}});
    }
    if (byDate(mode)) {
        std::sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
            // Arrays compare from the year down, so the larger stamp is the newer one. std::sort
            // is not stable, so the game number has to settle equal stamps.
            if (a.stamp != b.stamp) return a.stamp > b.stamp;
            return a.row.gameNumber < b.row.gameNumber;
        });
    } else {
        std::sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
            // Names compare by UTF-16 code unit, not by the rules of a language.
            return std::tie(a.row.name, a.row.gameNumber) < std::tie(b.row.name, b.row.gameNumber);
        });
    }
    std::vector<GAME_LIST_ROW> rows;
    rows.reserve(keyed.size());
    for (KEYED& k : keyed) rows.push_back(std::move(k.row));
    return rows;
}

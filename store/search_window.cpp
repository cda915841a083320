/*
 * Runs a search from the text typed, passing the same cut text to the history and to the record
 * search, and turns the hits into display rows.
 */
#include "store/search_window.h"

SEARCH_START startSearch(SEARCH_HISTORY& history, std::u16string_view text, GAME_LIST& list, MEMBER_TABLE& members,
                         const SEARCH_OPTIONS& options)
{
    SEARCH_START start;
    text = text.substr(0, kMaxSearchTextLength);
    // -1 for an empty text as well; the search below runs regardless of this result.
    start.historyIndex = addSearchKey(history, text, &start.replacedKey);
    searchGameList(list, members, cutSearchWords(text), options, start.hits);
    return start;
}

std::vector<SEARCH_ROW> searchRows(const std::vector<SEARCH_HIT>& hits, GAME_LIST& list)
{
    std::vector<SEARCH_ROW> rows;
    rows.reserve(hits.size());
    for (const SEARCH_HIT& hit : hits) {
        // A hit whose game is not found still gets a row, with an empty name, so row i keeps
        // belonging to hit i.
        const GAME_ID_INFO* game = getGameInfo(list, hit.gameNumber, false);
        rows.push_back({game ? game->gameName : std::u16string(), searchHitNumberText(hit), searchHitLine(hit.text)});
    }
    return rows;
}

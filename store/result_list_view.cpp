/*
 * Prepares a result list for display: shownResultSlots picks the slots, resultRow makes the texts
 * of one row, and resultTotals counts over the same slots. Pass resultTotals the player used for
 * picking the slots, or its counts are wrong.
 */
#include "store/result_list_view.h"

#include "platform/format.h"
#include "store/choice_texts.h"
#include "store/result_text.h"

#include <algorithm>

std::u16string formatResultDate(const PACKED_DATE& date)
{
    // Month and day are padded with blanks, not zeros, as in "2024/ 3/ 7".
    return formatText(u"%4d/%2d/%2d", date.year, date.month, date.day);
}

std::vector<int> shownResultSlots(const RESULT_LIST& list, std::u16string_view player)
{
    std::vector<int> slots;
    for (size_t slot = 0; slot < list.slots.size(); ++slot) {
        const auto& e = list.slots[slot];
        if (e && (player.empty() || blackName(*e) == player || whiteName(*e) == player))
            slots.push_back(static_cast<int>(slot));
    }
    return slots;
}

RESULT_ROW resultRow(const RESULT_ENTRY& e)
{
    // Takes the slot from the entry's index, which addResultEntry and decodeResultList keep equal
    // to its position.
    return {e.index,
            formatResultDate(e.startDate),
            e.gameName,
            blackName(e),
            whiteName(e),
            termsText(e.handicap, e.komi),
            formatResultText(e.winner, e.margin)};
}

RESULT_TOTALS resultTotals(const RESULT_LIST& list, const std::vector<int>& slots, std::u16string_view player)
{
    RESULT_TOTALS totals;
    for (int slot : slots) {
        if (slot < 0 || static_cast<size_t>(slot) >= list.slots.size() || !list.slots[slot])
            continue;
        const RESULT_ENTRY& e = *list.slots[slot];
        const RESULT_VIEW view = describeResult(e.winner, e.margin);
        if (view.kind == ResultKind::Draw) {
            ++totals.draws;
        } else if (view.kind != ResultKind::InProgress) {
            const bool asBlack = player.empty() || blackName(e) == player;
            // Won when both sides agree: for a White player asBlack is false, and a White win
            // makes the left side false too. A name not in the entry would count as White.
            const bool won = (view.winner == kResultBlackWins) == asBlack;
            ++(won ? totals.wins : totals.losses);
        }
    }
    return totals;
}

std::vector<std::u16string> resultPlayerNames(const RESULT_LIST& list)
{
    std::vector<std::u16string> names;
    for (const auto& e : list.slots) {
        if (!e)
            continue;
        for (const std::u16string* name : {&blackName(*e), &whiteName(*e)})
            if (!name->empty())
                names.push_back(*name);
    }
    // unique removes only neighbours that are equal, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

/*
 * Turns dialog input into a result entry, or into the winner and margin of a stored game. A form
 * may first be filled from a game by resultFormFromGame; checkResultEntry then builds the entry
 * step by step and stops at the first step that refuses or has a question. Both checks share
 * parsePoints for counted wins and marginOf for the special margins that stand for resignation and
 * time. Nothing here changes the list: the caller stores the accepted entry.
 */
#include "store/result_entry_form.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "store/choice_lists.h"
#include "store/result_points.h"
#include "store/result_text.h"
#include "store/results_texts.h"

#include <cmath>

namespace {

std::u16string cut(std::u16string text, size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

bool sameDate(const PACKED_DATE& a, const PACKED_DATE& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Resignations, wins on time, draws and open games carry no points.
bool needsPoints(int winner, WinStatus status)
{
    return (winner == kResultBlackWins || winner == kResultWhiteWins) && status != WinStatus::Resignation &&
           status != WinStatus::OnTime;
}

// Counted and None give 0; the callers put the real points in afterwards.
float marginOf(WinStatus status)
{
    return status == WinStatus::OnTime ? kMarginOnTime : status == WinStatus::Resignation ? kMarginResignation : 0.0f;
}

}  // namespace

// The place and the comment stay empty, and checkResultEntry refuses an empty place, so the user
// has to add one.
RESULT_ENTRY_FORM resultFormFromGame(const GAME_ID_INFO& game, const std::u16string& blackName,
                                     const std::u16string& whiteName)
{
    RESULT_ENTRY_FORM f;
    f.gameName = cut(game.gameName, kMaxResultNameLength);
    f.blackName = blackName;
    f.whiteName = whiteName;
    f.startDate = game.startDate;
    // A year of 0 means the game has no end date; the start date stands in for it.
    f.endDate = game.endDate.year != 0 ? game.endDate : game.startDate;
    f.handicap = game.handicap;
    // NaN, infinite and very large values become 0 before the conversion to tenths.
    f.komiTenths = komiTenths(std::isfinite(game.komi) && std::fabs(game.komi) < 1000 ? game.komi : 0.0f);
    const RESULT_VIEW view = describeResult(game.result, game.margin);
    f.winner = view.kind == ResultKind::Draw ? kResultDraw : view.winner;
    switch (view.kind) {
    case ResultKind::Resignation: f.status = WinStatus::Resignation; break;
    case ResultKind::OnTime: f.status = WinStatus::OnTime; break;
    case ResultKind::Points:
        f.status = WinStatus::Counted;
        // Whole points are shown without a decimal: 120 tenths give "12", 35 tenths give "3.5".
        f.pointsText = view.tenths % 10 == 0 ? formatText(u"%d", view.tenths / 10) : formatText(u"%0.1f", view.tenths / 10.0);
        break;
    default: break;
    }
    return f;
}

// Players are compared by colour through blackName and whiteName, so two entries that hold the
// names in opposite order still match. An except of -1 equals no slot and leaves nothing out.
bool hasSameGame(const RESULT_LIST& list, const RESULT_ENTRY& entry, int except)
{
    for (size_t slot = 0; slot < list.slots.size(); ++slot) {
        const auto& other = list.slots[slot];
        if (other && static_cast<int>(slot) != except && other->gameName == entry.gameName &&
            sameDate(other->startDate, entry.startDate) && blackName(*other) == blackName(entry) &&
            whiteName(*other) == whiteName(entry))
            return true;
    }
    return false;
}

RESULT_ENTRY_CHECK checkResultEntry(const RESULT_ENTRY_FORM& form, const RESULT_LIST& list, int editing,
                                    bool duplicateAccepted)
{
    RESULT_ENTRY_CHECK check;
    RESULT_ENTRY& e = check.entry;
    // Starting from the stored entry keeps what the form does not carry, such as value11, value12
    // and the index.
    if (editing >= 0 && static_cast<size_t>(editing) < list.slots.size() && list.slots[editing])
        e = *list.slots[editing];

    e.gameName = cut(form.gameName, kMaxResultNameLength);
    if (e.gameName.empty())
        check.messages.push_back(kTextEnterGameName);
    if (form.blackName.empty())
        check.messages.push_back(kTextEnterBlackName);
    if (form.whiteName.empty())
        check.messages.push_back(kTextEnterWhiteName);
    // The three name checks report together; the later checks give one message at a time. The
    // outcome is still Refused here.
    if (!check.messages.empty())
        return check;
    setPlayers(e, form.blackName, form.whiteName);
    e.startDate = form.startDate;
    e.endDate = form.endDate;

    // Needs the name, players and start date set above. It comes before the place and points
    // checks, so the question is asked even when those would refuse.
    if (editing < 0 && !duplicateAccepted && hasSameGame(list, e, -1)) {
        check.outcome = EntryCheck::AskDuplicate;
        return check;
    }

    e.place = cut(form.place, kMaxResultPlaceLength);
    // The prompt text left standing in the box counts as no place.
    if (e.place.empty() || e.place == loadTextCopy(kTextPlacePrompt)) {
        check.messages.push_back(kTextEnterPlace);
        return check;
    }
    e.handicap = static_cast<int16_t>(form.handicap);
    e.komi = static_cast<float>(form.komiTenths) / 10.0f;
    e.winner = static_cast<int16_t>(form.winner);
    e.margin = marginOf(form.status);

    // A win with no status chosen also lands here and needs points.
    if (needsPoints(form.winner, form.status)) {
        const POINTS_INPUT points = parsePoints(cut(form.pointsText, kMaxPointsTextLength));
        if (points.status != PointsStatus::Read) {
            check.messages.push_back(points.status == PointsStatus::Empty ? kTextEnterPoints : kTextPointsTooLarge);
            return check;
        }
        e.margin = points.points;
    }
    e.comment = cut(form.comment, kMaxResultCommentLength);
    check.outcome = EntryCheck::Accepted;
    return check;
}

bool winStatusEnabled(int winner)
{
    return winner == kResultBlackWins || winner == kResultWhiteWins;
}

// On false, winner and margin are left untouched.
bool checkGameResult(const GAME_RESULT_CHOICE& choice, int16_t& winner, float& margin)
{
    if (choice.winner < kResultNone || choice.winner > kResultDraw)
        return false;
    // An open game or a draw gets margin 0, whatever status or points text the choice still holds.
    if (!winStatusEnabled(choice.winner)) {
        winner = static_cast<int16_t>(choice.winner);
        margin = 0;
        return true;
    }
    if (choice.status == WinStatus::None)
        return false;
    float points = marginOf(choice.status);
    if (choice.status == WinStatus::Counted) {
        const POINTS_INPUT input = parsePoints(choice.pointsText);
        // parsePoints rounds down to half points first, so "0.7" gives 0.5 and passes, while "0.4"
        // gives 0 and is refused.
        if (input.status != PointsStatus::Read || input.points < 0.5f)
            return false;
        points = input.points;
    }
    winner = static_cast<int16_t>(choice.winner);
    margin = points;
    return true;
}

/*
 * Sorts a stored winner and margin into a kind and words it as display text or a short script
 * code. describeResult does the sorting, and both formatResultText and resultCode switch on the
 * view it returns, so the thresholds and the treatment of unusable values sit in one place.
 * GAME_PROGRESS matters only when the view says the game is still in progress.
 */
#include "store/result_text.h"

#include "platform/format.h"
#include "platform/text_cache.h"
#include "platform/texts.h"
#include "store/results_texts.h"

#include <cmath>
#include <cstdio>

namespace {

std::u16string colourName(int winner)
{
    return cachedText(winner == kResultBlackWins ? kTextColourBlack : kTextColourWhite);
}

std::u16string progressText(const GAME_PROGRESS& p)
{
    if (p.lastNumber <= 0)
        return loadTextCopy(kTextGameRunning);
    const std::u16string colour = colourName(p.lastColour == kResultBlackWins ? kResultBlackWins : kResultWhiteWins);
    std::u16string text = p.lastIsPass ? formatText(loadTextCopy(kTextLastMovePass), colour, p.lastNumber)
                                       : formatText(loadTextCopy(kTextLastMove), colour, p.lastNumber, p.column, p.row);
    // Indexed by the value of MailMoveState, so the entries must stay in the order of that enum;
    // the 0 for None is never loaded.
    static constexpr int kMailTexts[] = {0, kTextMailUnsent, kTextMailNotMoved, kTextMailSent};
    if (p.mail != MailMoveState::None)
        text += u" " + loadTextCopy(kMailTexts[static_cast<int>(p.mail)]);
    return text;
}

}  // namespace

RESULT_VIEW describeResult(int winner, float margin)
{
    if (winner == kResultDraw)
        return {ResultKind::Draw, 0, 0};
    if (winner != kResultBlackWins && winner != kResultWhiteWins)
        return {};
    // A margin that is infinite, not a number or negative counts as 0, so it gives a win by points
    // with 0 tenths; infinity does not pass as a win on time.
    const double m = std::isfinite(margin) && margin > 0 ? margin : 0.0;
    // Tested before the resignation threshold, so a margin that reaches both is a win on time.
    if (m >= kMarginOnTime)
        return {ResultKind::OnTime, winner, 0};
    if (m >= kMarginResignation)
        return {ResultKind::Resignation, winner, 0};
    // Rounding to whole tenths lets the callers test for zero and for whole points exactly: 6.5
    // becomes 65, and 0.04 becomes 0.
    return {ResultKind::Points, winner, static_cast<int>(std::lround(m * 10))};
}

std::u16string formatResultText(int winner, float margin, const GAME_PROGRESS& progress)
{
    const RESULT_VIEW view = describeResult(winner, margin);
    std::u16string text;
    switch (view.kind) {
    case ResultKind::InProgress:
        text = progressText(progress);
        break;
    case ResultKind::Draw:
        text = loadTextCopy(kTextDraw);
        break;
    case ResultKind::OnTime:
        text = formatText(loadTextCopy(kTextWinOnTime), colourName(view.winner));
        break;
    case ResultKind::Resignation:
        text = formatText(loadTextCopy(kTextWinByResignation), colourName(view.winner));
        break;
    case ResultKind::Points:
        // 60 tenths are passed on as the integer 6, while 65 tenths go to the half-point text as
        // 6.5.
        text = view.tenths % 10 == 0
                   ? formatText(loadTextCopy(kTextWinByPoints), colourName(view.winner), view.tenths / 10)
                   : formatText(loadTextCopy(kTextWinByHalfPoints), colourName(view.winner), view.tenths / 10.0);
        break;
    }
    if (text.size() > kMaxResultTextLength)
        text.resize(kMaxResultTextLength);
    return text;
}

std::u16string formatResultText(const GAME_ID_INFO& game, const GAME_PROGRESS& progress)
{
    return formatResultText(game.result, game.margin, progress);
}

std::string resultCode(int winner, float margin)
{
    const RESULT_VIEW view = describeResult(winner, margin);
    // Also "W+" for a draw or a running game, but those cases return before it is used.
    const std::string side = view.winner == kResultBlackWins ? "B+" : "W+";
    switch (view.kind) {
    case ResultKind::InProgress:
        return "";
    case ResultKind::Draw:
        return "Draw";
    case ResultKind::OnTime:
        return side + "T";
    case ResultKind::Resignation:
        return side + "R";
    case ResultKind::Points:
        break;
    }
    if (view.tenths == 0)
        return side;
    char points[32];
    // %g drops trailing zeros: 70 tenths give "7", 65 give "6.5".
    std::snprintf(points, sizeof points, "%g", view.tenths / 10.0);
    return side + points;
}

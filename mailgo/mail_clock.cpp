/*
 * Keeps the clock of mail games in a game entry: lastUpdate, the time of the last move, and four
 * bits of gameOptions, the warnings given since. advanceGameClock restarts both when a move is
 * entered. checkMailTimeLimits measures the time passed and raises the count, which
 * confirmCloseDespiteTimeLimits then saves. A move still unsent is tracked apart from this, by the
 * board's sendWaiting mark and a countdown.
 */
#include "mailgo/mail_clock.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "record/elapsed.h"

#include <algorithm>

namespace {

constexpr int kWarningShift = 16;
constexpr int32_t kWarningMask = 0x0F << kWarningShift;

constexpr char16_t kTimeLimitTitle[] = u"メール碁の時間超過";

bool mayBeWarned(const GAME_ID_INFO* game)
{
    return game && game->gameType == kGameTypeMailGo && game->result == kResultNone &&
           timeLimitWarnings(*game) < kMaxTimeLimitWarnings;
}

}  // namespace

int timeLimitWarnings(const GAME_ID_INFO& game)
{
    return (game.gameOptions & kWarningMask) >> kWarningShift;
}

void setTimeLimitWarnings(GAME_ID_INFO& game, int count)
{
    // Masking the count keeps it out of the neighbouring bits, and the low byte with the board
    // size stays as it was. A count of 3 is stored as 0x30000.
    game.gameOptions = (game.gameOptions & ~kWarningMask) | ((count & 0x0F) << kWarningShift);
}

void advanceGameClock(GAME_ID_INFO& game, KIFU_REC& move)
{
    // The time must be read before the stamp, or the move would take about zero.
    move.elapsed = static_cast<int16_t>(elapsedSince(game.lastUpdate, true));
    stampNow(game.lastUpdate);
    game.gameFlags = static_cast<int16_t>(game.gameFlags & ~kGameFlagShowUpdateTime);
    setTimeLimitWarnings(game, 0);
}

bool checkMailTimeLimits(const CIgoBoardBase& board, const SETTINGS_INFO& settings, GAME_LIST& games)
{
    if (!board.isMainBoard || board.workingMode != kModeMailGo || settings.noAnswerWarningHours == 0)
        return false;
    const long long limit = static_cast<long long>(settings.noAnswerWarningHours) * 3600;
    bool warned = false;
    for (int number = 0; number < games.gameCount; ++number) {
        const GAME_ID_INFO* game = getGameInfo(games, number, false);
        if (!mayBeWarned(game)) continue;
        long long elapsed = elapsedSince(game->lastUpdate, false);
        // Tested on the full age, before days are taken off. With a limit of 72 hours, warnings
        // fall due at 72, 96, 120, 144 and 168 hours; after that the window has closed.
        if (elapsed > kTimeLimitWarningWindow) continue;
        const int count = timeLimitWarnings(*game);
        // Each warning given moves the next one a day later.
        elapsed -= static_cast<long long>(count) * 86400;
        if (elapsed < limit) continue;
        GAME_ID_INFO* changed = getGameInfo(games, number, true);
        setTimeLimitWarnings(*changed, count + 1);
        showNotice(u"次のメール碁の前の着手から経過した時間が超過しています。\r\n%s", kTimeLimitTitle, changed->gameName);
        warned = true;
    }
    return warned;
}

bool confirmCloseDespiteTimeLimits(const CIgoBoardBase& board, const SETTINGS_INFO& settings, GAME_LIST& games)
{
    if (!checkMailTimeLimits(board, settings, games)) return true;
    // The raised counts must outlast the program, whatever the answer.
    saveChangedGameLists(games);
    return askYesNo(u"メール碁で前の着手から制限時間を超過している対局があります。このまま終了しますか？", kTimeLimitTitle);
}

bool checkUnsentMove(CIgoBoardBase& board)
{
    if (!board.mail.sendWaiting) return true;
    if (!askYesNo(loadTextCopy(11205), loadTextCopy(11204))) return false;
    board.mail.sendWaiting = false;
    return true;
}

void showUnsentMoveNotice()
{
    showNotice(u"着手が送信されていません。", u"メール碁");
}

void armUnsentReminder(UNSENT_REMINDER& reminder, const SETTINGS_INFO& settings, int seconds)
{
    reminder.secondsLeft = settings.hideUnsentWarning != 0 ? 0 : std::max(0, seconds);
}

bool tickUnsentReminder(UNSENT_REMINDER& reminder, const CIgoBoardBase& board)
{
    if (reminder.secondsLeft <= 0) return false;
    // Reaching 0 disarms the reminder, so it fires once; if no move is waiting by then, it runs
    // out silently.
    return --reminder.secondsLeft == 0 && board.mail.sendWaiting;
}

bool hasUnsentReply(const GAME_ID_INFO& game, const CKifuRecord& mainRecord)
{
    // With move 5 sent last, the answer is 6 and the reply 7, so a record ending at 7 holds an
    // unsent reply.
    return game.gameType == kGameTypeMailGo && game.result == kResultNone && game.lastSentMove > 0 &&
           mainRecord.getLastNumber() == game.lastSentMove + 2;
}

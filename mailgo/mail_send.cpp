/*
 * Sends the next move or a study line through the game's cloud file, by mail, or both. The send
 * first checks that there is a way to deliver, asks its questions, marks the move as sent and
 * composes the text; only then does it try the cloud and after that the mail program. The mark is
 * taken back if the cloud write fails and nobody can be mailed. Both ways end in the same closing
 * step, which updates the session counters and checks the time limits.
 */
#include "mailgo/mail_send.h"

#include "mailgo/cloud_poll.h"
#include "mailgo/cloud_send.h"
#include "mailgo/cloud_store.h"
#include "mailgo/mail_clock.h"
#include "mailgo/mail_compose.h"
#include "mailgo/mailto_link.h"
#include "platform/messages.h"
#include "platform/texts.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kTitleSend = 14013;
constexpr int kLastSentCountdownFirst = 5;
constexpr int kLastSentCountdownSecond = 2;
// Lower bound for the moves in a next-move cloud text, whatever smaller limit is set for mails.
constexpr int kCloudMinimumMoves = 100;
constexpr int kCloudNoticeSeconds = 5;

struct Players {
    const MEMBER_INFO* user = nullptr;
    const MEMBER_INFO* recipient = nullptr;
};

// The opponent is whoever is not the user; an opponent whose address names another
// member (an alias) is reached through that member.
Players findPlayers(CMailGoDesk& desk, const GAME_ID_INFO& game)
{
    Players p;
    const MEMBER_INFO* black = findMember(desk.members, game.blackMember);
    const MEMBER_INFO* white = findMember(desk.members, game.whiteMember);
    // Only black is tested for being the user; in every other case white is taken as the user.
    // Either pointer can be null when the member is not found, so callers must check.
    const bool userBlack = black && black->memberKind == kMemberSelf;
    p.user = userBlack ? black : white;
    p.recipient = userBlack ? white : black;
    // An address without "@" is read as a member name. One step is followed, not a chain, and an
    // unknown name leaves the opponent as recipient.
    if (p.recipient && !p.recipient->mailAddress.empty() &&
        p.recipient->mailAddress.find(u'@') == std::u16string::npos) {
        if (const MEMBER_INFO* alias = findMemberByName(desk.members, p.recipient->mailAddress)) p.recipient = alias;
    }
    return p;
}

MAIL_OPTIONS optionsFor(CMailGoDesk& desk, MailKind kind)
{
    MAIL_OPTIONS o;
    // At least one move is allowed, even when the setting is zero or negative.
    o.maxMoves = std::max<int>(desk.settings.maxMovesPerMail, 1);
    // A study carries its comments even when the setting leaves them out of ordinary mails.
    o.sendComments = kind == MailKind::Study || desk.settings.omitComments == 0;
    o.japaneseInterface = platform().isJapaneseInterface();
    o.titlePattern = desk.settings.mailTitlePattern.value_or(u"");
    return o;
}

MAIL_PLAYER_NAMES playerNames(CMailGoDesk& desk, const GAME_ID_INFO& game)
{
    return {memberName(desk.members, game.whiteMember), memberName(desk.members, game.blackMember)};
}

// The main record comes first, then the records down to the shown depth; depths without a record
// are skipped. The main record is not tested here, so it must exist.
std::vector<const CKifuRecord*> shownPath(const CIgoBoardBase& board)
{
    std::vector<const CKifuRecord*> path{board.mainRecord};
    for (int d = 1; d <= board.pathDepth; ++d)
        if (const CKifuRecord* r = board.getPathRecord(d)) path.push_back(r);
    return path;
}

std::u16string mailSubject(CMailGoDesk& desk, const GAME_ID_INFO& game, MailKind kind)
{
    // A subject stored with the game wins over the one built from the user's short name and the
    // kind of mail.
    if (!game.mailSubject.empty()) return game.mailSubject;
    return formatText(loadTextCopy(14007), shortUserName(desk), loadTextCopy(kind == MailKind::NextMove ? 14005 : 14006));
}

// The link for the mail program; a body too long for a link gives way to the
// guidance line (the text is on the clipboard anyway).
std::u16string mailLink(const std::u16string& address, const std::u16string& subject,
                        const std::u16string& body, bool& bodyInLink)
{
    std::u16string link = buildMailtoLink(address, subject, body);
    bodyInLink = !link.empty();
    // An empty link means the limit was passed. The body parameter arrives encoded, but the
    // guidance text is plain and has to be encoded here.
    if (link.empty()) link = buildMailtoLink(address, subject, percentEncodeMailto(loadTextCopy(14009)));
    return link;
}

// Questions of the first pass; false when the user declined.
bool confirmNextMove(CMailGoDesk& desk, GAME_ID_INFO& game, int& lastNumber, bool& resend)
{
    const CKifuRecord& main = *desk.board.mainRecord;
    // A handicap record counts one higher than the numbers the user sees, so record move 8 is
    // shown as 7 in the questions.
    const int shift = isHandicapRecord(main) ? 1 : 0;
    const int recordLast = main.getLastNumber();
    // Nothing was added since the last send, so this would repeat it. The answer is kept in resend
    // because a repeat must not lower the count of unanswered moves.
    if (game.lastSentMove == recordLast) {
        if (!askYesNo(loadTextCopy(11212), loadTextCopy(kTitleSend), recordLast - shift)) return false;
        resend = true;
    }
    lastNumber = recordLast;
    // A handicap record below number 2 holds no move yet, so whose turn it is does not matter.
    if (recordLast >= 2 || !isHandicapRecord(main)) {
        const bool userBlack = desk.userPlaysBlack();
        // Odd record numbers are black's. If the user is black and the record ends at 8, the last
        // move is the opponent's; after a yes the mail ends at 7, the user's own move.
        if ((lastNumber % 2 == 1) != userBlack) {
            if (!askYesNo(loadTextCopy(11213), loadTextCopy(kTitleSend), lastNumber - shift)) return false;
            --lastNumber;
        }
        // The move to send should directly follow the last one received: after 8, sending 9 asks
        // nothing, sending 11 does. With nothing received yet there is nothing to compare.
        if (game.lastReceivedMove > 0 && game.lastReceivedMove + 1 != lastNumber &&
            !askYesNo(u"送ろうとしている手順が、相手が打った手の次の手順よりも進んでいます。\n\rそれでも送信しますか？",
                      u"着手送信"))
            return false;
    }
    return true;
}

}  // namespace

std::u16string shortUserName(CMailGoDesk& desk)
{
    const GAME_ID_INFO* game = desk.currentGame();
    if (!game) return {};
    const Players p = findPlayers(desk, *game);
    if (!p.user) return {};
    // Both the half-width and the ideographic space end the short name; without either, the whole
    // name is returned.
    const size_t end = p.user->name.find_first_of(u" 　");
    return p.user->name.substr(0, end);
}

// Asks only when a side line is shown and the setting wants it. A "no" there sends the main line,
// not nothing.
MailKind chooseMailKind(CMailGoDesk& desk, bool study)
{
    if (study) return MailKind::Study;
    if (desk.board.isOnMainLine()) return MailKind::NextMove;
    if (desk.settings.askBeforeSendingStudy == 0) return MailKind::Study;
    const bool yes = askYesNo(u"現在表示中の検討手順を送りますか？\r\n通常の「次の一手」を送る場合は「いいえ」を押して下さい。",
                              loadTextCopy(kTitleSend));
    return yes ? MailKind::Study : MailKind::NextMove;
}

namespace {

// The sender's study line is filed under his colour and the line's branch number.
int shownBranchNumber(const CIgoBoardBase& board)
{
    const CKifuRecord* shown = board.currentRecord();
    return shown && shown != board.mainRecord ? shown->branchNumber : 0;
}

// Writes the text to the game's cloud file; false when the mail has to go instead.
bool sendThroughCloud(CMailGoDesk& desk, int32_t cloudId, MailKind kind, const MAIL_CONTENT& content)
{
    const char16_t colour = desk.userPlaysBlack() ? u'B' : u'W';
    // Branch 0 goes with the next move, so a study gets at least 1 even when the main record is
    // the one shown.
    const int branch = kind == MailKind::Study ? std::max(1, shownBranchNumber(desk.board)) : 0;
    const std::u16string text = composeMailText(content).text;
    // A failed write is reported here and the caller goes on to the mail, so false does not end
    // the send.
    if (writeCloudMove(desk, cloudId, text, colour, branch) != CloudWriteResult::Written) {
        showNotice(loadTextCopy(kTextCloudWriteFailedMailInstead), loadTextCopy(kTitleSend));
        return false;
    }
    showTimedNotice(kCloudNoticeSeconds, loadTextCopy(kTitleSend).c_str(),
                    loadTextCopy(kind == MailKind::NextMove ? kTextCloudNextMoveSaved : kTextCloudStudySaved));
    if (kind == MailKind::Study) desk.showStatus(loadTextCopy(kTextCloudStudySentStatus));
    desk.informationBeep();
    return true;
}

void finishSend(CMailGoDesk& desk, MailKind kind, const MAIL_SEND_RESULT& result)
{
    CIgoBoardBase& board = desk.board;
    if (!result.resendConfirmed) desk.session.unansweredMoves = std::max(0, desk.session.unansweredMoves - 1);
    desk.showGameChanged();
    // The conditions before the counter keep studies and side lines from counting; the game is
    // saved at the 3rd, 6th, 9th such send.
    if (kind == MailKind::NextMove && board.isOnMainLine() && ++desk.session.mainLineSends % 3 == 0)
        desk.saveCurrentGame();
    checkMailTimeLimits(board, desk.settings, desk.games);
}

}  // namespace

// A result with sent false means the send was refused, declined or undone. The cloud and mail
// texts are built apart because their move limits differ.
MAIL_SEND_RESULT sendMoveMail(CMailGoDesk& desk, MailKind kind)
{
    MAIL_SEND_RESULT result;
    GAME_ID_INFO* game = desk.currentGame();
    CIgoBoardBase& board = desk.board;
    if (!game || !board.mainRecord || board.mainRecord->getEntryCount() == 0) return result;
    desk.pauseCloudPolling(false);
    board.armUnsentReminder(0);

    const int32_t cloudId = cloudFileOfGame(desk.cloud, *game);
    const Players players = findPlayers(desk, *game);
    // A cloud file alone is enough to go on; the recipient is tested again before any mail is
    // made.
    if (cloudId == 0 && !players.recipient) {
        showNotice(loadTextCopy(14012), loadTextCopy(kTitleSend));
        return result;
    }
    // The opponent's text in the file would be lost under the user's.
    if (cloudId != 0 && kind == MailKind::NextMove && cloudFileUnread(desk, cloudId)) {
        showNotice(loadTextCopy(kTextCloudOpponentFileUnread), loadTextCopy(kTitleSend));
        return result;
    }
    // Both old values are kept so that a failed delivery can put them back.
    const bool wasWaiting = board.mail.sendWaiting;
    const int16_t previousSent = game->lastSentMove;
    board.mail.sendWaiting = false;

    const MAIL_OPTIONS options = optionsFor(desk, kind);
    MAIL_OPTIONS cloudOptions = options;
    cloudOptions.maxMoves = std::max(options.maxMoves, kCloudMinimumMoves);
    MAIL_CONTENT content;
    MAIL_CONTENT cloudContent;
    if (kind == MailKind::NextMove) {
        int lastNumber = 0;
        if (!confirmNextMove(desk, *game, lastNumber, result.resendConfirmed)) return result;
        // The entry is fetched again after the questions, and the writes below go through this
        // pointer.
        game = desk.currentGame(true);
        // A mail of handicap stones alone sends no move.
        const bool stonesOnly = isHandicapRecord(*board.mainRecord) && board.mainRecord->getLastNumber() < 2;
        if (!stonesOnly) {
            // The record's last number is stored, even if the mail stops one move earlier, because
            // the resend question compares with that same number.
            game->lastSentMove = static_cast<int16_t>(board.mainRecord->getLastNumber());
            board.mail.lastSentMove = game->lastSentMove;
        }
        content = nextMoveContent(*board.mainRecord, *game, playerNames(desk, *game), options, lastNumber);
        cloudContent = nextMoveContent(*board.mainRecord, *game, playerNames(desk, *game), cloudOptions, lastNumber);
    } else {
        content = studyContent(shownPath(board), *game, options);
        // A study uses the mail's limits in the cloud too; the higher minimum is for next moves.
        cloudContent = content;
    }
    result.text = composeMailText(content).text;

    if (cloudId != 0 && sendThroughCloud(desk, cloudId, kind, cloudContent)) {
        result.sent = true;
        result.cloud = true;
        // The cloud copy is enough unless the game also wants a mail and there is someone to send
        // it to; then control falls through to the mail below.
        if ((game->cloudFlags & kCloudFlagAlsoMail) == 0 || !players.recipient) {
            finishSend(desk, kind, result);
            return result;
        }
    } else if (!players.recipient) {
        // Nothing went out: the move is still the user's to send.
        showNotice(loadTextCopy(14012), loadTextCopy(kTitleSend));
        game->lastSentMove = previousSent;
        board.mail.lastSentMove = previousSent;
        board.mail.sendWaiting = wasWaiting;
        return result;
    }
    result.sent = true;

    // The moves go into the mail's body only for short next-move mails.
    const bool mailtoBody = kind == MailKind::NextMove && desk.settings.pasteGuidance == 2 &&
                            desk.settings.maxMovesPerMail <= 20;
    std::u16string body;
    // Guidance 0 leaves the body empty, as does a study; otherwise it holds the moves or the line
    // asking to paste them.
    if (kind == MailKind::NextMove && desk.settings.pasteGuidance != 0)
        body = mailtoBody ? mailtoBodyFromText(result.text) : percentEncodeMailto(loadTextCopy(14009));
    const std::u16string subject = mailSubject(desk, *game, kind);
    result.link = mailLink(players.recipient->mailAddress, subject, body, result.mailtoBody);
    // mailLink also reports true for a guidance or empty body that fitted, so the flag is narrowed
    // to bodies with moves.
    result.mailtoBody = result.mailtoBody && mailtoBody;
    // When the text has to be pasted, it is on the clipboard before the mail program opens.
    if (!mailtoBody) platform().setClipboardText(result.text);
    if (!platform().shellOpen(result.link))
        showNotice(loadTextCopy(14010), loadTextCopy(14011));
    if (mailtoBody) {
        // The second pass: the same text for pasting, by the user's choice.
        platform().setClipboardText(result.text);
        desk.session.lastSentCountdown = kLastSentCountdownSecond;
    } else {
        desk.showStatus(u"メール本文へ貼り付けして下さい。");
        desk.session.lastSentCountdown = kLastSentCountdownFirst;
    }
    desk.session.lastSentText = result.text;
    finishSend(desk, kind, result);
    return result;
}

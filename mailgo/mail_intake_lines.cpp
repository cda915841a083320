/*
 * Writes the parsed lines of a mail into the stored game and settles the bookkeeping afterwards.
 * For a study, openStudyLine must run first: it points target at a new child record, and
 * takeMoveLines then fills that instead of the main line. takeMoveLines has the whole list tried
 * by the rules, then hands each line to takeHandicapStones or takeMove, which share previousNumber
 * and lastLineNumber so that numbers only go up. In a handicap game the stones all hold number 1,
 * so a mail's move number is stored one higher. finish comes last, as it relies on what the lines
 * left in result and lastLineNumber.
 */
#include "mailgo/mail_intake_lines.h"

#include "board/handicap_tables.h"
#include "mailgo/mail_clock.h"
#include "platform/messages.h"
#include "platform/texts.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr int kTitleIntake = 14021;

std::u16string commentOf(const CKifuRecord& record, const KIFU_REC& entry)
{
    const char16_t* text = record.getComment(entry.commentIndex);
    if (!text) return {};
    // A negative length would turn into a huge size_t, so it is raised to 0 first.
    return std::u16string(text, static_cast<size_t>(std::max(0, record.getCommentLength(entry.commentIndex))));
}

// A received comment as the comment store keeps it: backslashes become CR and LF in
// turn, as for every stored text, so that a stored text never holds one.
std::u16string storedForm(std::u16string comment)
{
    // The flag carries over the whole text, so two backslashes in a row become one CR LF pair.
    bool nextIsReturn = true;
    for (char16_t& c : comment)
        if (c == u'\\') {
            c = nextIsReturn ? u'\r' : u'\n';
            nextIsReturn = !nextIsReturn;
        }
    return comment;
}

int16_t storeComment(CKifuRecord& record, const std::u16string& comment)
{
    return static_cast<int16_t>(record.addComment(static_cast<int>(comment.size()), comment.c_str(), false));
}

}  // namespace

void showIntakeMessage(int id, const std::u16string& line)
{
    showNotice(loadTextCopy(id), loadTextCopy(kTitleIntake), line);
}

// Hangs an empty child record on the main line at the heading's move and makes it the target. The
// move must already be stored: in a handicap game a heading for move 5 looks for entry 6. A
// failure returns before target is changed.
bool MailLineIntake::openStudyLine(const MAIL_STUDY& heading)
{
    if (heading.heading == MailStudyHeading::Invalid) {
        fail(14024);
        return false;
    }
    const int n = heading.number + (handicapGame() ? 1 : 0);
    if (heading.number < 0 || !moveEntryOf(main(), n)) {
        fail(0);
        return false;
    }
    const int slot = main().findFreeChildSlot();
    if (slot < 0) {
        fail(14025);
        return false;
    }
    const bool reference = heading.kind == MailStudyKind::Reference;
    KIFU_REC link = makeKifuEntry(KIFU_LINK, n);
    link.childSlot = static_cast<uint8_t>(slot);
    link.branchNumber = static_cast<uint8_t>(main().findFreeBranchNumber());
    link.linkType = reference ? LINK_REFERENCE : LINK_BRANCH;
    // A reference starts at move n itself, a branch at the move after it: for n = 10 their first
    // numbers are 10 and 11.
    CKifuRecord* child = main().createChildRecord(main().level + 1, reference ? n : n + 1);
    if (!child) {
        fail(14025);
        return false;
    }
    if (!main().insertKifuRecordAfterAt(n, &link, false)) {
        // Without its link the main line has no way to the child, so it is removed again.
        main().deleteChildRecord(child);
        fail(0);
        return false;
    }
    child->handicapCount = main().handicapCount;
    child->recordKind = reference ? RECORD_REFERENCE : RECORD_BRANCH;
    child->numberOffset = handicapGame() ? -1 : 0;
    child->branchNumber = link.branchNumber;
    target = child;
    study = true;
    // The line starts at the child's first number, not before it.
    previousNumber = child->firstNumber - 1;
    return true;
}

// A variation of the same kind at the same move that holds exactly the received moves.
bool MailLineIntake::knownStudy(const MAIL_STUDY& heading, const std::vector<MAIL_RECEIVED_LINE>& lines)
{
    // An empty list would match any variation at that move, since no line could contradict it.
    if (heading.heading != MailStudyHeading::Valid || lines.empty()) return false;
    const int shift = handicapGame() ? 1 : 0;
    const int n = heading.number + shift;
    const uint8_t linkType = heading.kind == MailStudyKind::Reference ? LINK_REFERENCE : LINK_BRANCH;
    for (int i = 0; i < main().getEntryCount(); ++i) {
        const KIFU_REC* link = main().entryAt(i);
        if (link->kind != KIFU_LINK || link->number != n || link->linkType != linkType) continue;
        const CKifuRecord* child = main().linkedChild(*link);
        if (!child || child->getEntryCount() == 0) continue;
        bool same = true;
        for (const MAIL_RECEIVED_LINE& line : lines) {
            // A line that could not be read gets no entry and so rules the child out. Only the
            // points are compared; a differing comment does not make it another study.
            const KIFU_REC* e = line.errorId == 0 ? moveEntryOf(*child, line.number + shift) : nullptr;
            if (!e || e->x != line.x || e->y != line.y) {
                same = false;
                break;
            }
        }
        if (same) return true;
    }
    return false;
}

// A run of "SB" lines: the handicap stones of a game without moves. A game that
// already has moves keeps its record; stones that differ from it are refused.
bool MailLineIntake::takeHandicapStones(const std::vector<MAIL_RECEIVED_LINE>& lines, size_t& i)
{
    const size_t first = i;
    std::set<std::pair<int, int>> received;
    for (; i < lines.size() && lines[i].handicapStone; ++i) {
        const MAIL_RECEIVED_LINE& line = lines[i];
        if (line.errorId != 0) {
            fail(line.errorId, line.quoted);
            return false;
        }
        // A point twice, or more stones than a handicap has, is no set of handicap stones.
        if (line.pass || !desk.board.isOnBoard(line.x, line.y) || !received.insert({line.x, line.y}).second ||
            received.size() > kMaxFixedHandicap) {
            fail(14028, line.quoted);
            return false;
        }
    }
    std::set<std::pair<int, int>> stored;
    // The set folds equal points together, so the plain count is kept too; both must agree for the
    // stones to be the same.
    int storedCount = 0;
    for (int k = 0; k < main().getEntryCount(); ++k) {
        const KIFU_REC* e = main().entryAt(k);
        if (e->kind == KIFU_BLACK && e->number == 1) {
            stored.insert({e->x, e->y});
            ++storedCount;
        }
    }
    const int count = static_cast<int>(i - first);
    handicapStonesReceived = true;
    if (stored == received && storedCount == count) return true;
    // All handicap stones have number 1, so a last number of 2 or more means that moves were
    // played.
    if (main().getLastNumber() >= 2) {
        fail(14031, lines[first].quoted);
        return false;
    }
    GAME_ID_INFO* game = desk.currentGame(true);
    desk.board.createMainRecord();
    // createMainRecord puts a new record in place, so target has to be fetched again before
    // anything is appended.
    target = desk.board.mainRecord;
    for (size_t k = first; k < i; ++k) {
        KIFU_REC stone = makeKifuEntry(KIFU_BLACK, 1, lines[k].x, lines[k].y);
        if (game) advanceGameClock(*game, stone);
        main().appendKifuRecord(stone);
    }
    main().handicapCount = count;
    // With this offset the first move after the stones, stored as 2, counts as move 1.
    main().numberOffset = -1;
    desk.board.handicapCount = count;
    desk.board.numberOffset = -1;
    if (game) {
        game->handicap = static_cast<int16_t>(count);
        game->lastReceivedMove = 1;
    }
    previousNumber = lastLineNumber = 1;
    noteReceived();
    return true;
}

// Checks one line against target, then either compares it with the stored move of that number or
// appends it. A stored move is never replaced; only its comment can change.
bool MailLineIntake::takeMove(const MAIL_RECEIVED_LINE& line)
{
    const int number = line.number + (handicapGame() ? 1 : 0);
    // No gap and no step back: with 12 moves stored, 13 is taken and 14 refused, while a line may
    // repeat an earlier move as long as the numbers rise.
    if (number > target->getLastNumber() + 1 || number <= previousNumber) {
        fail(14027, line.quoted);
        return false;
    }
    if (line.errorId != 0) {
        fail(line.errorId, line.quoted);
        return false;
    }
    // The parser accepts coordinates up to 99, so the real board size is applied here. A pass
    // carries 255 for both and has to be let through.
    if (!line.pass && !desk.board.isOnBoard(line.x, line.y)) {
        fail(14028, line.quoted);
        return false;
    }
    // Noted for repeated moves as well, because finish needs the last line read, not the last one
    // appended.
    previousNumber = lastLineNumber = number;
    KIFU_REC* existing = moveEntryOf(*target, number);
    if (existing) {
        if (existing->x != line.x || existing->y != line.y) {
            fail(14031, line.quoted);
            return false;
        }
        // Compared in the stored form; otherwise a comment with a backslash would differ from its
        // own stored copy and be stored anew with each mail.
        const std::u16string comment = storedForm(line.comment);
        if (line.hasComment && (existing->commentIndex < 0 || commentOf(*target, *existing) != comment)) {
            const int16_t index = storeComment(*target, comment);
            if (index >= 0) {
                existing->commentIndex = index;
                noteReceived();
            }
        }
        return true;
    }
    // Odd numbers are Black's. This holds in handicap games too: the stones are number 1, so
    // White's first move is 2.
    const uint8_t kind = line.pass ? KIFU_PASS : (number % 2 == 1 ? KIFU_BLACK : KIFU_WHITE);
    KIFU_REC entry = makeKifuEntry(kind, number, line.x, line.y);
    if (line.hasComment) entry.commentIndex = storeComment(*target, storedForm(line.comment));
    GAME_ID_INFO* game = desk.currentGame(true);
    if (game) advanceGameClock(*game, entry);
    if (!target->appendKifuRecord(entry)) {
        fail(0);
        return false;
    }
    // A study line has numbers of its own, which must not move the game's count.
    if (!study && game) game->lastReceivedMove = static_cast<int16_t>(number);
    noteReceived();
    return true;
}

// Stops at the first line that fails; moves stored before it stay. Only a breach of the rules is
// found beforehand, so that such a mail stores nothing.
bool MailLineIntake::takeMoveLines(const std::vector<MAIL_RECEIVED_LINE>& lines)
{
    if (refusedByRules(lines)) return false;
    for (size_t i = 0; i < lines.size();) {
        const MAIL_RECEIVED_LINE& line = lines[i];
        // Asked first because the number is -1 here, which takeMove would report as a wrong
        // sequence (14027) instead of an unreadable number.
        if (line.errorId == 14026) {
            fail(14026, line.quoted);
            return false;
        }
        if (line.handicapStone && !study && handicapGame() && !handicapStonesReceived) {
            if (!takeHandicapStones(lines, i)) return false;
            // takeHandicapStones has already moved i past its run.
            continue;
        }
        if (!takeMove(line)) return false;
        ++i;
    }
    return true;
}

// Brings the move counts in line with what was read, saves, and tells the user. The counts are
// left alone for a study, whose moves are not part of the game.
void MailLineIntake::finish()
{
    CIgoBoardBase& board = desk.board;
    GAME_ID_INFO* game = desk.currentGame(true);
    if (!study) {
        board.showEnd(false);
        if (game && lastLineNumber > 0) {
            if (lastLineNumber != game->lastReceivedMove) game->lastReceivedMove = static_cast<int16_t>(lastLineNumber);
            // One move beyond the last sent one is the normal answer. With 10 sent and 13 read, 10
            // < 12 holds: the notice speaks of 3 moves and the sent count becomes 12, the move
            // before the last.
            if (game->lastSentMove > 2 && game->lastSentMove < lastLineNumber - 1) {
                showNotice(u"複数の手（%d手）を受け取りました。\r\n必要なら相手に連絡して、手を戻して貰って下さい。",
                           loadTextCopy(kTitleIntake), lastLineNumber - game->lastSentMove);
                game->lastSentMove = static_cast<int16_t>(lastLineNumber - 1);
            }
        }
        const int ownParity = desk.userPlaysBlack() ? 1 : 0;
        // A last move of the user's own colour is not the opponent's: for Black a mail ending on
        // move 7 is set back to 6. Handicap stones are left out, since their number 1 would look
        // like a move by Black.
        if (game && !handicapStonesReceived && game->lastReceivedMove > 0 &&
            game->lastReceivedMove % 2 == ownParity) {
            if (source == MailSource::Clipboard && !automatic) showNotice(loadTextCopy(14032), loadTextCopy(kTitleIntake));
            --game->lastReceivedMove;
            if (source == MailSource::File) desk.showStatus(u"クラウドの「次の一手」は自分が送信したものです。");
            result.turnAdjusted = true;
        }
        if (game) {
            // Copied only after the corrections above, so that the board and the game agree when
            // the game is saved.
            board.mail.lastReceivedMove = game->lastReceivedMove;
            board.mail.lastSentMove = game->lastSentMove;
        }
    }
    if (result.received || newGame) desk.saveCurrentGame();
    desk.showGameChanged();
    // An emptied clipboard keeps the same mail from being taken in again. It is left alone when
    // the mail brought neither news nor an error.
    if (source == MailSource::Clipboard && (result.received || result.error)) platform().setClipboardText(u"");
    // After a turn adjustment the status line already says that the move is the user's own, and
    // that must stay visible.
    if (source == MailSource::File && !result.turnAdjusted) {
        desk.showStatus(u"クラウドファイルを取得しました。");
        desk.informationBeep();
    } else if (automatic && result.received) {
        desk.showStatus(u"「メール取得」を自動的に実行しました。");
    }
    if (study && result.received) {
        result.studyReceived = true;
        desk.showReceivedStudy(*target);
        desk.showStatus(u"検討手順を受取");
        desk.informationBeep();
    }
    if (!result.turnAdjusted) {
        desk.pauseCloudPolling(true);
        // Goes up by one for a mail, however many moves it brought.
        if (result.received) ++desk.session.unansweredMoves;
    }
}

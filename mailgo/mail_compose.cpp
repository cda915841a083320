/*
 * Picks the moves a mail carries and fills a MAIL_CONTENT with them. nextMoveContent takes the
 * tail of the main line, or the handicap stones before White has moved; studyContent follows a
 * path of records from the first number of the last one. Both start from baseContent and turn
 * entries into lines through moveLine, with a shift of -1 in handicap games. A number without a
 * move or pass ends the run.
 */
#include "mailgo/mail_compose.h"

#include <algorithm>

namespace {

MAIL_CONTENT baseContent(const GAME_ID_INFO& game, const MAIL_OPTIONS& options)
{
    MAIL_CONTENT content;
    content.english = (game.gameFlags & kGameFlagEnglishMail) != 0;
    content.japaneseStyle = options.japaneseInterface && !content.english;
    content.gameName = game.gameName;
    content.titlePattern = options.titlePattern;
    return content;
}

int boardSizeOf(const GAME_ID_INFO& game)
{
    return (game.gameOptions & 0xFF) != 0 ? 13 : 19;
}

MAIL_MOVE_LINE moveLine(const CKifuRecord& record, const KIFU_REC& entry, int shift, bool withComment)
{
    MAIL_MOVE_LINE line;
    line.number = entry.number + shift;
    line.pass = entry.kind == KIFU_PASS;
    line.x = entry.x;
    line.y = entry.y;
    if (withComment && entry.commentIndex >= 0) {
        const char16_t* text = record.getComment(entry.commentIndex);
        // A negative length is taken as 0, since the cast to size_t would turn it into a huge
        // count.
        if (text) line.comment.assign(text, static_cast<size_t>(std::max(0, record.getCommentLength(entry.commentIndex))));
    }
    return line;
}

// Stones count whether they were entered as black moves numbered 1 or as setup stones numbered 0.
// The scan ends at the first number above 1, so it relies on ascending entries.
std::vector<MAIL_POINT> handicapStones(const CKifuRecord& mainRecord)
{
    std::vector<MAIL_POINT> stones;
    for (int i = 0; i < mainRecord.getEntryCount(); ++i) {
        const KIFU_REC* e = mainRecord.entryAt(i);
        if (e->number > 1) break;
        if ((e->kind == KIFU_BLACK && e->number == 1) || (e->kind == KIFU_SETUP_BLACK && e->number == 0))
            stones.push_back({e->x, e->y});
    }
    return stones;
}

// The record that holds number n on the path: the deepest one that starts at or before n.
const CKifuRecord* recordHolding(const std::vector<const CKifuRecord*>& path, int n)
{
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        if ((*it)->firstNumber <= n) return *it;
    return path.front();
}

MailStudyKind studyKindOf(const CKifuRecord& record)
{
    if (record.recordKind == RECORD_BRANCH) return MailStudyKind::Branch;
    if (record.recordKind == RECORD_REFERENCE) return MailStudyKind::Reference;
    return MailStudyKind::Insert;
}

}  // namespace

bool isHandicapRecord(const CKifuRecord& mainRecord)
{
    return mainRecord.handicapCount >= 2;
}

const KIFU_REC* moveEntryOf(const CKifuRecord& record, int n)
{
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC* e = record.entryAt(i);
        // The number alone is not enough: an entry that is neither move nor pass is stepped over
        // even when it is numbered n.
        if (e->number == n && isMoveOrPass(*e)) return e;
        if (e->number > n) break;
    }
    return nullptr;
}

KIFU_REC* moveEntryOf(CKifuRecord& record, int n)
{
    return const_cast<KIFU_REC*>(moveEntryOf(static_cast<const CKifuRecord&>(record), n));
}

MAIL_CONTENT nextMoveContent(const CKifuRecord& mainRecord, const GAME_ID_INFO& game,
                             const MAIL_PLAYER_NAMES& players, const MAIL_OPTIONS& options, int lastNumber)
{
    MAIL_CONTENT content = baseContent(game, options);
    content.capacity = mailCapacity(options.maxMoves);
    const bool handicap = isHandicapRecord(mainRecord);
    const int recordLast = mainRecord.getLastNumber();
    const MAIL_SETTINGS_LINE settings{players.white, players.black, game.handicap, game.komi, boardSizeOf(game)};
    if (handicap && recordLast < 2) {
        content.settings = settings;
        content.handicapStones = handicapStones(mainRecord);
        return content;
    }
    // This depends on the length of the whole record, not on lastNumber: the settings go along
    // while the game has just its first move, which is number 2 after handicap stones.
    if (recordLast == 1 || (recordLast == 2 && handicap)) content.settings = settings;
    const int shift = handicap ? -1 : 0;
    // With lastNumber 12 and maxMoves 5 this starts at 8. In a handicap game with lastNumber 4 it
    // starts at 2, and the moves go out as 1 to 3. A maxMoves of 0 still sends one move.
    const int first = std::max(handicap ? 2 : 1, lastNumber - std::max(options.maxMoves, 1) + 1);
    for (int n = first; n <= lastNumber; ++n) {
        const KIFU_REC* e = moveEntryOf(mainRecord, n);
        if (!e) break;
        content.moves.push_back(moveLine(mainRecord, *e, shift, options.sendComments));
    }
    return content;
}

MAIL_CONTENT studyContent(const std::vector<const CKifuRecord*>& path, const GAME_ID_INFO& game,
                          const MAIL_OPTIONS& options)
{
    MAIL_CONTENT content = baseContent(game, options);
    if (path.empty()) return content;
    const CKifuRecord& shown = *path.back();
    const bool handicap = isHandicapRecord(*path.front());
    // The loop below does not stop at maxMoves, so the capacity follows the entry count of the
    // record when that is larger.
    content.capacity = mailCapacity(std::max(options.maxMoves, shown.getEntryCount()));
    content.study = studyKindOf(shown);
    // A branch is named by the move before its first one: starting at 10 it gets 9, or 8 in a
    // handicap game.
    content.studyNumber = shown.firstNumber - (content.study == MailStudyKind::Branch ? 1 : 0) - (handicap ? 1 : 0);
    const int shift = handicap ? -1 : 0;
    for (int n = shown.firstNumber;; ++n) {
        const CKifuRecord* record = recordHolding(path, n);
        const KIFU_REC* e = moveEntryOf(*record, n);
        if (!e) break;
        content.moves.push_back(moveLine(*record, *e, shift, true));
    }
    return content;
}

/*
 * Lays out a move mail as text: heading, optional settings line, then either handicap stones or an
 * optional study heading with its moves, and an empty line to close. Keywords follow the chosen
 * language, while digits, coordinates and padding follow the separate Japanese style flag. Moves
 * are added whole, in order, until the capacity is reached, and the result tells how many fitted.
 */
#include "mailgo/mail_text.h"

#include "mailgo/mail_comment.h"
#include "mailgo/mail_keywords.h"
#include "mailgo/mail_numbers.h"
#include "mailgo/mail_scan.h"
#include "platform/format.h"

#include <algorithm>

namespace {

constexpr int kPaddingColumns = 5;
constexpr int kPassWidth = 2;

std::u16string padding(int width, bool japaneseStyle)
{
    // Fills the position up to five columns: a pass, 2 wide, gets three blanks, and a position of
    // five or more gets none.
    const int n = std::clamp(kPaddingColumns - width, 0, 7);
    return std::u16string(static_cast<size_t>(n), japaneseStyle ? u'　' : u' ');
}

// A player's name as the settings line carries it: the marks that end a field there
// become the half-width ideographic comma, which the reader keeps inside the name.
std::u16string settingsName(std::u16string name)
{
    for (char16_t& c : name) {
        if (c == u',' || c == u'，' || c == u'、') c = u'､';
        else if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    }
    return name;
}

std::u16string settingsLine(const MAIL_KEYWORDS& words, const MAIL_SETTINGS_LINE& s)
{
    // White comes before black and komi has one decimal, so after the keyword a line may read
    // "Ann,Bob,0,6.5,19".
    return formatText(u"%s %s,%s,%d,%0.1f,%d", words.settings, settingsName(s.white), settingsName(s.black),
                      s.handicap, s.komi, s.boardSize) + u"\n";
}

std::u16string studyHeading(const MAIL_KEYWORDS& words, MailStudyKind kind, int number)
{
    // The insert keyword is the same in both languages. The choice yields a temporary string,
    // which the reference keeps alive to the end of the function.
    const std::u16string& keyword = kind == MailStudyKind::Branch      ? words.branch
                                    : kind == MailStudyKind::Reference ? words.reference
                                                                       : std::u16string(u"【挿入】");
    return formatText(u"%s %d", keyword, number) + u"\n";
}

}  // namespace

size_t mailCapacity(int maxMoves)
{
    // Allows 100 characters a move and counts at least 20 moves: 5 moves give 2000, 50 give 5000.
    return 100 * static_cast<size_t>(std::max(maxMoves, 20));
}

std::u16string mailHeadingLine(const MAIL_CONTENT& content)
{
    const MAIL_KEYWORDS words = mailKeywords(content.english);
    // A name that reads as a heading by itself goes alone, as long as it does not start
    // with a keyword that the reader would take off again.
    const MAIL_HEADING_RULES rules = mailHeadingRules(content.titlePattern);
    // A name that starts with a keyword is of the other kind and gets a further keyword in front,
    // so reading takes off just that one.
    if (!content.english && mailHeadingKind(content.gameName, rules) == MailHeadingKind::Pattern)
        return content.gameName + u"\n";
    return words.gameHeading + u" " + content.gameName + u"\n";
}

std::u16string mailMoveBlock(const MAIL_CONTENT& content, const MAIL_MOVE_LINE& move, bool withComment)
{
    const MAIL_KEYWORDS words = mailKeywords(content.english);
    std::u16string position;
    int width = kPassWidth;
    if (move.pass) {
        position = words.pass;
    } else {
        const MAIL_COORDINATES pair = mailCoordinatePair(move.x, move.y, content.japaneseStyle);
        position = pair.text;
        width = pair.width;
    }
    MAIL_COMMENT_TEXT comment;
    // Without comments the split result stays empty, so the same format gives a bare move line and
    // no continuation.
    if (withComment) comment = splitMailComment(move.comment);
    std::u16string block = formatText(words.moveFormat,
                                      mailNumberText(move.number, kMailMoveDigits, content.japaneseStyle),
                                      position, padding(width, content.japaneseStyle), comment.onMoveLine);
    block += u"\n";
    if (comment.split) block += comment.continuation + u"\n";
    return block;
}

MAIL_TEXT composeMailText(const MAIL_CONTENT& content)
{
    const MAIL_KEYWORDS words = mailKeywords(content.english);
    MAIL_TEXT result;
    std::u16string& text = result.text;
    text = mailHeadingLine(content);
    if (content.settings) text += settingsLine(words, *content.settings);
    // Stones replace study heading and moves altogether. These lines are not measured against the
    // capacity, and movesWritten stays 0.
    if (!content.handicapStones.empty()) {
        for (const MAIL_POINT& p : content.handicapStones)
            text += u"SB " + mailCoordinatePair(p.x, p.y, content.japaneseStyle).text + u"\n";
        text += u"\n";
        return result;
    }
    if (content.study != MailStudyKind::None) text += studyHeading(words, content.study, content.studyNumber);
    // Room for the closing line; a comment that does not fit is left out before a move is.
    const size_t room = content.capacity > 1 ? content.capacity - 1 : 0;
    for (const MAIL_MOVE_LINE& move : content.moves) {
        std::u16string block = mailMoveBlock(content, move, !move.comment.empty());
        // With room 1999 and 1950 characters written, an 80-character block is too long, but the
        // same move in 12 without its comment still fits.
        if (text.size() + block.size() > room && !move.comment.empty())
            block = mailMoveBlock(content, move, false);
        // Stopping here, not skipping, keeps the moves unbroken: a shorter later move must not
        // follow a gap.
        if (text.size() + block.size() > room) break;
        text += block;
        ++result.movesWritten;
    }
    text += u"\n";
    return result;
}

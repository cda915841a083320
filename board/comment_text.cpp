/*
 * Builds the strings the board shows for an entry, reading the entry and its record and changing
 * neither. entryCommentText gets the time from elapsedClockText, lets moveHeading set colour,
 * number and time into a heading, and appends the comment cut to the box limit. An empty result
 * means there is nothing to show.
 */
#include "board/comment_text.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "record/elapsed.h"
#include "record/kifu_record.h"

namespace {

constexpr int kTextBranch = 13000;
constexpr int kTextReference = 13001;
constexpr int kTextMoveHeading = 13002;
constexpr int kTextWhite = 10002;
constexpr int kTextBlack = 10003;
constexpr int kTextPass = 14003;

std::u16string colourWord(uint8_t kind)
{
    switch (kind) {
    case KIFU_WHITE: return loadTextCopy(kTextWhite);
    case KIFU_BLACK: return loadTextCopy(kTextBlack);
    case KIFU_PASS: return loadTextCopy(kTextPass);
    default: return u"?";
    }
}

std::u16string moveHeading(const KIFU_REC& entry, int numberOffset, const std::u16string& time)
{
    // Numbers below 1 are passed on without the offset; with an offset of -1, entry 2 is headed as
    // move 1.
    const int number = entry.number >= 1 ? entry.number + numberOffset : entry.number;
    return formatText(loadTextCopy(kTextMoveHeading), colourWord(entry.kind), number, time);
}

// The first limit code units, without leaving half of a surrogate pair behind.
std::u16string_view cutText(std::u16string_view text, size_t limit)
{
    if (text.size() <= limit) return text;
    size_t n = limit;
    // A high surrogate as the last unit kept has lost its partner, so it goes too and limit - 1
    // units remain.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
    return text.substr(0, n);
}

}  // namespace

std::u16string elapsedClockText(int16_t elapsed)
{
    if (elapsed == 0) return {};
    const int s = elapsedSeconds(elapsed);
    // 3725 seconds give 1, 62 % 60 = 2 and 5, shown as " 1:02:05".
    return formatText(u"%2d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
}

std::u16string entryCommentText(const KIFU_REC& entry, const CKifuRecord& holder, int numberOffset,
                                bool goBookDisplay)
{
    const std::u16string time = goBookDisplay ? std::u16string() : elapsedClockText(entry.elapsed);
    const char16_t* comment = holder.getComment(entry.commentIndex);
    // Without a comment the heading appears only for its time, so Go book display, which blanks
    // the time, returns nothing here.
    if (!comment) return time.empty() ? std::u16string() : moveHeading(entry, numberOffset, time);

    std::u16string text;
    if (entry.kind == KIFU_LINK)
        text = loadTextCopy(entry.linkType == LINK_BRANCH ? kTextBranch : kTextReference) + u"\r\n";
    else
        text = moveHeading(entry, numberOffset, time);
    text += cutText(comment, kCommentBoxTextLimit);
    return text;
}

std::u16string elapsedTotalsText(const ELAPSED_TOTALS& totals)
{
    if (totals.white == 0 && totals.black == 0) return {};
    return u"経過時間(概算)： 白＝" + formatDuration(totals.white) + u" 黒＝" + formatDuration(totals.black);
}

// The texts of the move list's rows.
#include "board/coordinates.h"
#include "board/move_list.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "platform/texts.h"
#include "record/elapsed.h"

namespace {

// The text is a format that receives the listed number and then the comment or time, so its
// placeholders must keep that order.
constexpr int kTextPassRow = 13007;
constexpr int kTextBranchHeading = 13004;
constexpr int kTextReferenceHeading = 13005;

// The comment cut to limit, on one line: a row cannot show line breaks.
std::u16string commentOf(const CKifuRecord& record, const KIFU_REC& entry, size_t limit)
{
    const char16_t* text = record.getComment(entry.commentIndex);
    if (!text) return {};
    // The cut comes before line breaks are joined, so the result can be shorter than limit.
    std::u16string line = std::u16string(text).substr(0, limit);
    std::u16string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // A CR before an LF is dropped and the LF becomes the space, so a CR LF pair yields one
        // space and not two. A lone CR or LF also becomes a space.
        if (line[i] == u'\r' && i + 1 < line.size() && line[i + 1] == u'\n') continue;
        out += line[i] == u'\r' || line[i] == u'\n' ? u' ' : line[i];
    }
    return out;
}

std::u16string limited(std::u16string text)
{
    if (text.size() > kMoveRowTextLimit) text.resize(kMoveRowTextLimit);
    return text;
}

}  // namespace

std::u16string MoveList::moveRowText(const CKifuRecord& record, const KIFU_REC& entry) const
{
    const int shown = entry.number + listNumberOffset(record);
    std::u16string tail = commentOf(record, entry, kMoveRowCommentLimit);
    // The time only fills the place of a missing comment; an entry with a comment never shows its
    // time here.
    if (tail.empty() && showTimes && entry.elapsed != 0) tail = formatDuration(elapsedSeconds(entry.elapsed));
    if (entry.kind == KIFU_PASS) return limited(formatText(loadTextCopy(kTextPassRow), shown, tail));

    const char16_t* first = columnLabelPadded(entry.x);
    const char16_t* second = rowLabelPadded(entry.y);
    if (coordinateSettings().coordinateOrigin == 2) std::swap(first, second);
    const bool japanese = platform().isJapaneseInterface();
    if (record.level == 0)
        return limited(formatText(japanese ? u"%3d　（%s，%s）　%s" : u"%3d (%s, %s) %s", shown, first, second, tail));
    // Variation rows also show the place within their line, counted from 1: with firstNumber 31,
    // entry 33 is position 3.
    const int position = entry.number - record.firstNumber + 1;
    return limited(formatText(japanese ? u"%3d : %d　（%s，%s）　%s" : u"%3d : %d (%s, %s) %s", shown, position, first,
                              second, tail));
}

std::u16string MoveList::variationRowText(const CKifuRecord& child, bool withNumber) const
{
    const std::u16string heading =
        loadTextCopy(child.recordKind == RECORD_REFERENCE ? kTextReferenceHeading : kTextBranchHeading);
    // A variation may still be empty. It then has no comment, and its number is taken from
    // firstNumber, so an empty branch from 31 with offset 0 is listed as 31 with the bare heading.
    const KIFU_REC* first = child.entryAt(0);
    const std::u16string comment = first ? commentOf(child, *first, kVariationRowCommentLimit) : std::u16string();
    if (!withNumber)
        return limited(comment.empty() ? heading : formatText(u"%s %s", heading, comment));
    const int shown = (first ? first->number : child.firstNumber) + listNumberOffset(child);
    return limited(comment.empty() ? formatText(u"%3d : %s", shown, heading)
                                   : formatText(u"%3d : %s %s", shown, heading, comment));
}

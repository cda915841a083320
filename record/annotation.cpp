/*
 * Reads answer kinds from comment prefixes and carries them through a tree of linked records.
 * applyProblemMarkers follows the links of a record into their children, where the child's first
 * comment is copied into the parent's store, because a comment index is valid only within its own
 * record. The prefix of that text then sets the kind of both link and child.
 */
#include "record/annotation.h"

#include "record/kifu_record.h"

namespace {

struct ANSWER_PREFIX {
    std::u16string_view prefix;
    int kind;
};

// Checked in this order: each kind's Japanese form before its ASCII one.
constexpr ANSWER_PREFIX kAnswerPrefixes[] = {
    {u"!正解:", ANSWER_CORRECT},   {u"&G:", ANSWER_CORRECT},   {u"!変化:", ANSWER_VARIATION},
    {u"&V:", ANSWER_VARIATION}, {u"!失敗:", ANSWER_FAILURE}, {u"&F:", ANSWER_FAILURE},
};

bool startsWithMarker(std::u16string_view text)
{
    return !text.empty() && (text.front() == u'!' || text.front() == u'&');
}

}  // namespace

int answerKindOfComment(std::u16string_view text)
{
    if (!startsWithMarker(text)) return ANSWER_NONE;
    for (const ANSWER_PREFIX& p : kAnswerPrefixes)
        if (text.starts_with(p.prefix)) return p.kind;
    return ANSWER_NONE;
}

std::u16string commentTextForEditing(std::u16string_view text, int answerKind)
{
    // Any text up to the first colon is cut, not just a known prefix: with a kind set, "&G:good"
    // becomes "good" and "!note:x" becomes "x". With ANSWER_NONE the marker stays visible.
    if (answerKind != ANSWER_NONE && startsWithMarker(text)) {
        const size_t colon = text.find(u':');
        if (colon != std::u16string_view::npos) return std::u16string(text.substr(colon + 1));
    }
    return std::u16string(text);
}

namespace {

std::u16string_view commentOf(const CKifuRecord& record, const KIFU_REC& entry)
{
    const char16_t* text = record.getComment(entry.commentIndex);
    return text ? std::u16string_view(text) : std::u16string_view();
}

void copyFirstCommentToLink(CKifuRecord& record, const KIFU_REC& first, KIFU_REC& link)
{
    CKifuRecord* holder = record.parent;
    if (!holder || first.commentIndex < 0 || !record.getComment(first.commentIndex)) return;
    const std::u16string text(commentOf(record, first));
    // Skipping an equal text keeps repeated runs from adding the same comment to the parent's
    // store again.
    if (link.commentIndex >= 0 && holder->getComment(link.commentIndex) && commentOf(*holder, link) == text) return;
    // The text is stored already: copy it as it is.
    const int index = holder->addComment(static_cast<int>(text.size()), text.c_str(), false);
    if (index < 0) return;  // a full store leaves the link as it was
    link.commentIndex = static_cast<int16_t>(index);
    const int kind = answerKindOfComment(text);
    // A comment without a known prefix is still copied, but the kinds set earlier stay.
    if (kind != ANSWER_NONE) {
        link.markType = static_cast<uint8_t>(kind);
        record.answerKind = kind;
    }
}

}  // namespace

void applyProblemMarkers(CKifuRecord& record, KIFU_REC* link)
{
    const KIFU_REC* first = record.getKifuDataByNumber(record.firstNumber);
    // A child without its first entry has nothing to copy, and its own links are not followed. The
    // main record goes on to its links even then.
    if (!first && record.parent) return;
    if (link && first) copyFirstCommentToLink(record, *first, *link);
    const int count = record.getEntryCount();
    for (int i = 0; i < count; ++i) {
        KIFU_REC* e = record.entryAt(i);
        if (e->kind != KIFU_LINK || e == first) continue;
        if (CKifuRecord* child = record.linkedChild(*e)) applyProblemMarkers(*child, e);
    }
}

#include "record/annotation.h"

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
    if (answerKind != ANSWER_NONE && startsWithMarker(text)) {
        const size_t colon = text.find(u':');
        if (colon != std::u16string_view::npos) return std::u16string(text.substr(colon + 1));
    }
    return std::u16string(text);
}

/*
 * Fills the word set of a move mail from cached texts, using the same ids for both sets.
 */
#include "mailgo/mail_keywords.h"

#include "platform/text_cache.h"

namespace {

MAIL_KEYWORDS englishKeywords()
{
    // The texts reach the fields of MAIL_KEYWORDS by position, so both lists must keep the order
    // of its declaration.
    return {cachedLanguageFreeText(10002), cachedLanguageFreeText(10003), cachedLanguageFreeText(14019),
            cachedLanguageFreeText(14000), cachedLanguageFreeText(13004), cachedLanguageFreeText(14002),
            cachedLanguageFreeText(14003), cachedLanguageFreeText(14004)};
}

MAIL_KEYWORDS tableKeywords()
{
    return {cachedText(10002), cachedText(10003), cachedText(14019), cachedText(14000),
            cachedText(13004), cachedText(14002), cachedText(14003), cachedText(14004)};
}

}  // namespace

MAIL_KEYWORDS mailKeywords(bool english)
{
    return english ? englishKeywords() : tableKeywords();
}

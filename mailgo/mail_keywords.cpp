#include "mailgo/mail_keywords.h"

#include "platform/texts.h"

namespace {

MAIL_KEYWORDS englishKeywords()
{
    return {u"White", u"Black", u"[GAME]", u"[SETTINGS]", u"[BRANCH]", u"[REFERENCE]", u"PASS",
            u"MOVE %s %s%s%s"};
}

MAIL_KEYWORDS tableKeywords()
{
    return {loadTextCopy(10002), loadTextCopy(10003), loadTextCopy(14019), loadTextCopy(14000),
            loadTextCopy(13004), loadTextCopy(14002), loadTextCopy(14003), loadTextCopy(14004)};
}

}  // namespace

MAIL_KEYWORDS mailKeywords(bool english)
{
    return english ? englishKeywords() : tableKeywords();
}

/*
 * Sends finished message texts to the installed backend. An over-long text is emptied, not
 * shortened, yet the call still goes out, so an oversized question still gets an answer.
 */
#include "platform/messages.h"

bool showMessage(WindowRef owner, MessageKind kind, std::u16string text, std::u16string_view title)
{
    if (text.size() > kMessageTextLimit)
        text.clear();
    return platform().messageBox(owner, kind, text, title);
}

WindowRef showTimedMessage(int seconds, const char16_t* title, std::u16string text)
{
    if (text.size() > kTimedNoticeTextLimit)
        text.clear();
    std::optional<std::u16string_view> caption;
    if (title) caption = title;
    return platform().showTimedNotice(seconds, caption, text);
}

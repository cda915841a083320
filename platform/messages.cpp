#include "platform/messages.h"

bool showMessage(WindowRef owner, MessageKind kind, std::u16string text, std::u16string_view title)
{
    if (text.size() > kMessageTextLimit)
        text.clear();
    return platform().messageBox(owner, kind, text, title);
}

// The message-box helpers. The text is a printf-style format (see format.h) cut to
// 512 characters; a text that does not fit is shown empty.
#pragma once

#include "platform/format.h"
#include "platform/platform.h"

#include <string_view>

constexpr size_t kMessageTextLimit = 512;
constexpr size_t kTimedNoticeTextLimit = 400;

bool showMessage(WindowRef owner, MessageKind kind, std::u16string text, std::u16string_view title);
WindowRef showTimedMessage(int seconds, const char16_t* title, std::u16string text);

// Yes / No, owned by the last activated window; true for Yes.
template <class... A>
bool askYesNo(std::u16string_view format, std::u16string_view title, const A&... args)
{
    return showMessage(0, MessageKind::YesNo, formatText(format, args...), title);
}

// Yes / No, owned by the given window; true for Yes.
template <class... A>
bool askYesNoOwned(WindowRef owner, std::u16string_view format, std::u16string_view title, const A&... args)
{
    return showMessage(owner, MessageKind::YesNo, formatText(format, args...), title);
}

// OK, owned by the last activated window.
template <class... A>
void showNotice(std::u16string_view format, std::u16string_view title, const A&... args)
{
    showMessage(0, MessageKind::Notice, formatText(format, args...), title);
}

// A notice that closes itself after seconds (0 = stays until closed), titled with title
// or, when it is null, with the dialog's own title. A text longer than 400 characters,
// or an empty one, shows nothing. Returns the notice window or 0.
template <class... A>
WindowRef showTimedNotice(int seconds, const char16_t* title, std::u16string_view format, const A&... args)
{
    return showTimedMessage(seconds, title, formatText(format, args...));
}

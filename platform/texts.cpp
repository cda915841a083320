/*
 * Copies string-table entries into fixed, null-terminated buffers, and reports a missing number in
 * the interface language.
 */
#include "platform/texts.h"

#include "platform/messages.h"
#include "platform/platform.h"

namespace {

char16_t g_sharedText[kTextBufferSize];
// Separate from the shared buffer, so loadTextCopy leaves a pointer from loadText valid.
char16_t g_copyText[kTextBufferSize];

void showMissingString(int id)
{
    if (platform().isJapaneseInterface())
        showNotice(u"コード(%d)に該当する文字列が見つかりません。", u"文字列取得", id);
    else
        showNotice(u"No string found for Code(%d).", u"Load String", id);
}

const char16_t* fetchInto(char16_t* buffer, int id)
{
    std::u16string text;
    buffer[0] = 0;
    if (!platform().fetchString(id, text)) {
        if (id >= 0) showMissingString(id);
        return buffer;
    }
    // The system cuts longer entries at the buffer size.
    const size_t n = text.size() < kTextBufferSize - 1 ? text.size() : kTextBufferSize - 1;
    text.copy(buffer, n);
    // copy adds no terminator; n is at most 1023, so this stays inside the buffer.
    buffer[n] = 0;
    return buffer;
}

}  // namespace

const char16_t* loadText(int id)
{
    return fetchInto(g_sharedText, id);
}

std::u16string loadTextCopy(int id)
{
    return fetchInto(g_copyText, id);
}

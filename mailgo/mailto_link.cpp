/*
 * Builds mailto links from UTF-16 text by percent-encoding its UTF-8 bytes. A body is encoded
 * first, line by line, and then joined unchanged to the encoded address and subject, so a plain
 * body must not be passed in.
 */
#include "mailgo/mailto_link.h"

#include "platform/utf.h"

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

constexpr std::u16string_view kEscapedLineEnd = u"%0d%0a";

}  // namespace

std::u16string percentEncodeMailto(std::u16string_view text, std::u16string_view keep)
{
    static const char hex[] = "0123456789ABCDEF";
    std::u16string out;
    for (const unsigned char c : utf16ToUtf8(text)) {
        // The ASCII test stops a byte of a longer UTF-8 sequence from matching a character in
        // keep. "あ" becomes "%E3%81%82".
        if (isUnreserved(c) || (c < 0x80 && keep.find(static_cast<char16_t>(c)) != std::u16string_view::npos)) {
            out += static_cast<char16_t>(c);
            continue;
        }
        out += u'%';
        out += static_cast<char16_t>(hex[c >> 4]);
        out += static_cast<char16_t>(hex[c & 15]);
    }
    return out;
}

std::u16string mailtoBodyFromText(std::u16string_view text)
{
    // The closing line of a composed text is the last line feed on its own.
    if (!text.empty() && text.back() == u'\n') text.remove_suffix(1);
    std::u16string body;
    size_t start = 0;
    // The bound includes the end, so an empty last line is still handled. "H", "M" and the closing
    // line become "H%0d%0aM%0d%0a%20%0d%0a": the closing line carries one encoded space.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        if (end == text.size()) {
            body += percentEncodeMailto(line);
            break;
        }
        body += percentEncodeMailto(line);
        body += kEscapedLineEnd;
        start = end + 1;
    }
    body += percentEncodeMailto(u" ");
    body += kEscapedLineEnd;
    return body;
}

std::u16string buildMailtoLink(std::u16string_view address, std::u16string_view subject,
                               std::u16string_view encodedBody)
{
    std::u16string link = u"mailto:";
    link += percentEncodeMailto(address, u"@");
    link += u"?Subject=";
    link += percentEncodeMailto(subject);
    link += u"&body=";
    link += encodedBody;
    // Length is measured after encoding; a link over the limit comes back empty, never cut.
    if (link.size() > kMailtoLinkLimit) return {};
    return link;
}

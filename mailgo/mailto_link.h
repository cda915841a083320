// mailto links (RFC 6068): every character outside the unreserved set travels as
// percent-encoded UTF-8, so that a name or a comment can add no header or recipient.
#pragma once

#include <string>
#include <string_view>

// Longest link handed to the shell.
constexpr size_t kMailtoLinkLimit = 1024;

std::u16string percentEncodeMailto(std::u16string_view text, std::u16string_view keep = {});

// A composed clipboard text as a mailto body: each line end becomes the escaped CR LF,
// and the closing empty line becomes a blank with a line end.
std::u16string mailtoBodyFromText(std::u16string_view text);

// "mailto:%s?Subject=%s&body=%s"; the body is already encoded. Empty when the link
// would be longer than kMailtoLinkLimit.
std::u16string buildMailtoLink(std::u16string_view address, std::u16string_view subject,
                               std::u16string_view encodedBody);

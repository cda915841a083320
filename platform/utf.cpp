/*
 * Converts between UTF-8 and UTF-16 and checks UTF-8, without an error path in the conversions:
 * what cannot be decoded becomes U+FFFD. Both UTF-8 readers pass ASCII bytes straight through and
 * leave the rest to decodeOne, so they agree on what is malformed.
 */
#include "platform/utf.h"

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point or -1, and the length used.
long decodeOne(std::string_view s, size_t i, size_t& used)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // Stays 1 on failure, so reading resumes at the very next byte: E3 81 41 gives two U+FFFD and
    // then A.
    used = 1;
    if (c < 0x80) return c;
    int n;
    long cp;
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
    else return -1;
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the last code point: E0 80 80 would
    // decode to 0, and F4 90 80 80 to 0x110000.
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    used = static_cast<size_t>(n) + 1;
    return cp;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view s)
{
    // Never more code units than bytes: a four-byte sequence gives two.
    std::u16string out(s.size(), u'\0');
    char16_t* o = out.data();
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            *o++ = c;
            ++i;
            continue;
        }
        size_t used;
        const long cp = decodeOne(s, i, used);
        i += used;
        if (cp < 0) *o++ = u'\uFFFD';
        else if (cp < 0x10000) *o++ = static_cast<char16_t>(cp);
        else {
            *o++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    // Drops the unused tail, since multi-byte sequences give fewer units than bytes.
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

bool isValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t used;
        if (decodeOne(s, i, used) < 0) return false;
        i += used;
    }
    return true;
}

std::string utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    // Room for the worst case: a single unit needs at most three bytes, and a pair needs four for
    // its two units.
    out.reserve(s.size() * 3);
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned long cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // D842 DFB7 gives 0x10000 + 0x10800 + 0x3B7 = 0x20BB7, written below as F0 A0 AE B7.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // The low half is used up here; otherwise the next pass would see it as unpaired.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

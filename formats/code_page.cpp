/*
 * Converts between code pages and UTF-16 in steps of falling size: the whole text, then pieces cut
 * where no character is split, then single characters with a substitute. A finer step runs only
 * when the coarser one failed, so clean text needs one platform call at most and damage stays
 * within its piece. Pieces are taken from left to right and appended, which keeps the order of the
 * text.
 */
#include "formats/code_page.h"

#include "platform/platform.h"

namespace {

// Bytes below 0x40 are never the second byte of a double-byte character in the
// ASCII-based code pages, so a text can be cut after them without splitting one.
bool isSafeCut(unsigned char byte) { return byte < 0x40; }

// At each position one to four bytes are tried, shortest first, and the first length that converts
// is taken. When none does, a single byte becomes U+FFFD and the scan moves on by one, so the byte
// after a damaged one can still start a character.
void decodePieceByCharacters(int codePage, std::string_view piece, std::u16string& out)
{
    std::size_t i = 0;
    while (i < piece.size()) {
        std::u16string part;
        std::size_t used = 0;
        for (std::size_t n = 1; n <= 4 && i + n <= piece.size(); ++n) {
            if (platform().decodeCodePage(codePage, piece.substr(i, n), part)) {
                used = n;
                break;
            }
        }
        if (used == 0) {
            out.push_back(u'\uFFFD');
            ++i;
        } else {
            out += part;
            i += used;
        }
    }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void encodePieceByCharacters(int codePage, std::u16string_view piece, std::string& out)
{
    for (std::size_t i = 0; i < piece.size();) {
        std::size_t n = 1;
        // A surrogate pair is passed as one unit, so a character above U+FFFF that fails gives one
        // '?' and not two.
        if (isHighSurrogate(piece[i]) && i + 1 < piece.size() && isLowSurrogate(piece[i + 1])) n = 2;
        std::string part;
        if (platform().encodeCodePage(codePage, piece.substr(i, n), part)) out += part;
        else out.push_back('?');
        i += n;
    }
}

}  // namespace

std::u16string decodeCodePageLenient(int codePage, std::string_view bytes)
{
    // Seven-bit text without an escape reads the same in every code page the core uses;
    // it is widened as it is checked.
    std::u16string out(bytes.size(), u'\0');
    std::size_t ascii = 0;
    for (; ascii < bytes.size(); ++ascii) {
        const auto c = static_cast<unsigned char>(bytes[ascii]);
        // An escape ends the shortcut because encodings such as ISO-2022-JP write their characters
        // in seven-bit bytes after it.
        if (c >= 0x80 || c == 0x1B) break;
        out[ascii] = c;
    }
    if (ascii == bytes.size()) return out;
    if (platform().decodeCodePage(codePage, bytes, out)) return out;
    // Drops the widened prefix and whatever the failed call left.
    out.clear();
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && !isSafeCut(static_cast<unsigned char>(bytes[end]))) ++end;
        // The cut byte joins the piece it ends, so every pass advances. The bytes 82 A0 20 41 make
        // pieces of three and one.
        if (end < bytes.size()) ++end;
        const std::string_view piece = bytes.substr(start, end - start);
        std::u16string part;
        if (platform().decodeCodePage(codePage, piece, part)) out += part;
        else decodePieceByCharacters(codePage, piece, out);
        start = end;
    }
    return out;
}

std::string encodeCodePageLenient(int codePage, std::u16string_view text)
{
    std::string out;
    if (platform().encodeCodePage(codePage, text, out)) return out;
    out.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] >= 0x80) ++end;
        if (end < text.size()) ++end;
        const std::u16string_view piece = text.substr(start, end - start);
        std::string part;
        if (platform().encodeCodePage(codePage, piece, part)) out += part;
        else encodePieceByCharacters(codePage, piece, out);
        start = end;
    }
    return out;
}

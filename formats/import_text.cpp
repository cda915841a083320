/*
 * Delivers a record as cleaned UTF-16 text with its format, from a file, the clipboard or text
 * handed over. Files get their format from the ending, while the other two are taken as SGF and
 * share one path that starts at the first "(". The out argument is changed only when the result is
 * Loaded.
 */
#include "formats/import_text.h"

#include "formats/code_page.h"
#include "platform/platform.h"
#include "store/file_io.h"

#include <filesystem>
#include <system_error>

namespace {

ImportLoad fromText(std::u16string text, IMPORT_TEXT& out)
{
    // Text before the record is cut away: "Hi (;GM[1])" becomes "(;GM[1])". Without a "(" there is
    // no record to look for.
    const size_t open = text.find(u'(');
    if (open == std::u16string::npos) return ImportLoad::NoText;
    text.erase(0, open);
    cleanRecordText(text, true);
    out.text = std::move(text);
    out.format = RecordFileFormat::Sgf;
    return ImportLoad::Loaded;
}

}  // namespace

ImportLoad loadImportFile(const std::u16string& path, IMPORT_TEXT& out)
{
    const RecordFileFormat format = recordFileFormat(path);
    if (format == RecordFileFormat::Unknown) return ImportLoad::UnknownFormat;
    std::error_code ec;
    // The error_code form reports a missing file as a result instead of throwing.
    const auto size = std::filesystem::file_size(fsPath(path), ec);
    if (ec) return ImportLoad::Unreadable;
    // readFileBytes stops at its limit; a cut record must not pass for a whole one.
    if (size > kMaxImportFileSize || size > kMaxDataFileSize) return ImportLoad::TooLarge;
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes)) return ImportLoad::Unreadable;
    out.text = decodeRecordBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    cleanRecordText(out.text, true);
    out.format = format;
    return ImportLoad::Loaded;
}

ImportLoad loadImportClipboard(IMPORT_TEXT& out)
{
    std::u16string text;
    if (!platform().getClipboardText(text)) return ImportLoad::NoText;
    return fromText(std::move(text), out);
}

ImportLoad loadImportText(std::u16string_view text, IMPORT_TEXT& out)
{
    return fromText(std::u16string(text), out);
}

std::u16string decodeDroppedContents(std::string_view bytes)
{
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
            // FE first means that the high byte of each pair comes first.
            const bool big = b0 == 0xFE;
            std::u16string out;
            out.reserve(bytes.size() / 2);
            // Starts behind the mark and needs a full pair, so an odd last byte is dropped: FF FE
            // 41 00 42 gives "A".
            for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
                const unsigned lo = static_cast<unsigned char>(bytes[i + (big ? 1 : 0)]);
                const unsigned hi = static_cast<unsigned char>(bytes[i + (big ? 0 : 1)]);
                // With FE FF in front, the bytes 30 42 become U+3042.
                out.push_back(static_cast<char16_t>(hi << 8 | lo));
            }
            return out;
        }
    }
    return decodeCodePageLenient(kCodePageAnsi, bytes);
}

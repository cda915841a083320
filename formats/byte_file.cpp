/*
 * Turns UTF-16 paths into filesystem paths and moves whole files between disk and memory. Reading
 * learns the size before it allocates, so the caller's limit holds before any content is loaded.
 * Writing fills a sibling file and renames it, so the target keeps its old content until the new
 * bytes are flushed.
 */
#include "formats/byte_file.h"

#include "platform/utf.h"

#include <fstream>
#include <system_error>

std::filesystem::path toFsPath(std::u16string_view path)
{
#ifdef _WIN32
    return std::filesystem::path(std::wstring(path.begin(), path.end()));
#else
    return std::filesystem::path(utf16ToUtf8(path));
#endif
}

bool readFileBytes(std::u16string_view path, std::string& bytes, std::size_t maxBytes)
{
    // Opening at the end makes tellg return the file's size.
    std::ifstream in(toFsPath(path), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) return false;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    // The size test keeps an empty file a success whatever the zero-length read reports.
    return static_cast<bool>(in.read(bytes.data(), size)) || size == 0;
}

bool writeFileBytes(std::u16string_view path, std::string_view bytes)
{
    const std::filesystem::path target = toFsPath(path);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        // The block closes the stream before the rename, which Windows can refuse for an open
        // file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

/*
 * Wraps std::filesystem and file streams for UTF-16 paths and reports failure through return
 * values; the filesystem queries take an error_code instead of throwing.
 */
#include "store/file_io.h"

#include <fstream>
#include <system_error>

bool readFileBytes(const std::u16string& path, std::vector<uint8_t>& out)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fsPath(path), ec))
        return false;
    std::ifstream in(fsPath(path), std::ios::binary);
    if (!in)
        return false;
    out.clear();
    char buffer[65536];
    // Reads in pieces of 65536 bytes up to the size cap. A 70000-byte file gives 65536 and then
    // 4464; the short piece ends the loop.
    while (out.size() < kMaxDataFileSize) {
        const size_t want = std::min(sizeof buffer, kMaxDataFileSize - out.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        const auto got = static_cast<size_t>(in.gcount());
        out.insert(out.end(), buffer, buffer + got);
        if (got < want)
            break;
    }
    // Reaching the end sets eof and fail but not bad, so a short last piece still counts as
    // success.
    return !in.bad();
}

bool fileExists(const std::u16string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(fsPath(path), ec);
}

bool folderExists(const std::u16string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(fsPath(path), ec);
}

bool removeFile(const std::u16string& path)
{
    std::error_code ec;
    std::filesystem::remove(fsPath(path), ec);
    // symlink_status does not follow links, so a link left behind counts as present even without
    // its target.
    return !std::filesystem::exists(std::filesystem::symlink_status(fsPath(path), ec));
}

bool isPlainFileName(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\:") == std::u16string_view::npos &&
           name.find(u'\0') == std::u16string_view::npos;
}

/*
 * Saves a file through a chain of steps that stops at the first failure: write the temporary file,
 * keep a copy of a damaged original, run the caller's hook, rename over the target. Only the first
 * step goes through the replaceable sink, a pointer shared by the whole program that falls back to
 * the disk sink.
 */
#include "store/safe_file.h"

#include "store/damaged_copy.h"
#include "store/file_io.h"

#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

class DiskFileSink : public IFileSink {
public:
    bool writeNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override
    {
#ifdef _WIN32
        std::FILE* file = _wfopen(fsPath(path).c_str(), L"wb");
#else
        std::FILE* file = std::fopen(fsPath(path).c_str(), "wb");
#endif
        if (!file)
            return false;
        bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fflush comes first because it hands the C library's buffer to the system, and only what
        // the system holds can be forced to disk next. Each call stands before "&& ok", so it runs
        // after an earlier failure too and the file is closed on every path.
        ok = std::fflush(file) == 0 && ok;
#ifdef _WIN32
        ok = _commit(_fileno(file)) == 0 && ok;
#else
        ok = fsync(fileno(file)) == 0 && ok;
#endif
        ok = std::fclose(file) == 0 && ok;
        return ok;
    }
};

DiskFileSink g_disk;
IFileSink* g_sink = nullptr;

}  // namespace

IFileSink& fileSink()
{
    return g_sink ? *g_sink : g_disk;
}

void setFileSink(IFileSink* sink)
{
    // Only the pointer is kept, so the caller must keep the sink alive while it is installed.
    g_sink = sink;
}

std::u16string temporaryPathFor(const std::u16string& path)
{
    return path + u"~new";
}

bool replaceFile(const std::u16string& from, const std::u16string& to)
{
    // std::filesystem::rename replaces an existing target on both builds (on
    // Windows it moves with MOVEFILE_REPLACE_EXISTING).
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

bool writeFileSafely(const std::u16string& path, std::span<const uint8_t> bytes,
                     const std::function<bool()>& beforeReplace)
{
    const std::u16string temp = temporaryPathFor(path);
    const bool ok = fileSink().writeNewFile(temp, bytes) && keepDamagedOriginal(path) &&
                    (!beforeReplace || beforeReplace()) && replaceFile(temp, path);
    if (!ok)
        removeFile(temp);
    return ok;
}

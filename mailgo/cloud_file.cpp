/*
 * Covers the way of a move text to and from a cloud folder: finding a study file, taking its write
 * time, reading its bytes and judging whether they have fully arrived, and encoding and writing a
 * text. Reading does not judge completeness, so callers ask isCompleteCloudText about the bytes.
 * Failures come back as false or an empty path.
 */
#include "mailgo/cloud_file.h"

#include "mailgo/cloud_names.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/safe_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <share.h>
#endif

namespace fs = std::filesystem;

bool cloudFileTime(const std::u16string& path, CLOUD_TIME& out)
{
    std::error_code ec;
    if (!fs::is_regular_file(fsPath(path), ec)) return false;
    const fs::file_time_type written = fs::last_write_time(fsPath(path), ec);
    if (ec) return false;
    using namespace std::chrono;
    // Rounds down to whole seconds. Taking the day off next leaves a time of day that is never
    // negative, even before 1970.
    const auto utc = floor<seconds>(file_clock::to_sys(written));
    const auto day = floor<days>(utc);
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(utc - day);
    out = {};
    out.year = static_cast<int16_t>(static_cast<int>(date.year()));
    out.month = static_cast<uint8_t>(static_cast<unsigned>(date.month()));
    out.day = static_cast<uint8_t>(static_cast<unsigned>(date.day()));
    out.hour = static_cast<uint8_t>(clock.hours().count());
    out.minute = static_cast<uint8_t>(clock.minutes().count());
    out.second = static_cast<uint8_t>(clock.seconds().count());
    return out.year > 0;
}

bool readCloudFileBytes(const std::u16string& path, std::vector<uint8_t>& out)
{
    if (!fileExists(path)) return false;
#ifdef _WIN32
    // Denies writing to others while the file is open, and fails if somebody already has it open
    // for writing.
    std::FILE* file = _wfsopen(fsPath(path).c_str(), L"rb", _SH_DENYWR);
#else
    std::FILE* file = std::fopen(fsPath(path).c_str(), "rb");
#endif
    if (!file) return false;
    out.clear();
    uint8_t buffer[16384];
    size_t got = 0;
    while (out.size() < kMaxDataFileSize && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.insert(out.end(), buffer, buffer + got);
    // fread returns 0 at the end and on an error alike; only ferror tells them apart, and it has
    // to be asked before the close.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool isCompleteCloudText(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || bytes[0] != 0xFF || bytes[1] != 0xFE) return false;
    auto unitFromEnd = [&](size_t k) -> char16_t {
        const size_t at = bytes.size() - 2 * (k + 1);
        return static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
    };
    // Leaves out the byte-order mark, so the checks below cannot run into it.
    const size_t units = bytes.size() / 2 - 1;
    // The last line is empty: a line end, then another (a CR before either is allowed).
    size_t k = 0;
    // A text ending in CR LF CR LF passes: LF at k = 0, CR skipped, LF at k = 2. After "a" CR LF,
    // k = 2 finds the "a" and the text counts as unfinished.
    if (k >= units || unitFromEnd(k) != u'\n') return false;
    ++k;
    if (k < units && unitFromEnd(k) == u'\r') ++k;
    return k < units && unitFromEnd(k) == u'\n';
}

std::vector<uint8_t> cloudFileBytes(std::u16string_view text)
{
    if (!text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    bytes.reserve(2 + text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

bool writeCloudFile(const std::u16string& path, std::u16string_view text)
{
    return writeFileSafely(path, cloudFileBytes(text));
}

std::u16string findStudyFile(const std::u16string& folder, const std::u16string& base, char16_t colour)
{
    std::vector<std::u16string> found;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run and the result is empty.
    for (fs::directory_iterator it(fsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::u16string name = it->path().filename().u16string();
        if (isStudyFileName(name, base, colour) && it->is_regular_file(ec)) found.push_back(name);
    }
    if (found.empty()) return {};
    // Directory order is not defined. The three-digit numbers make name order follow the branch
    // number, 002 before 010.
    std::sort(found.begin(), found.end());
    return joinPath(folder, found.front());
}

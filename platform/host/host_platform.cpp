/*
 * Serves the core from values held in the object and from the C library, with no window or desktop
 * involved. Boxes, notices and opened targets are appended to public vectors, and questions draw
 * their replies from a queue filled beforehand. File times, a fixed clock with its offset and the
 * UTC clock all pass through one count of seconds since 1970. UTF-8 goes to the UTF helpers, other
 * code pages to iconv through one shared cache. That cache has no lock and its converters carry
 * state, so conversions must not run on two threads at once.
 */
#include "platform/host/host_platform.h"

#include "platform/utf.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iconv.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace {

// The views point at string literals, which live as long as the program, so the table owns no
// text.
const std::map<int, std::u16string_view>& stringTable()
{
// The empty u"" literal joins the plain literal after it and makes the whole UTF-16: STR(7, "Yes")
// gives {7, u"Yes"}.
#define STR(id, text) {id, u"" text},
    static const std::map<int, std::u16string_view> table = {
#include "resources/strings.inc"
    };
#undef STR
    return table;
}

// Days from 1970-01-01 to a Gregorian date, negative before it; m must be 1-12. Years are counted
// from March, so a leap day falls at the end and one formula fits the month lengths. For
// 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 -
// 719468 is 0.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: year -1 falls
    // in era -1 with yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil, with the time of day added. millis is stored as given and never
// carried into the seconds.
DATE_TIME fromSeconds(long long secs, int millis)
{
    long long days = secs / 86400;
    long long rem = secs % 86400;
    // Times before 1970 must still count forward within their day: -1 second becomes day -1 and
    // 86399, which is 23:59:59 on 1969-12-31.
    if (rem < 0) { rem += 86400; --days; }
    DATE_TIME t;
    // civil_from_days
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. For doe 135080 that is 135080 - 92 + 3 - 0 =
    // 134991, giving year 369 of the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months since March, 0-11. Values 10 and 11 are January and February, which belong to the
    // next calendar year, so the year below gains one for them.
    const unsigned mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    t.millisecond = millis;
    // Adding 11 keeps the sum positive for negative days and puts day 0 on 4; day -1 gives 10 % 7
    // = 3, a Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return t;
}

// Descriptors stay open for the run: opening one costs more than most conversions.
class ConverterCache {
public:
    ConverterCache() = default;
    // A copy would close the same descriptors a second time in its destructor.
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache()
    {
        for (const auto& entry : open_)
            iconv_close(entry.second);
    }

    iconv_t get(const char* to, const char* from)
    {
        const auto key = std::make_pair(std::string(to), std::string(from));
        const auto it = open_.find(key);
        if (it != open_.end()) {
            // The last conversion may have ended in a shift state, which would change how the next
            // text is read.
            iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
            return it->second;
        }
        iconv_t cd = iconv_open(to, from);
        // A failed open is not stored, so the caller sees the -1 and a later request tries again.
        if (cd != reinterpret_cast<iconv_t>(-1))
            open_.emplace(key, cd);
        return cd;
    }

private:
    std::map<std::pair<std::string, std::string>, iconv_t> open_;
};

iconv_t openConverter(const char* to, const char* from)
{
    // Created at the first conversion and destroyed at program exit. The cache owns the
    // descriptors, so callers must not close them.
    static ConverterCache cache;
    return cache.get(to, from);
}

// Leaves out as it was when there is no such converter. On bad input it returns false with out
// holding what was converted up to there; empty input succeeds with an empty out.
bool convert(const char* to, const char* from, std::string_view in, std::string& out)
{
    iconv_t cd = openConverter(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    std::string src(in);
    char* inPtr = src.data();
    size_t inLeft = src.size();
    char buf[4096];
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, static_cast<size_t>(outPtr - buf));
        // E2BIG only means buf is full: its content is already appended, and the next pass goes on
        // from inPtr with buf empty again. Other errors, such as a broken sequence or a character
        // the target lacks, end the conversion.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) { ok = false; break; }
    }
    return ok;
}

// To glibc's own wide form in one step (UTF-16 would go through it and a second
// converter), then to UTF-16 here. A character per byte is room enough for almost
// every text, so iconv runs once.
bool decodeToUtf16(const char* from, std::string_view in, std::u16string& out)
{
    iconv_t cd = openConverter("WCHAR_T", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Each element is read below as one whole code point, which needs a 32-bit wchar_t.
    static_assert(sizeof(wchar_t) == 4);
    std::size_t capacity = in.size() + 16;
    auto wide = std::make_unique_for_overwrite<wchar_t[]>(capacity);
    char* inPtr = const_cast<char*>(in.data());  // iconv only reads it
    size_t inLeft = in.size();
    size_t count = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(wide.get() + count);
        size_t outLeft = (capacity - count) * sizeof(wchar_t);
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // iconv moves outPtr on even when it reports an error, so this also counts the characters
        // written before the stop.
        count = static_cast<size_t>(reinterpret_cast<wchar_t*>(outPtr) - wide.get());
        if (r != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) { ok = false; break; }
        // Only the first count characters are initialised, so only they are copied; inPtr already
        // stands at the first unread byte.
        auto larger = std::make_unique_for_overwrite<wchar_t[]>(capacity * 2);
        std::copy(wide.get(), wide.get() + count, larger.get());
        wide = std::move(larger);
        capacity *= 2;
    }
    // One unit per character to begin with. Each character above U+FFFF adds one more, so n ends
    // equal to the size.
    out.resize(count);
    std::size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        const auto c = static_cast<uint32_t>(wide[i]);
        if (c < 0x10000) {
            out[n++] = static_cast<char16_t>(c);
            continue;
        }
        out.resize(out.size() + 1);  // a surrogate pair: rare enough to grow for
        // U+1F600 leaves 0xF600 after the subtraction: the upper bits 0x3D give 0xD83D, the lower
        // ten bits 0x200 give 0xDE00.
        out[n++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out[n++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    return ok;
}

// iconv's names of the code pages the core asks for; 0 (the system's ANSI code page)
// is Shift_JIS, as on a Japanese system.
const char* iconvName(int codePage)
{
    struct Name {
        int codePage;
        const char* iconv;
    };
    static constexpr Name kNames[] = {
        {0, "CP932"},          {932, "CP932"},        {65001, "UTF-8"},      {20932, "EUC-JP"},
        {51932, "EUC-JP"},     {50220, "ISO-2022-JP"}, {936, "CP936"},       {20936, "GB2312"},
        {54936, "GB18030"},    {949, "CP949"},        {51949, "EUC-KR"},     {1361, "JOHAB"},
        {950, "CP950"},        {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"},
        {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"}, {28597, "ISO-8859-7"},
        {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
        {1250, "CP1250"},      {1251, "CP1251"},      {1252, "CP1252"},      {1253, "CP1253"},
        {1254, "CP1254"},      {1255, "CP1255"},      {1256, "CP1256"},      {1257, "CP1257"},
        {1258, "CP1258"},      {874, "CP874"},        {20866, "KOI8-R"},     {21866, "KOI8-U"},
        {866, "CP866"},        {437, "CP437"},        {850, "CP850"},        {20127, "ASCII"},
        {10000, "MACINTOSH"},
    };
    for (const Name& name : kNames)
        if (name.codePage == codePage) return name.iconv;
    // Both callers turn null into false and leave their output untouched.
    return nullptr;
}

}  // namespace

// Goes through seconds so that carries reach the day, month and year: 2023-12-31 23:30 plus 540
// minutes is 2024-01-01 08:30. The weekday is worked out anew and the milliseconds are kept.
DATE_TIME addMinutes(const DATE_TIME& t, long long minutes)
{
    const long long secs = daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
                           t.hour * 3600LL + t.minute * 60LL + t.second + minutes * 60;
    return fromSeconds(secs, t.millisecond);
}

bool HostPlatform::fetchString(int id, std::u16string& out)
{
    const auto& table = stringTable();
    const auto it = table.find(id);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

bool HostPlatform::messageBox(WindowRef owner, MessageKind kind, std::u16string_view text, std::u16string_view title)
{
    // A Notice reports true and takes nothing from the queue, so scripted answers line up with the
    // YesNo questions alone.
    bool answer = true;
    if (kind == MessageKind::YesNo) {
        answer = defaultAnswer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
    }
    messages.push_back({owner, kind, std::u16string(text), std::u16string(title), answer});
    if (echoMessages)
        std::fprintf(stderr, "%s: %s\n", utf16ToUtf8(title).c_str(), utf16ToUtf8(text).c_str());
    return answer;
}

WindowRef HostPlatform::showTimedNotice(int seconds, std::optional<std::u16string_view> title,
                                        std::u16string_view text)
{
    if (text.empty()) return 0;
    std::optional<std::u16string> caption;
    if (title) caption = std::u16string(*title);
    timedNotices.push_back({seconds, caption, std::u16string(text)});
    if (echoMessages)
        std::fprintf(stderr, "%s\n", utf16ToUtf8(text).c_str());
    // The first notice gets 1, the second 2; emptying timedNotices starts the numbers over.
    return timedNotices.size();  // a distinct non-zero handle per notice
}

DATE_TIME HostPlatform::utcNow()
{
    if (fixedUtc) return *fixedUtc;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return fromSeconds(ms / 1000, static_cast<int>(ms % 1000));
}

// Without a fixed clock the C library's time zone decides, localOffsetMinutes plays no part and
// millisecond stays 0.
DATE_TIME HostPlatform::localNow()
{
    if (fixedUtc) return addMinutes(*fixedUtc, localOffsetMinutes);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DATE_TIME t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.dayOfWeek = local.tm_wday;
    return t;
}

bool HostPlatform::getClipboardText(std::u16string& out)
{
    // An unset clipboard is not the same as one holding an empty text, which returns true.
    if (!clipboard) return false;
    out = *clipboard;
    return true;
}

bool HostPlatform::setClipboardText(std::u16string_view text)
{
    clipboard = std::u16string(text);
    return true;
}

bool HostPlatform::shellOpen(std::u16string_view target)
{
    opened.emplace_back(target);
    return true;
}

bool HostPlatform::decodeCodePage(int codePage, std::string_view bytes, std::u16string& out)
{
    // Malformed UTF-8 still fills out, with U+FFFD for the bad bytes; only the result tells the
    // caller.
    if (codePage == 65001) {
        out = utf8ToUtf16(bytes);
        return isValidUtf8(bytes);
    }
    const char* name = iconvName(codePage);
    return name && decodeToUtf16(name, bytes, out);
}

bool HostPlatform::encodeCodePage(int codePage, std::u16string_view text, std::string& out)
{
    // Unpaired surrogates are already U+FFFD here, so encoding to UTF-8 succeeds even for them.
    const std::string utf8 = utf16ToUtf8(text);
    if (codePage == 65001) {
        out = utf8;
        return true;
    }
    const char* name = iconvName(codePage);
    return name && convert(name, "UTF-8", utf8, out);
}

namespace {

std::optional<DATE_TIME> writeTimeOf(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a regular file counts as one and gives the time of its
    // target.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return fromSeconds(static_cast<long long>(info.st_mtim.tv_sec), 0);
}

}  // namespace

FolderListing HostPlatform::listFolderFiles(std::u16string_view folder, const FolderFileSink& take)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(fs::path(utf16ToUtf8(folder)), ec);
    if (ec) return FolderListing::Unreadable;
    bool complete = true;
    // A failing increment sets ec and turns it into the end iterator, so the loop ends and the
    // check after it tells an error from the normal end.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        // Asked before the name is checked, so a sub-folder with an undecodable name does not make
        // the listing incomplete.
        const std::optional<DATE_TIME> time = writeTimeOf(it->path().native());
        if (!time) continue;  // a folder, a device or a link to nothing
        // A name that is not UTF-8 has no UTF-16 form to open it by again.
        if (!isValidUtf8(name)) {
            complete = false;
            continue;
        }
        if (!take(FOLDER_FILE{utf8ToUtf16(name), *time})) return FolderListing::Stopped;
    }
    if (ec) return FolderListing::Interrupted;
    return complete ? FolderListing::Complete : FolderListing::Interrupted;
}

std::optional<DATE_TIME> HostPlatform::fileWriteTimeUtc(std::u16string_view path)
{
    return writeTimeOf(utf16ToUtf8(path));
}

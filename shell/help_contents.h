// The help contents file: its header, the index of its topics and the reading of a
// topic's body. The file is read in blocks; only the index is kept in memory.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kHelpBufferBytes = 32768;
constexpr size_t kMaxHelpEntries = 2000;
constexpr size_t kMaxHelpTitleChars = 128000;
// Building stops when fewer title characters than this are left.
constexpr size_t kHelpTitleReserve = 128;
// A line longer than the reading buffer makes the contents damaged.
constexpr size_t kMaxHelpLineChars = kHelpBufferBytes / 2;
// A body is shown up to this many characters.
constexpr size_t kMaxHelpBodyChars = 65535;

struct HELP_INDEX_ENTRY {
    uint16_t index = 0;
    uint8_t level = 0;          // 0 context, 1-6 tree depth, 7+ sub-entry of the context
    int32_t topic = 0;
    uint32_t titleOffset = 0;   // in characters into the titles, 0 = no title
    uint32_t bodyPosition = 0;  // in characters from the start of the file (the mark is 0)
    uint32_t bodyLength = 0;
    uint32_t treeItem = 0;      // meaningful only while the program runs
};

struct HELP_INDEX_TABLE {
    uint16_t release = 0;
    uint64_t fileTime = 0;      // creation time of the contents file (a Windows file time)
    std::vector<HELP_INDEX_ENTRY> entries;
    std::u16string titles = std::u16string(1, u'\0');  // zero-terminated titles; offset 0 is empty
};

std::u16string_view helpTitle(const HELP_INDEX_TABLE& index, const HELP_INDEX_ENTRY& entry);

enum class HelpHeaderError { None, NotUnicode, NoMagic };

struct HELP_HEADER {
    HelpHeaderError error = HelpHeaderError::None;
    bool scrambled = false;
    uint16_t release = 0;
};

// Checks the byte-order mark, the magic line (plain or scrambled) and the release line.
HELP_HEADER readHelpHeader(std::span<const uint8_t> firstBytes);

// The open contents file; reads come back descrambled when the file is scrambled.
class CHelpContentsFile {
public:
    bool open(const std::u16string& path);
    bool isOpen() const { return file_.is_open(); }
    uint64_t sizeBytes() const { return size_; }
    uint64_t sizeChars() const { return size_ / 2; }
    void setScrambled(bool scrambled) { scrambled_ = scrambled; }
    bool scrambled() const { return scrambled_; }
    // Up to out.size() bytes from offset; the count read.
    size_t read(uint64_t offset, std::span<uint8_t> out);
    // Characters [position, position + length), read in pieces; cut at the file's end.
    std::u16string readChars(uint64_t position, uint64_t length);

private:
    std::ifstream file_;
    uint64_t size_ = 0;
    bool scrambled_ = false;
};

enum class HelpBuildStop { None, TableFull, TitlesFull, Damaged };

struct HELP_BUILD_RESULT {
    HelpBuildStop stop = HelpBuildStop::None;
    uint64_t damagedAt = 0;                 // character position of an overlong line
    std::vector<std::u16string> badNumbers; // headings whose topic number is not a number
};

// Scans the whole file for headings and fills index.entries and index.titles.
HELP_BUILD_RESULT buildHelpIndex(CHelpContentsFile& file, HELP_INDEX_TABLE& index);

// The body of an entry, cut at kMaxHelpBodyChars.
std::u16string readHelpBody(CHelpContentsFile& file, const HELP_INDEX_ENTRY& entry);

// The heading of one line, when it is one. indexed is false for the skipped kinds.
struct HELP_HEADING {
    bool heading = false;
    bool indexed = false;
    bool badNumber = false;
    uint8_t level = 0;
    int32_t topic = 0;
    std::u16string_view title;
    std::u16string_view numberText;
};
HELP_HEADING parseHelpHeading(std::u16string_view line);

// The English library is built from the same ids as the program: every text of the
// Japanese string table has its English line with the same format arguments, and every
// dialog, menu and caption text of the resource scripts has its English text. A failure
// names what is missing: add it to resources/english/strings_en.inc or dialog_texts.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

// Compares the Japanese resources with their English counterparts by scanning the source texts
// alone; no resource compiler and no program code takes part. One reader collects STR lines into a
// map by id, another reduces a text to its conversion letters. Both tests gather what fails in a
// string and compare it with the empty string at the end, so one run names all the gaps.
const std::filesystem::path kResources = std::filesystem::path(MORIVO_TEST_DATA) / ".." / ".." / "resources";

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder, const std::string& extension)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

// An id that occurs twice keeps the text read last, because the map entry is overwritten.
std::map<int, std::string> stringTable(const std::vector<std::filesystem::path>& files)
{
    std::map<int, std::string> table;
    // The greedy group runs to the last quote before the closing bracket, so escaped quotes stay
    // in the text. The trailing \s* also takes a carriage return left by getline.
    const std::regex line(R"(^STR\((\d+), \"(.*)\"\)\s*$)");
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
            if (std::regex_match(text, m, line)) table[std::stoi(m[1])] = m[2];
    }
    return table;
}

std::string formats(const std::string& text)
{
    // "%5ld games, %-8s" gives "ds" and "%%" gives "%". Since the letters are joined in order,
    // swapped arguments count as a mismatch too.
    static const std::regex conversion(R"(%[-+ #0]*(\*|\d+)?(\.(\*|\d+))?[hlz]*[a-zA-Z%])");
    std::string all;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it) {
        std::string c = it->str();
        all += c.back();  // the kind decides the argument; width and flags may differ
    }
    return all;
}

TEST(EnglishResources, EveryJapaneseStringIdHasItsEnglishTextWithTheSameArguments)
{
    std::vector<std::filesystem::path> japaneseFiles = filesIn(kResources / "strings", ".inc");
    japaneseFiles.push_back(kResources / "strings.inc");
    const auto japanese = stringTable(japaneseFiles);
    const auto english = stringTable({kResources / "english" / "strings_en.inc"});
    // Without this floor, a wrong folder or a changed STR form would leave both tables empty and
    // the three comparisons below would pass.
    ASSERT_GT(japanese.size(), 300u);
    std::string missing, mismatched, extra;
    for (const auto& [id, text] : japanese) {
        const auto it = english.find(id);
        if (it == english.end()) missing += " " + std::to_string(id);
        else if (formats(it->second) != formats(text)) mismatched += " " + std::to_string(id);
    }
    for (const auto& [id, text] : english)
        if (!japanese.contains(id)) extra += " " + std::to_string(id);
    EXPECT_EQ(missing, "") << "string ids without an English text";
    EXPECT_EQ(mismatched, "") << "English texts whose format arguments differ";
    EXPECT_EQ(extra, "") << "English texts for ids the program no longer has";
}

TEST(EnglishResources, EveryDialogAndMenuTextHasItsEnglishText)
{
    std::set<std::string> translated;
    {
        std::ifstream in(kResources / "english" / "dialog_texts.txt", std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const size_t tab = line.find('\t');
            // A key with nothing after its tab is not taken, so it stays reported as missing.
            if (!line.empty() && line[0] != '#' && tab != std::string::npos && tab + 1 < line.size())
                translated.insert(line.substr(0, tab));
        }
    }
    std::vector<std::filesystem::path> scripts = filesIn(kResources / "rc", ".rc");
    scripts.push_back(kResources / "morivo.rc");
    const std::regex quoted("\"([^\"]*)\"");
    std::string missing;
    for (const auto& script : scripts) {
        std::ifstream in(script, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include", 0) == 0 || line.find("//") == 0) continue;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted); it != std::sregex_iterator(); ++it) {
                const std::string text = (*it)[1];
                // The cast matters where char is signed: a byte of a Japanese character would be
                // negative there and would not reach 0x80.
                const bool japanese = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
                if (japanese && !translated.contains(text))
                    missing += "\n  " + script.filename().string() + ": " + text;
            }
        }
    }
    EXPECT_EQ(missing, "") << "texts of the resource scripts without an English text in dialog_texts.txt";
}

}  // namespace

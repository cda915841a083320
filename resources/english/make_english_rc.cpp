// Build step: the English resource scripts of MorivoEnglish.dll, written from the
// program's Japanese scripts with every dialog, menu and caption text put through the
// table dialog_texts.txt. Ids and layout stay those of the program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One entry a line: the source text, a tab, then its replacement. Empty lines, lines starting with
// # and lines without a tab are skipped, and a text listed twice keeps its last entry.
std::map<std::string, std::string> readTable(const std::filesystem::path& path)
{
    std::map<std::string, std::string> table;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        table[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return table;
}

bool hasNonAscii(const std::string& s)
{
    // The bytes must be unsigned here: with a signed char no value would reach 0x80.
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// Every quoted text of a line through the table.
std::string translateLine(const std::string& line, const std::map<std::string, std::string>& table)
{
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '"') {
            out += line[i++];
            continue;
        }
        size_t end = i + 1;
        // A doubled quote belongs to the text and is stepped over as a pair; a single one ends it.
        // So "a""b" is one text, a""b.
        while (end < line.size() && !(line[end] == '"' && (end + 1 >= line.size() || line[end + 1] != '"'))) {
            end += line[end] == '"' ? 2 : 1;
        }
        const std::string text = line.substr(i + 1, end - i - 1);
        // Plain ASCII texts are never looked up, even if the table lists them. The key is the text
        // as it stands in the script, with its quotes still doubled, whereas quotes in the
        // replacement are written once and doubled below.
        const auto found = hasNonAscii(text) ? table.find(text) : table.end();
        std::string shown = found != table.end() ? found->second : text;
        // A quote inside a resource string is written twice.
        if (found != table.end())
            for (size_t q = shown.find('"'); q != std::string::npos; q = shown.find('"', q + 2)) shown.insert(q, 1, '"');
        out += '"' + shown + '"';
        i = end + 1;
    }
    return out;
}

std::string translate(const std::string& script, const std::map<std::string, std::string>& table, bool main)
{
    std::string out;
    size_t start = 0;
    while (start < script.size()) {
        size_t end = script.find('\n', start);
        // A last line without a line break is still handled, and gets one in the output.
        if (end == std::string::npos) end = script.size();
        std::string line = script.substr(start, end - start);
        start = end + 1;
        // The manifest line, the language line and the string include are changed only in the main
        // script; the steps after them apply to the parts as well.
        if (main && line.find("CREATEPROCESS_MANIFEST_RESOURCE_ID") != std::string::npos) continue;
        if (main && line.find("LANGUAGE LANG_JAPANESE") != std::string::npos) line = "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US";
        if (main && line.find("#include \"strings.inc\"") != std::string::npos) line = "#include \"english/strings_en.inc\"";
        if (line.rfind("FONT ", 0) == 0) {
            // This is the character set at the end of a dialog's FONT line: 0x80 is Shift-JIS and
            // 0x1 the default set. The last match is taken, since the set comes after the font
            // name.
            const size_t charset = line.rfind(", 0x80");
            if (charset != std::string::npos) line.replace(charset, 6, ", 0x1");
        }
        // The quoted text of an include is a file name and must stay as it is.
        if (line.rfind("#include", 0) != 0) line = translateLine(line, table);
        out += line + '\n';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: make_english_rc TABLE OUT_DIR MAIN.rc [PART.rc...]\n", stderr);
        return 2;
    }
    const auto table = readTable(argv[1]);
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out / "rc");
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path source = argv[i];
        // The first script is the main one and gets a fixed name; the others keep their file names
        // under rc.
        const bool main = i == 3;
        const std::filesystem::path target = main ? out / "morivo_en.rc" : out / "rc" / source.filename();
        std::ofstream(target, std::ios::binary) << translate(readAll(source), table, main);
    }
    return 0;
}

// The help system's outside input, of any bytes: as the contents file (both forms), as
// HelpIndex.dat beside a fixed contents file, and as LanguageList.txt. Never a crash, and
// an index that reads back is one whose every body lies in the contents.
#include "platform/host/host_platform.h"
#include "shell/help_data.h"
#include "shell/help_index_file.h"
#include "shell/help_scramble.h"
#include "shell/language_list.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& folder()
{
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "morivo_help_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return path;
}

void write(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void browseAll(CHelpData& data)
{
    CHelpBrowser browser(data);
    for (const HELP_INDEX_ENTRY& e : data.index().entries) {
        browser.show(e.topic, -1);
        browser.next();
        browser.previous();
        browser.followLink(u"https://h.example/", u"p");
        browser.goBack();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HostPlatform host;
    setPlatform(&host);
    host.messages.clear();
    const std::u16string indexPath = (folder() / "HelpIndex.dat").u16string();

    // As the contents, plain and scrambled.
    std::filesystem::remove(folder() / "HelpIndex.dat");
    std::filesystem::remove(folder() / "HelpContents.dat");
    write(folder() / "HelpContents.txt", data, size);
    CHelpData plain;
    if (plain.open(folder().u16string(), indexPath, {})) browseAll(plain);
    std::vector<uint8_t> scrambled(data, data + size);
    scrambleHelpBytes(scrambled, 0);
    write(folder() / "HelpContents.dat", scrambled.data(), scrambled.size());
    CHelpData fromScrambled;
    if (fromScrambled.open(folder().u16string(), indexPath, {})) browseAll(fromScrambled);

    // As the index of a fixed contents file.
    static const std::u16string contents = u"\uFEFFMvo Help\r\nRelease 1\r\n[C:0:1]\r\n[C:1:2] a\r\nb\r\n<?x=1>\r\n";
    std::vector<uint8_t> contentBytes;
    for (char16_t c : contents) {
        contentBytes.push_back(static_cast<uint8_t>(c & 0xFF));
        contentBytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    std::filesystem::remove(folder() / "HelpContents.dat");
    write(folder() / "HelpContents.txt", contentBytes.data(), contentBytes.size());
    HELP_INDEX_TABLE index;
    if (readHelpIndexBytes({data, size}, contents.size(), index))
        for (const HELP_INDEX_ENTRY& e : index.entries)
            if (uint64_t{e.bodyPosition} + e.bodyLength > contents.size()) std::abort();
    write(folder() / "HelpIndex.dat", data, size);
    CHelpData withIndex;
    if (withIndex.open(folder().u16string(), indexPath, {})) browseAll(withIndex);

    // As the language list.
    findLanguageLibrary(languageListText({data, size}), 1033);
    return 0;
}

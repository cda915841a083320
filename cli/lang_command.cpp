// morivo-cli lang lookup: which library "LanguageList.txt" names for a locale.
#include "cli/command.h"
#include "platform/utf.h"
#include "shell/language_list.h"
#include "store/file_io.h"

#include <cstdio>
#include <string>

namespace {

int langCommand(const CliArgs& args)
{
    if (args.size() != 3 || args[0] != "lookup") return printUsage();
    int locale = 0;
    try {
        size_t used = 0;
        // Base 0 takes the prefix into account, so 1041 and 0x411 name the same locale.
        locale = std::stoi(args[2], &used, 0);
        // Rejects trailing characters, as in 1041x; a text without a number or out of range throws
        // and ends in the usage text as well.
        if (used != args[2].size()) return printUsage();
    } catch (...) {
        return printUsage();
    }
    std::vector<uint8_t> bytes;
    if (!readFileBytes(utf8ToUtf16(args[1]), bytes)) {
        std::fprintf(stderr, "cannot read %s\n", args[1].c_str());
        return 1;
    }
    // Decided before the search, so such a locale gets exit code 1 whatever the list contains.
    if (!needsLanguageLibrary(locale)) {
        std::fprintf(stderr, "locale %d is Japanese: the program's own resources\n", locale);
        return 1;
    }
    const auto library = findLanguageLibrary(languageListText(bytes), locale);
    if (!library) {
        std::fprintf(stderr, "no entry for locale %d: the program's own resources\n", locale);
        return 1;
    }
    std::printf("%s\n", utf16ToUtf8(*library).c_str());
    return 0;
}

const CliCommand registration("lang", "lang lookup LIST LOCALE", langCommand);

}  // namespace

// morivo-cli sgf: lists SGF files as read (dump) and rewrites them with the program's
// writer (convert).
#include "cli/cli_board.h"
#include "cli/command.h"
#include "formats/sgf_dump.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_save.h"
#include "platform/utf.h"

#include <cstdio>
#include <string>

namespace {

// Reads game files into a board, a game entry and a member table, then either prints each game as
// text or writes one out again in a chosen encoding. ReadGame holds the three parts that readFile
// fills together and that the dump and the writer both need. runSgf takes off the subcommand word
// and passes the remaining arguments on.
struct ReadGame {
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
};

bool readFile(const std::string& file, ReadGame& read, const SGF_READ_OPTIONS& options)
{
    return readCliRecordFile(read.board, read.game, read.members, file, options);
}

int runDump(const CliArgs& files)
{
    if (files.empty()) return printUsage();
    // One unreadable file makes the exit code 1, but the files after it are still listed.
    int status = 0;
    for (const std::string& file : files) {
        if (files.size() > 1) std::printf("file %s\n", file.c_str());
        // A new ReadGame for each file, so nothing of the previous game carries over.
        ReadGame read;
        if (!readFile(file, read, {})) {
            status = 1;
            continue;
        }
        std::fputs(dumpSgfGame(read.game, &read.members, *read.board.mainRecord).c_str(), stdout);
    }
    return status;
}

// The name the import gives a game whose texts name none: the file name less its ending.
std::u16string nameAfterFile(const std::string& file)
{
    // Looks for either kind of slash; without one the whole text is the name.
    const std::size_t slash = file.find_last_of("/\\");
    std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    // Takes off the last four characters, the length of ".sgf": "dir/game.sgf" gives "game". A
    // name of four characters or fewer becomes empty.
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    return utf8ToUtf16(name);
}

// Options and paths may come in any order; the first path is read and the second written.
// --encoding as the last word has no value, falls through to the "--" test and is refused.
int runConvert(const CliArgs& args)
{
    std::vector<std::string> paths;
    SETTINGS_INFO settings;
    settings.sgfEncoding = SGF_CHARSET_UTF8;
    SGF_READ_OPTIONS options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--merge") {
            options.mergeContinuations = true;
        } else if (args[i] == "--encoding" && i + 1 < args.size()) {
            const std::string& e = args[++i];
            if (e == "shift_jis") settings.sgfEncoding = SGF_CHARSET_SHIFT_JIS;
            else if (e == "utf-8") settings.sgfEncoding = SGF_CHARSET_UTF8;
            else if (e == "utf-16") settings.sgfEncoding = SGF_CHARSET_UTF16;
            else return printUsage();
        } else if (args[i].rfind("--", 0) == 0) {
            return printUsage();
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2) return printUsage();
    ReadGame read;
    // Set before the read, so a name in the file's own texts can take its place.
    read.game.gameName = nameAfterFile(paths[0]);
    if (!readFile(paths[0], read, options)) return 1;
    if (!saveSgfFile(read.board, &read.game, read.members, settings, utf8ToUtf16(paths[1]), false)) {
        std::fprintf(stderr, "morivo-cli: cannot write %s\n", paths[1].c_str());
        return 1;
    }
    return 0;
}

int runSgf(const CliArgs& args)
{
    if (args.empty()) return printUsage();
    // The empty test above must come first, since begin() + 1 needs at least one element.
    const CliArgs rest(args.begin() + 1, args.end());
    if (args[0] == "dump") return runDump(rest);
    if (args[0] == "convert") return runConvert(rest);
    return printUsage();
}

const CliCommand command("sgf",
                         "sgf dump FILE... | sgf convert IN OUT [--encoding shift_jis|utf-8|utf-16] [--merge]",
                         runSgf);

}  // namespace

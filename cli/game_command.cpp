// morivo-cli game: lists a game data file (its identity entry and record tree) in
// the form of the SGF dump.
#include "cli/command.h"
#include "formats/sgf_dump.h"
#include "platform/utf.h"
#include "store/game_file.h"

#include <cstdio>

namespace {

int runDump(const std::string& file)
{
    CKifuRecord record(0, 0, 1, nullptr);
    GAME_ID_INFO game;
    if (!readGameFileAt(record, utf8ToUtf16(file), &game)) {
        std::fprintf(stderr, "morivo-cli: cannot read %s\n", file.c_str());
        return 1;
    }
    std::fputs(dumpSgfGame(game, nullptr, record).c_str(), stdout);
    return 0;
}

int runGame(const CliArgs& args)
{
    if (args.size() != 2 || args[0] != "dump") return printUsage();
    return runDump(args[1]);
}

const CliCommand command("game", "game dump FILE.dat", runGame);

}  // namespace

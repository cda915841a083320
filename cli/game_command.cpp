// morivo-cli game: lists a game data file (its identity entry and record tree) in
// the form of the SGF dump; creates games and plays moves on them (game_store_commands).
#include "cli/command.h"
#include "cli/game_store_commands.h"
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
    if (args.empty()) return printUsage();
    const CliArgs rest(args.begin() + 1, args.end());
    if (args[0] == "new") return runGameNew(rest);
    if (args[0] == "play") return runGamePlay(rest);
    if (args.size() != 2 || args[0] != "dump") return printUsage();
    return runDump(args[1]);
}

const CliCommand command("game",
                         "game dump FILE.dat\n"
                         "  morivo-cli game new --data DIR --group G --name NAME --black B --white W "
                         "[--self black|white] [--handicap H] [--komi K] [--size 13]\n"
                         "  morivo-cli game play --data DIR --group G --game N MOVE...",
                         runGame);

}  // namespace

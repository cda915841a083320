/*
 * Keeps a table of commands by name, filled by CliCommand objects as they are constructed at
 * start-up, and runs the one named by the first argument. The handler gets the arguments after
 * that name, and its result is the exit code.
 */
#include "cli/command.h"
#include "platform/host/host_platform.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

struct Entry {
    const char* usage;
    CliHandler handler;
};

std::map<std::string, Entry>& commands()
{
    // Created on first use, so registration works in whatever order the files' static objects are
    // constructed.
    static std::map<std::string, Entry> table;
    return table;
}

}  // namespace

CliCommand::CliCommand(const char* name, const char* usage, CliHandler handler)
{
    commands()[name] = {usage, handler};
}

int printUsage()
{
    std::fputs("usage:\n", stderr);
    for (const auto& [name, entry] : commands())
        std::fprintf(stderr, "  morivo-cli %s\n", entry.usage);
    return 2;
}

int main(int argc, char** argv)
{
    HostPlatform host;
    host.echoMessages = true;
    setPlatform(&host);
    if (argc < 2)
        return printUsage();
    const auto it = commands().find(argv[1]);
    if (it == commands().end())
        return printUsage();
    const CliArgs args(argv + 2, argv + argc);
    return it->second.handler(args);
}

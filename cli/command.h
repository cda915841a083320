// morivo-cli subcommands. Each command file registers itself with a static
// CliCommand object, so adding a command touches no other file.
#pragma once

#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;
// Returns the process exit status.
using CliHandler = int (*)(const CliArgs& args);

struct CliCommand {
    CliCommand(const char* name, const char* usage, CliHandler handler);
};

// Writes the usage of every command to standard error and returns 2.
int printUsage();

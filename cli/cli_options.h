// Options of the form "--name VALUE" and "--flag", and the plain arguments,
// for the commands whose options come in any order.
#pragma once

#include "cli/command.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct CLI_OPTIONS {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> plain;

    std::optional<std::string> value(const std::string& name) const
    {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool has(const std::string& name) const { return flags.contains(name); }
};

// False for an option outside valueNames and flagNames, a value option without
// its value, or one given twice.
inline bool parseCliOptions(const CliArgs& args, size_t from, const std::set<std::string>& valueNames,
                            const std::set<std::string>& flagNames, CLI_OPTIONS& out)
{
    for (size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            out.plain.push_back(a);
        } else if (flagNames.contains(a)) {
            out.flags.insert(a);
        } else if (valueNames.contains(a) && i + 1 < args.size()) {
            if (!out.values.emplace(a, args[++i]).second)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

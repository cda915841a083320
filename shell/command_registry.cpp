/*
 * Keeps at most one handler and one optional extra rule per command id in a map, tells whether
 * that rule allows the command, and runs the handler when a call arrives.
 */
#include "shell/command_registry.h"

#include <utility>

void CommandRegistry::add(int command, CommandHandler handler, CommandRule extraRule)
{
    // Replaces the whole entry, so an earlier extra rule goes too.
    entries_[command] = ENTRY{std::move(handler), std::move(extraRule)};
}

void CommandRegistry::remove(int command)
{
    entries_.erase(command);
}

bool CommandRegistry::extraRuleAllows(int command, const COMMAND_FACTS& facts) const
{
    const auto it = entries_.find(command);
    return it == entries_.end() || !it->second.rule || it->second.rule(facts);
}

bool CommandRegistry::run(const COMMAND_CALL& call) const
{
    const auto it = entries_.find(call.command);
    if (it == entries_.end() || !it->second.handler) return false;
    // A copy: the handler may replace its own registration.
    const CommandHandler handler = it->second.handler;
    handler(call);
    return true;
}

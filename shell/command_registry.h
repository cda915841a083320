// The command registry of a board window: which subsystem answers a command id,
// and an extra enabling rule it may bring. A command nobody registered is shown
// grayed in menus and bars and is refused when it arrives anyway.
#pragma once

#include "platform/platform.h"
#include "shell/command_facts.h"

#include <functional>
#include <map>

// Where a command came from: the enabling rules of a few commands differ between
// the menu (also accelerators and posted commands) and the bar buttons.
enum class CommandSource { Menu, MainBar, RecordBar };

struct COMMAND_CALL {
    int command = 0;
    int notifyCode = 0;       // high word of the command parameter
    WindowRef sender = 0;     // the control that sent it, 0 for menus and posted commands
    CommandSource source = CommandSource::Menu;
};

using CommandHandler = std::function<void(const COMMAND_CALL&)>;
// An extra condition beside the command-state table; empty means none.
using CommandRule = std::function<bool(const COMMAND_FACTS&)>;

class CommandRegistry {
public:
    // Registers (or replaces) the handler of a command.
    void add(int command, CommandHandler handler, CommandRule extraRule = {});
    void remove(int command);
    bool has(int command) const { return entries_.count(command) != 0; }
    // The handler's own rule; true when it brought none or nobody registered the command.
    bool extraRuleAllows(int command, const COMMAND_FACTS& facts) const;
    // Runs the handler; false when the command has none.
    bool run(const COMMAND_CALL& call) const;

private:
    struct ENTRY {
        CommandHandler handler;
        CommandRule rule;
    };
    std::map<int, ENTRY> entries_;
};

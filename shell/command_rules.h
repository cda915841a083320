// Which commands are enabled, checked and shown, by mode and position. One rule per
// command, for the menu item and, where it differs, for the bar button.
#pragma once

#include "shell/command_facts.h"
#include "shell/command_registry.h"

#include <span>

struct COMMAND_STATE {
    bool enabled = true;
    bool checked = false;
    bool shown = true;
    bool operator==(const COMMAND_STATE&) const = default;
};

// The commands whose menu state the program maintains, in table order.
std::span<const int> maintainedCommands();
bool isMaintainedCommand(int command);

// The state the rules give; a command without a rule is enabled.
COMMAND_STATE commandState(int command, CommandSource surface, const COMMAND_FACTS& facts);

// The state shown: the rule's, grayed when nobody handles the command or the
// handler's own rule refuses.
COMMAND_STATE effectiveCommandState(int command, CommandSource surface, const COMMAND_FACTS& facts,
                                    const CommandRegistry& registry);

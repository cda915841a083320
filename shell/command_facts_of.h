// Taking the command-state facts from a board and its shell.
#pragma once

#include "board/igo_board_base.h"
#include "shell/board_shell.h"
#include "shell/command_facts.h"

// What the board itself knows (position, path, activity, mail state).
COMMAND_FACTS boardCommandFacts(const CIgoBoardBase& board);
// What the shell knows: mode, game entry, group, modes available.
void fillShellCommandFacts(CBoardShell& shell, COMMAND_FACTS& facts);

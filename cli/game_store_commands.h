// morivo-cli game new and game play: a game created as the game settings dialog
// creates it, and moves played on a stored game as the board plays them.
#pragma once

#include "cli/command.h"

int runGameNew(const CliArgs& args);
int runGamePlay(const CliArgs& args);

// Where every subsystem registers its command handlers on a board window. Each
// part of the program adds one registration function and one line to
// registerCommandHandlers (app/command_modules.cpp).
#pragma once

class CIgoBoard;

void registerCommandHandlers(CIgoBoard& board);

// The shell's own commands: modes, navigation, saving, the review window, ...
void registerShellCommands(CIgoBoard& board);

// Opening records (files, drops, the clipboard, the samples) and new games.
void registerImportCommands(CIgoBoard& board);

// Correspondence: sending and receiving move mails and cloud files (mailgo/ui).
void registerMailCommands(CIgoBoard& board);

// The board window's own: animation, territory count, the popup's point commands.
void registerBoardWindowCommands(CIgoBoard& board);

// Help: context help, the help topics and the ".sgf" association (32909).
void registerHelpCommands(CIgoBoard& board);
// True while the registry names this program as the handler of ".sgf" files.
bool sgfAssociationState();

// The move list, comments, marks, elapsed times and variation editing.
void registerMoveListCommands(CIgoBoard& board);
// The settings dialogs and the group and member lists.
void registerSettingsCommands(CIgoBoard& board);

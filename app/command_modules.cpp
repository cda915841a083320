#include "app/command_modules.h"

void registerCommandHandlers(CIgoBoard& board)
{
    registerShellCommands(board);
    registerImportCommands(board);
    registerMailCommands(board);
    registerBoardWindowCommands(board);
}

// The help commands and the ".sgf" association command of a board window.
#include "app/command_modules.h"
#include "app/help_window.h"
#include "app/sgf_association_win32.h"
#include "board/ui/igo_board.h"
#include "resources/resource.h"

#include <shlobj.h>

namespace {

// The association state of the main board: true while the registry names this program.
bool g_sgfAssociated = false;

// The context and topic go to showHelpTopic, where a negative number means not given; with both at
// -1 it shows the contents.
struct HELP_MENU_COMMAND {
    int command, context, topic;
};

constexpr HELP_MENU_COMMAND kHelpCommands[] = {
    {IDM_HELP_CONTENTS, -1, -1},       {IDM_HELP_CONTEXT_20, 20, -1},      {IDM_HELP_OVERVIEW, 40000, -1},
    {IDM_HELP_MAIL_MODE, 40001, -1},   {IDM_HELP_PLAY_MODE, 40003, -1},    {IDM_HELP_VIEW_MODE, 40005, -1},
    {IDM_HELP_PROBLEM_MODE, 40006, -1}, {IDM_HELP_BOOK_MODE, 40008, -1},   {IDM_HELP_SEARCH_MODE, 40007, -1},
    {IDM_HELP_TOPIC_12345, 12345, -1}, {IDM_HELP_TOPIC_40110, 40110, -1}, {IDM_HELP_TOPIC_40111, 40111, -1},
    {IDM_HELP_TOPIC_40120, 40120, -1},
};

}  // namespace

// Answers from the remembered flag without reading the registry, so it is false until the main
// board has registered its commands.
bool sgfAssociationState()
{
    return g_sgfAssociated;
}

void registerHelpCommands(CIgoBoard& board)
{
    installHelpHooks();
    board.commands.add(IDM_CONTEXT_HELP, [](const COMMAND_CALL&) { showContextHelp(); });
    for (const HELP_MENU_COMMAND& c : kHelpCommands)
        board.commands.add(c.command, [&board, c](const COMMAND_CALL&) { showHelpTopic(board, c.context, c.topic); });
    if (!board.isMainBoard) return;
    CUserClassesRegistry registry;
    // Only the result 2 counts as associated; any other one leaves the flag false.
    g_sgfAssociated = checkSgfAssociation(registry, programPathForAssociation()) == 2;
    board.commands.add(IDM_REGISTER_SGF, [](const COMMAND_CALL&) {
        CUserClassesRegistry classes;
        // The old flag goes in and the returned state replaces it, so the next call toggles from
        // there.
        g_sgfAssociated = toggleSgfAssociation(classes, programPathForAssociation(), g_sgfAssociated);
        // Tells the shell that file associations changed, so that it refreshes what it shows for
        // them.
        SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    });
}

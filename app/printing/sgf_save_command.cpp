// Command 32791: the game shown, saved as an SGF file where the user chooses.
#include "app/dialogs/game_list_window.h"
#include "app/printing/print_command.h"
#include "board/ui/igo_board.h"
#include "formats/sgf_save.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "resources/resource.h"
#include "store/file_names.h"

namespace {

constexpr int kTextSgfSaveFailed = 17017;
constexpr int kTextSgfSaveTitle = 19109;

// Ends silently when there is no current game or main record, or when the path question returns
// false. Only a failed save shows a notice.
void saveShownGameAsSgf(CIgoBoard& board)
{
    GAME_ID_INFO* game = board.shell.currentGame();
    if (!game || !board.mainRecord) return;
    std::u16string path;
    // The game's name, made fit for a file name, is the suggestion; the path used afterwards is
    // the one filled in here.
    if (!g_askSgfSavePath(board.ownerWindow(), makeFileSafeName(game->gameName) + u".sgf", path)) return;
    if (!saveSgfFile(board, game, board.shell.members, board.shell.settings, path, false))
        showNotice(loadTextCopy(kTextSgfSaveFailed), loadTextCopy(kTextSgfSaveTitle));
}

}  // namespace

void registerSgfSaveCommand(CIgoBoard& board)
{
    board.commands.add(IDM_SAVE_SGF, [&board](const COMMAND_CALL&) { saveShownGameAsSgf(board); });
}

// Dialog 146 "対局リスト" and dialog 163 "対局のコピー・移動" on a board window.
// What they list and allow is decided in shell/game_list_dialog.h.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

class CIgoBoard;

// Normal use: no result list, modeGroupsOnly, not selectionUse. From the result
// entry dialog: a list to fill with the chosen games, all groups, selectionUse.
// True when another game was opened (normal use) or games were chosen.
bool openGameList(CIgoBoard& board, HWND owner, std::vector<int>* resultList, bool modeGroupsOnly,
                  bool selectionUse);

// 0 when nothing was copied or moved, 1 when the last success was a copy, 2 a move.
int copyMoveGames(const std::vector<int>& games, HWND owner, CIgoBoard& board);

// The file name for "SGF保存..."; GUI tests replace it. False when cancelled.
using SgfSavePathPicker = bool (*)(HWND owner, const std::u16string& proposed, std::u16string& path);
extern SgfSavePathPicker g_askSgfSavePath;

// True while dialog 146 or 163 is open: rows and numbers shown there must not
// change under them.
bool gameListDialogOpen();

// Command 32803 on the main board.
void registerGameListCommands(CIgoBoard& board);

// Dialog 149 "勝敗設定": who won a stored game and how. The checks are the result
// entry's (store/result_entry_form.h); the dialog only collects the choice.
#pragma once

#include "store/game_info.h"

#include <string>

#include <windows.h>

// True when OK wrote a winner and margin into game.
bool setGameResult(GAME_ID_INFO& game, const std::u16string& blackName, const std::u16string& whiteName, HWND owner);

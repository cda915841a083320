// The main window's title and the status bar's game text.
#pragma once

#include "store/game_info.h"
#include "store/member_list.h"

#include <string>

// Longest title the window gets.
constexpr size_t kTitleLimit = 1024;

// "game - product", or the product alone when no game is shown.
std::u16string windowTitle(const std::u16string& gameName, const std::u16string& product);
// Status bar field 1: the game's name and its players.
std::u16string gameStatusText(const GAME_ID_INFO& game, MEMBER_TABLE& members);

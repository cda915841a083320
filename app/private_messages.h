// Private window messages of the program. WM_APP-based, so no control or system
// message can be taken for one of them.
#pragma once

#include <windows.h>

// Posted to the main window: open the start-up file or the last game (after the first paint).
constexpr UINT kMessageOpenStartup = WM_APP + 1001;
// Posted to the main window by a board that must end the program: destroy the main window.
constexpr UINT kMessageCloseProgram = WM_APP + 1004;
// Sent by the review board to its window: wParam command, lParam image state.
constexpr UINT kMessageReviewButtonImage = WM_APP + 1067;

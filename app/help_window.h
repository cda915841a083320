// The help window (dialog 282) and context help: F1 anywhere in the program, the
// "？" buttons of dialogs and the help commands. The decisions are CHelpBrowser's.
#pragma once

#include <windows.h>

class CIgoBoard;

// Opens the help window if needed and shows the topic; (-1, -1) shows the contents.
void showHelpTopic(CIgoBoard& board, int context, int topic);
// The topic for the active board's innermost open dialog, else its situation.
// A request within 100 ms of the previous one is ignored.
void showContextHelp();
// A "？" button of a dialog: the same as F1.
void answerDialogHelpButton();
// Called when a board's window is activated.
void setActiveHelpBoard(CIgoBoard* board);
// Before a board's dialog opens and after it closes (runModalDialog does this itself).
void pushHelpContext(CIgoBoard& board, int dialogId);
void popHelpContext(CIgoBoard& board);

HWND helpWindow();
void destroyHelpWindow();
// F1 in every window of the thread and the dialog scope of runModalDialog; once.
void installHelpHooks();

// The dialogs of the record's annotations and lines: comment 136, line type 143,
// mark 154 and elapsed time 289. Each only collects input; what it changes is the
// board's (board/annotation_commands.cpp, board/variation_edit.cpp). They run through
// runModalDialog, so GUI tests answer them by their controls.
#pragma once

#include "record/annotation_mark_dialog.h"

#include <string>

#include <windows.h>

// The comment of the move named by label; false for cancel.
bool runCommentDialog(HINSTANCE resources, HWND owner, const std::u16string& label, std::u16string& text);
// LINE_* (LINE_CANCEL for cancel) and the first stone's comment.
int runLineDialog(HINSTANCE resources, HWND owner, bool branchAllowed, bool afterLastMove, std::u16string& comment);
// The mark type chosen (0 for cancel); choice brings the current letter and text in.
int runMarkDialog(HINSTANCE resources, HWND owner, int currentType, const std::u16string& pointText,
                  MARK_CHOICE& choice);
// Hours (0-23), minutes and seconds in and out; false for cancel.
bool runElapsedDialog(HINSTANCE resources, HWND owner, int& hours, int& minutes, int& seconds);

// The review window ("検討・参考図", dialog 151): a frame with a board of its own,
// shown and hidden by command 32823 (and 32810 from the record bar).
#pragma once

#include <windows.h>

// Shows the window (creating it on first use) or hides it.
void toggleReviewWindow();
void showReviewWindow();
void hideReviewWindow();
// With the main window: the review board and its window go.
void destroyReviewWindow();

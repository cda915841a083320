// Dialog 143, which asks what a move played on an earlier position opens: its
// captions, which buttons are offered, and the line type each button gives.
#pragma once

#include <string>

// The dialog's buttons: 1045 (the default, taken by Enter), 1 and 32875.
enum class LineButton { First, Second, PassBranch };

struct LINE_DIALOG {
    bool enterMakesReference = false;  // check box "Enterで「参考手順」"
    bool branchAllowed = true;         // line-request flags of the board
    bool afterLastMove = false;
};

// The option lasts while the program runs, for every board.
bool& enterMakesReferenceOption();

// "分岐する" or "参考手順" on the first two buttons.
std::u16string lineButtonCaption(const LINE_DIALOG& d, LineButton button);
// The enabling belongs to the buttons and does not follow their captions.
bool lineButtonEnabled(const LINE_DIALOG& d, LineButton button);
// LINE_BRANCH, LINE_REFERENCE or LINE_PASS_BRANCH.
int lineTypeOfButton(const LINE_DIALOG& d, LineButton button);

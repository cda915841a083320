/*
 * Derives captions, enabling and line types from the LINE_DIALOG flags; captions go through
 * lineTypeOfButton, so a swapped button changes its text and result together.
 */
#include "board/line_dialog.h"

#include "board/igo_board_base.h"

bool& enterMakesReferenceOption()
{
    static bool option = false;
    return option;
}

std::u16string lineButtonCaption(const LINE_DIALOG& d, LineButton button)
{
    if (button == LineButton::PassBranch) return u"パス分岐作成";
    return lineTypeOfButton(d, button) == LINE_REFERENCE ? u"参考手順" : u"分岐する";
}

bool lineButtonEnabled(const LINE_DIALOG& d, LineButton button)
{
    switch (button) {
    // With branchAllowed false, afterLastMove leaves one of the two enabled: true keeps First,
    // false keeps Second.
    case LineButton::First: return d.branchAllowed || d.afterLastMove;
    case LineButton::Second: return d.branchAllowed || !d.afterLastMove;
    default: return true;
    }
}

int lineTypeOfButton(const LINE_DIALOG& d, LineButton button)
{
    switch (button) {
    case LineButton::First: return d.enterMakesReference ? LINE_REFERENCE : LINE_BRANCH;
    case LineButton::Second: return d.enterMakesReference ? LINE_BRANCH : LINE_REFERENCE;
    default: return LINE_PASS_BRANCH;
    }
}

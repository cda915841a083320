// The board window's side of the move list and of the annotation and line dialogs.
#include "board/coordinates.h"
#include "board/ui/igo_board.h"
#include "platform/format.h"
#include "record/ui/annotation_dialogs.h"
#include "record/ui/move_list_pane.h"

#include <algorithm>

namespace {

// Below the players panel's own fields (58 dialog units high).
constexpr int kPanelFieldsBottom = 62;

RECT paneArea(HWND panel)
{
    RECT client{};
    GetClientRect(panel, &client);
    // MapDialogRect converts dialog units to pixels by the panel's font, so the panel must be a
    // dialog. Only the bottom edge is used.
    RECT fields{0, 0, 0, kPanelFieldsBottom};
    MapDialogRect(panel, &fields);
    // The max calls keep a tiny panel from giving an inverted rectangle: a client width of 1 gives
    // right = 2, equal to left.
    return RECT{2, fields.bottom, std::max(2L, client.right - 2), std::max(fields.bottom, client.bottom - 2)};
}

}  // namespace

bool CIgoBoard::createMoveListPane(HWND panel)
{
    if (!panel) return false;
    moveListPane = std::make_shared<CMoveListPane>(*this, resourceModule());
    if (!moveListPane->create(panel, paneArea(panel))) {
        // A pane without a window is dropped, so moveListPane is set only after create has
        // succeeded.
        moveListPane.reset();
        return false;
    }
    // Both callbacks hold a bare this, so they must not be called once the board is gone.
    moveListPane->openPopup = [this](POINT at) { openPopup(1, at); };
    moveListPane->afterChange = [this] { updateCommandStates(); };
    return true;
}

void CIgoBoard::placeMoveListPane()
{
    // The panel is found through the pane's parent window, and the area is computed anew from its
    // present size.
    if (moveListPane && moveListPane->window()) moveListPane->move(paneArea(GetParent(moveListPane->window())));
}

int CIgoBoard::chooseLineType(std::u16string& comment)
{
    return runLineDialog(resourceModule(), ownerWindow(), branchAllowed, afterLastMove, comment);
}

bool CIgoBoard::askCommentText(const std::u16string& label, std::u16string& text)
{
    return runCommentDialog(resourceModule(), ownerWindow(), label, text);
}

int CIgoBoard::chooseMarkType(int currentType, const KIFU_REC* /*entry*/, int x, int y, MARK_CHOICE& choice)
{
    // The point only serves as text for the dialog, which never gets the coordinates or the entry.
    const std::u16string point = formatText(u"%s, %s", columnLabel(x), rowLabel(y));
    return runMarkDialog(resourceModule(), ownerWindow(), currentType, point, choice);
}

bool CIgoBoard::askElapsedTime(int& hours, int& minutes, int& seconds)
{
    return runElapsedDialog(resourceModule(), ownerWindow(), hours, minutes, seconds);
}

void CIgoBoard::setCommentBoxText(const std::u16string& text)
{
    if (moveListPane) moveListPane->setCommentText(text);
}

void CIgoBoard::clearMessages()
{
    setStatusText(0, u"");
}

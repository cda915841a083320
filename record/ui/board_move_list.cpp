// The board window's side of the move list and of the annotation and line dialogs.
#include "board/coordinates.h"
#include "board/ui/igo_board.h"
#include "platform/format.h"
#include "record/ui/annotation_dialogs.h"
#include "record/ui/move_list_pane.h"

bool CIgoBoard::createMoveListPane(HWND panel, const RECT& area)
{
    moveListPane = std::make_shared<CMoveListPane>(*this, resourceModule());
    if (!moveListPane->create(panel, area)) {
        moveListPane.reset();
        return false;
    }
    moveListPane->openPopup = [this](POINT at) { openPopup(1, at); };
    moveListPane->afterChange = [this] { updateCommandStates(); };
    return true;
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

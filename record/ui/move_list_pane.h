// The move list in the players panel: tree 1011 with its image list, check boxes
// 1055 "分岐表示" and 1056 "マーク編集", and comment box 1008, in a child window of
// their own. It mirrors the board's MoveList rows into the tree control and turns
// the control's notifications into the board's row operations.
#pragma once

#include "board/igo_board_base.h"

#include <functional>
#include <string>
#include <unordered_map>

#include <windows.h>
#include <commctrl.h>

class CMoveListPane : public IMoveListView {
public:
    CMoveListPane(CIgoBoardBase& board, HINSTANCE resources);
    ~CMoveListPane() override;
    CMoveListPane(const CMoveListPane&) = delete;
    CMoveListPane& operator=(const CMoveListPane&) = delete;

    // Creates the pane inside parent at area and attaches it to the board's list.
    bool create(HWND parent, const RECT& area);
    void move(const RECT& area);
    HWND window() const { return pane_; }
    HWND tree() const { return tree_; }
    HTREEITEM itemOf(MoveRowId id) const;
    void setCommentText(const std::u16string& text);

    // A right click on a row: open the list's popup at this screen point.
    std::function<void(POINT)> openPopup;
    // After the user changed something through the list (command states).
    std::function<void()> afterChange;

    // IMoveListView
    void rowsCleared() override;
    bool rowInserted(const MOVE_LIST_ROW& row, MoveRowId insertAfter) override;
    void rowRemoved(MoveRowId id) override;
    void rowChanged(const MOVE_LIST_ROW& row) override;
    void rowExpanded(MoveRowId id, bool expanded) override;
    void rowSelected(MoveRowId id) override;

private:
    static LRESULT CALLBACK paneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK treeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT notify(const NMHDR& header);
    void layout();
    MoveRowId rowAtCursor(POINT* screen) const;
    void changed();

    CIgoBoardBase& board_;
    HINSTANCE resources_;
    HWND pane_ = nullptr;
    HWND tree_ = nullptr;
    HWND variationsOnly_ = nullptr;
    HWND marks_ = nullptr;
    HWND comment_ = nullptr;
    HIMAGELIST images_ = nullptr;
    HFONT font_ = nullptr;
    WNDPROC treeDefault_ = nullptr;
    bool programSelects_ = false;
    std::unordered_map<MoveRowId, HTREEITEM> items_;
};

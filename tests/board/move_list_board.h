// A board with a recording view of its move list, and games to list.
#pragma once

#include "board/navigation_board.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

// Counts what the tree control would be told, and checks that it is told rows
// only under parents it knows.
class RecordingListView : public IMoveListView {
public:
    std::vector<MoveRowId> known;
    int inserted = 0;
    int removed = 0;
    int changed = 0;
    int clears = 0;
    int orphans = 0;
    MoveRowId selected = kNoRow;

    void rowsCleared() override
    {
        ++clears;
        known.clear();
    }
    bool rowInserted(const MOVE_LIST_ROW& row, MoveRowId) override
    {
        if (row.parent != kNoRow && std::find(known.begin(), known.end(), row.parent) == known.end()) ++orphans;
        known.push_back(row.id);
        ++inserted;
        return true;
    }
    void rowRemoved(MoveRowId) override { ++removed; }
    void rowChanged(const MOVE_LIST_ROW&) override { ++changed; }
    void rowExpanded(MoveRowId, bool) override {}
    void rowSelected(MoveRowId id) override { selected = id; }
};

class ListBoard : public NavBoard {
public:
    RecordingListView view;
    ListBoard() { moveList.view = &view; }
    ~ListBoard() override { moveList.view = nullptr; }

    // Moves on points that never capture: column n % 19, every third row.
    void playTo(int last)
    {
        while (moveCount < last)
            if (!playMove(moveCount % 19, moveCount / 19 * 3)) {
                ADD_FAILURE() << "move " << moveCount + 1 << " refused";
                return;
            }
    }
    // A line of count moves from move `from` of the main line (of the line shown when
    // nested), a branch after it or a reference in its place, played near the bottom
    // of the board; the path ends in it.
    CKifuRecord* lineAt(int from, int type, int count, const std::u16string& comment = {}, bool nested = false)
    {
        if (!nested) selectPathRecord(mainRecord);
        showPosition(from);
        lineAnswers.push_back({type, comment});
        const int row = 17 - linesMade_++;
        for (int i = 0; i < count; ++i) playMove(i, row);
        return getPathRecord(-1);
    }

    // The rows as the list shows them: two spaces per level, then the text.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (const auto& [depth, row] : moveList.rowsInOrder())
            out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + utf16ToUtf8(row->text));
        return out;
    }
    // The same as one text, so a failure shows a line diff.
    std::string listing() const
    {
        std::string text;
        for (const std::string& r : rows()) text += r + "\n";
        return text;
    }
    MoveRowId rowOf(const KIFU_REC* e) const { return e ? e->viewRow : kNoRow; }
    int linesMade_ = 0;
    MoveRowId mainRow(int n) { return rowOf(mainRecord->getKifuDataByNumber(n)); }
};

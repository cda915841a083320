// Building small record trees and reading fixtures for the SGF tests.
#pragma once

#include "record/kifu_record.h"

#include <fstream>
#include <sstream>
#include <string>

// Appends entries straight to a record, so tests can build a tree without the reader. A comment is
// stored in the record first, and its index goes into the entry before the entry is appended.
// Nothing here sorts or checks the numbers, so calls must follow the order the entries should have
// in the record.
inline KIFU_REC* addEntry(CKifuRecord& r, uint8_t kind, int number, int x = kNoPoint, int y = kNoPoint,
                          std::u16string_view comment = {}, int16_t elapsed = 0)
{
    KIFU_REC e = makeKifuEntry(kind, number, x, y);
    e.elapsed = elapsed;
    if (!comment.empty()) e.commentIndex = static_cast<int16_t>(r.addComment(static_cast<int>(comment.size()), comment.data(), false));
    return r.appendKifuRecord(e);
}

inline KIFU_REC* addMark(CKifuRecord& r, int number, int x, int y, uint8_t markType, uint8_t labelCode = 0,
                         std::u16string_view comment = {})
{
    KIFU_REC e = makeKifuEntry(KIFU_MARK, number, x, y);
    e.markType = markType;
    e.labelCode = labelCode;
    if (!comment.empty()) e.commentIndex = static_cast<int16_t>(r.addComment(static_cast<int>(comment.size()), comment.data(), false));
    return r.appendKifuRecord(e);
}

// A link after move `number` and its empty child.
inline CKifuRecord* addVariation(CKifuRecord& r, int number, uint8_t linkType = LINK_BRANCH)
{
    // The child comes first because the link stores its slot. A link after move 2 gets a child
    // that starts at 3.
    CKifuRecord* child = r.createChildRecord(r.level + 1, number + 1);
    KIFU_REC link = makeKifuEntry(KIFU_LINK, number);
    link.childSlot = static_cast<uint8_t>(child->slotInParent);
    link.branchNumber = static_cast<uint8_t>(r.findFreeBranchNumber());
    link.linkType = linkType;
    r.appendKifuRecord(link);
    child->recordKind = linkType;
    return child;
}

inline std::string readTestFile(const std::string& name)
{
    // Binary mode keeps line ends and any byte order mark as they are in the file. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(std::string(MORIVO_TEST_DATA) + "/sgf/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game of the writer's example: Test, A against B, with a branch after White's move.
inline void buildExampleRecord(CKifuRecord& main)
{
    // Column 15, row 3 is pd in the file.
    addEntry(main, KIFU_BLACK, 1, 15, 3, u"Hello", 30);
    addEntry(main, KIFU_WHITE, 2, 3, 15);
    CKifuRecord* branch = addVariation(main, 2);
    addEntry(*branch, KIFU_BLACK, 3, 3, 3);
    addEntry(main, KIFU_BLACK, 3, 15, 15);
    addEntry(main, KIFU_PASS, 4);
}

// Record trees for the game file tests, built through the record's own operations.
#pragma once

#include "record/kifu_record.h"

#include <memory>
#include <string>
#include <vector>

struct RecordDeleter {
    void operator()(CKifuRecord* r) const { destroyKifuRecord(r); }
};
using RecordPtr = std::unique_ptr<CKifuRecord, RecordDeleter>;

inline RecordPtr newMainRecord()
{
    return RecordPtr(new CKifuRecord(0, 0, 1, nullptr));
}

inline KIFU_REC stone(uint8_t kind, int number, int x, int y, int elapsed = 0)
{
    KIFU_REC e = makeKifuEntry(kind, number, x, y);
    e.elapsed = static_cast<int16_t>(elapsed);
    return e;
}

inline KIFU_REC mark(int number, int x, int y, uint8_t type, uint8_t label = 0)
{
    KIFU_REC e = makeKifuEntry(KIFU_MARK, number, x, y);
    e.markType = type;
    e.labelCode = label;
    return e;
}

inline KIFU_REC link(int number, int slot, int branch, uint8_t type, uint8_t answer = 0)
{
    KIFU_REC e = makeKifuEntry(KIFU_LINK, number);
    e.childSlot = static_cast<uint8_t>(slot);
    e.branchNumber = static_cast<uint8_t>(branch);
    e.linkType = type;
    e.markType = answer;
    return e;
}

inline KIFU_REC* add(CKifuRecord& r, KIFU_REC e, const std::u16string& comment = {})
{
    if (!comment.empty()) e.commentIndex = static_cast<int16_t>(r.addComment(static_cast<int>(comment.size()), comment.c_str()));
    return r.appendKifuRecord(e);
}

// A child in the given slot of parent, as the readers make one.
inline CKifuRecord* addChild(CKifuRecord& parent, int slot, int firstNumber, int kind, int branch)
{
    auto* child = new CKifuRecord(parent.level + 1, slot, firstNumber, &parent);
    child->recordKind = kind;
    child->branchNumber = static_cast<uint8_t>(branch);
    child->handicapCount = parent.handicapCount;
    child->numberOffset = parent.handicapCount >= 2 ? -1 : 0;
    parent.setChildAt(slot, child);
    return child;
}

// Main line: black 1 with a comment and 30 s, white 2 followed by a branch link to
// slot 2 (slot 1 left empty) whose comment is not written. The branch holds white 2.
inline RecordPtr smallTree()
{
    RecordPtr main = newMainRecord();
    add(*main, stone(KIFU_BLACK, 1, 3, 3, 30), u"ab");
    KIFU_REC white = stone(KIFU_WHITE, 2, 15, 15);
    white.linkType = LINK_BRANCH;
    add(*main, white);
    add(*main, link(2, 2, 1, LINK_BRANCH), u"not written");
    CKifuRecord* branch = addChild(*main, 2, 2, RECORD_BRANCH, 1);
    add(*branch, stone(KIFU_WHITE, 2, 16, 3));
    return main;
}

// Everything the file carries, nested four levels deep: setup stones, handicap,
// comments, elapsed times in both forms, every mark kind, sign labels with and
// without text, branch and reference links with answer kinds, an empty child slot
// inside the child table and variation ids given by the tree refresh.
inline RecordPtr richTree()
{
    RecordPtr main = newMainRecord();
    main->handicapCount = 2;
    main->numberOffset = -1;
    add(*main, stone(KIFU_SETUP_WHITE, 0, 9, 9));
    main->setupCount = 1;
    add(*main, stone(KIFU_BLACK, 1, 3, 3));
    add(*main, stone(KIFU_BLACK, 1, 15, 15));
    KIFU_REC w2 = stone(KIFU_WHITE, 2, 15, 3, 45);
    w2.markType = 0;
    w2.labelCode = 0;
    add(*main, w2, u"first\r\nline two");
    add(*main, mark(2, 4, 4, MARK_TYPE_CIRCLE));
    add(*main, mark(2, 5, 5, MARK_TYPE_CAPITAL_LETTER, 2));
    add(*main, mark(2, 6, 6, MARK_TYPE_SMALL_LETTER, 25));
    add(*main, mark(2, 7, 7, MARK_TYPE_SIGN_LABEL, '+'), u"heading");
    add(*main, mark(2, 8, 8, MARK_TYPE_SIGN_LABEL_SMALL, '-'));
    add(*main, stone(KIFU_BLACK, 3, 2, 16, -700));  // 700 minutes
    add(*main, link(3, 1, 1, LINK_BRANCH, 1));
    add(*main, link(3, 3, 2, LINK_REFERENCE, 3));
    add(*main, stone(KIFU_PASS, 4, kNoPoint, kNoPoint));
    add(*main, stone(KIFU_SETUP_BLACK, 4, 0, 18));
    add(*main, stone(KIFU_WHITE, 5, 18, 0), u"a \u5bfe\u5c40 comment");
    add(*main, mark(5, 1, 1, MARK_TYPE_TRIANGLE));
    add(*main, mark(5, 2, 2, MARK_TYPE_SQUARE));
    add(*main, mark(5, 3, 1, MARK_TYPE_CROSS));
    main->rebuildSignLabels();

    // Slot 1: a branch from black 3 with a branch of its own; slot 2 stays empty.
    CKifuRecord* b1 = addChild(*main, 1, 3, RECORD_BRANCH, 1);
    add(*b1, stone(KIFU_BLACK, 3, 10, 10, 12), u"try this");
    add(*b1, stone(KIFU_WHITE, 4, 11, 10));
    add(*b1, link(4, 1, 1, LINK_BRANCH));
    add(*b1, stone(KIFU_BLACK, 5, 12, 10));

    CKifuRecord* b11 = addChild(*b1, 1, 4, RECORD_BRANCH, 1);
    add(*b11, stone(KIFU_WHITE, 4, 12, 12));
    add(*b11, mark(4, 12, 13, MARK_TYPE_SIGN_LABEL, '+'), u"deep");
    add(*b11, link(4, 1, 1, LINK_REFERENCE, 2));
    b11->rebuildSignLabels();

    CKifuRecord* b111 = addChild(*b11, 1, 4, RECORD_REFERENCE, 1);
    add(*b111, stone(KIFU_WHITE, 4, 13, 13), u"level three");
    add(*b111, stone(KIFU_BLACK, 5, 14, 13));

    // Slot 3: a reference with its own empty slot 1 before a child in slot 2.
    CKifuRecord* r3 = addChild(*main, 3, 3, RECORD_REFERENCE, 2);
    add(*r3, stone(KIFU_BLACK, 3, 16, 16));
    add(*r3, link(3, 2, 1, LINK_BRANCH));
    CKifuRecord* r32 = addChild(*r3, 2, 4, RECORD_BRANCH, 1);
    add(*r32, stone(KIFU_WHITE, 4, 17, 16, 5));

    main->refreshTree();
    return main;
}

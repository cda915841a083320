// The board's records: the main record and the list of top-level records that the
// board owns (the main record and kept copies of whole trees).
#include "board/igo_board_base.h"

#include "platform/messages.h"

#include <new>
#include <unordered_set>

namespace {

void reportListLoop()
{
    showNotice(u"棋譜データのリンクがループ状態。", u"異常状態");
}

// Cuts a link that leads back into the part of the list already walked (a record
// pointing to itself, or a longer cycle), so that every walk ends.
bool cutLoop(CKifuRecord* record, std::unordered_set<CKifuRecord*>& seen)
{
    seen.insert(record);
    if (record->nextInList && seen.count(record->nextInList)) {
        reportListLoop();
        record->nextInList = nullptr;
        return true;
    }
    return false;
}

}  // namespace

void CIgoBoardBase::createMainRecord()
{
    if (!mainRecord) {
        mainRecord = new CKifuRecord(0, 0, 1, nullptr);
        if (!firstRecord)
            firstRecord = mainRecord;
        mainRecord->nextInList = recordListHead;
        recordListHead = mainRecord;
    } else {
        CKifuRecord* next = mainRecord->nextInList;
        mainRecord->~CKifuRecord();
        new (mainRecord) CKifuRecord(0, 0, 1, nullptr);
        mainRecord->nextInList = next;
    }
    pathDepth = 0;
    pathRecords[0] = mainRecord;
    pathStartNumbers[0] = mainRecord->firstNumber;
    viewMove = -1;
    moveCount = 0;
    // The list's rows named records of the former tree.
    ++gameSerial;
    openedEmptyLine = nullptr;
    selectedVariation = nullptr;
    selectedNumber = 0;
    chosenRow = kNoRow;
    moveList.fill(*mainRecord, false);
}

void CIgoBoardBase::addRecordToList(CKifuRecord* record)
{
    if (!record || !record->isAlive())
        return;
    record->nextInList = recordListHead;
    recordListHead = record;
    if (!firstRecord)
        firstRecord = record;
}

void CIgoBoardBase::deleteRecordFromList(CKifuRecord* record)
{
    if (!record || !record->isAlive())
        return;
    std::unordered_set<CKifuRecord*> seen;
    CKifuRecord* previous = nullptr;
    CKifuRecord* r = recordListHead;
    while (r && r != record) {
        if (cutLoop(r, seen))
            return;  // the walk ended without reaching it
        previous = r;
        r = r->nextInList;
    }
    if (!r)
        return;  // not in the list: not ours to destroy
    cutLoop(record, seen);
    (previous ? previous->nextInList : recordListHead) = record->nextInList;
    if (mainRecord == record) {
        mainRecord = nullptr;
        pathDepth = 0;
        pathRecords[0] = nullptr;
        moveList.clear(nullptr);
    }
    if (firstRecord == record)
        firstRecord = nullptr;
    destroyKifuRecord(record);
}

void CIgoBoardBase::deleteAllRecords()
{
    std::unordered_set<CKifuRecord*> seen;
    CKifuRecord* r = recordListHead;
    while (r && r->isAlive()) {
        cutLoop(r, seen);
        CKifuRecord* next = r->nextInList;
        if (r == mainRecord) {
            mainRecord = nullptr;
            pathDepth = 0;
            pathRecords[0] = nullptr;
            moveList.clear(nullptr);
        }
        if (r == firstRecord)
            firstRecord = nullptr;
        destroyKifuRecord(r);
        r = next;
    }
    recordListHead = r;
}

namespace {

void markMissingChildren(CKifuRecord& record)
{
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC& e = *record.entryAt(i);
        if (e.kind != KIFU_LINK || e.childSlot < 1)
            continue;
        if (CKifuRecord* child = record.childAt(e.childSlot))
            markMissingChildren(*child);
        else
            record.markChildMissing(e.childSlot);
    }
}

}  // namespace

void CIgoBoardBase::checkLinks()
{
    if (mainRecord)
        markMissingChildren(*mainRecord);
}

int CIgoBoardBase::refreshTree()
{
    if (!mainRecord)
        return 0;
    markCount = mainRecord->refreshTree(&unsavedChangeCount);
    updateRecordButtons();
    return markCount;
}

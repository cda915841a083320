// The path of lines shown: the main record and the variations entered from it.
#include "board/igo_board_base.h"

CKifuRecord* CIgoBoardBase::getPathRecord(int depth) const
{
    if (depth < 0)
        depth = pathDepth;
    if (depth == 0)
        return mainRecord;
    return depth <= pathDepth ? pathRecords[depth] : nullptr;
}

int CIgoBoardBase::pushPathRecord(CKifuRecord* record)
{
    if (!record || pathDepth + 1 >= kMaxPathDepth)
        return -1;
    ++pathDepth;
    pathRecords[pathDepth] = record;
    pathStartNumbers[pathDepth] = record->firstNumber;
    return pathDepth;
}

void CIgoBoardBase::popPathRecord()
{
    if (pathDepth > 0)
        --pathDepth;
    if (CKifuRecord* top = getPathRecord(-1))
        moveCount = top->getLastNumber();
    if (pathDepth == 0) {
        numberingFlag = false;
        relativeNumbering = false;
    }
}

void CIgoBoardBase::selectPathRecord(CKifuRecord* record)
{
    pathDepth = 0;
    if (!record)
        return;
    // A level beyond the path's reach or a broken parent chain shows the main line.
    int depth = record->level;
    if (depth >= kMaxPathDepth)
        depth = 0;
    CKifuRecord* r = record;
    for (int d = depth; d >= 1; --d) {
        if (!r || r->level != d) {
            depth = 0;
            break;
        }
        pathRecords[d] = r;
        pathStartNumbers[d] = r->firstNumber;
        r = r->parent;
    }
    pathDepth = depth;
    if (CKifuRecord* top = getPathRecord(-1))
        moveCount = top->getLastNumber();
}

CKifuRecord* CIgoBoardBase::recordForNumber(int n) const
{
    for (int d = pathDepth; d >= 1; --d)
        if (pathStartNumbers[d] <= n)
            return pathRecords[d];
    return mainRecord;
}

KIFU_REC* CIgoBoardBase::getEntryAtNumber(int n)
{
    CKifuRecord* record = recordForNumber(n);
    lastLookupRecord = record;
    KIFU_REC* entry = record ? record->getKifuDataByNumber(n) : nullptr;
    shownMoveHasVariations = entry && n == viewMove && (entry->linkType & kLinkBitsMask) != 0;
    return entry;
}

KIFU_REC* CIgoBoardBase::getOutOfSequenceStones(int n, int* cursor)
{
    CKifuRecord* record = recordForNumber(n);
    if (!record || !cursor)
        return nullptr;
    if (*cursor < 0) {
        const KIFU_REC* entry = record->getKifuDataByNumber(n);
        if (!entry)
            return nullptr;
        // A setup entry that comes first for its number (a lone stone before the
        // first move) is no move to replay: it is one of the stones itself.
        *cursor = isSetupStone(*entry) ? record->cursor - 1 : record->cursor;
    }
    for (int i = *cursor + 1; i < record->getEntryCount(); ++i) {
        KIFU_REC* e = record->entryAt(i);
        if (e->number > n)
            break;
        if (isSetupStone(*e)) {
            *cursor = i;
            return e;
        }
    }
    *cursor = record->getEntryCount();
    return nullptr;
}

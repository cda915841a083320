#include "record/kifu_record.h"

CKifuRecord::CKifuRecord(int level_, int slot, int first, CKifuRecord* parent_)
    : level(level_), slotInParent(slot), parent(parent_), firstNumber(first), lastNumber(first - 1) {}
CKifuRecord::~CKifuRecord() { releaseAll(); magic = kKifuRecordDead; }
void CKifuRecord::releaseAll() {}
KIFU_REC* CKifuRecord::appendKifuRecord(const KIFU_REC&) { return nullptr; }
KIFU_REC* CKifuRecord::insertKifuRecordAfterAt(int, const KIFU_REC*, bool) { return nullptr; }
void CKifuRecord::deleteKifuRecord(KIFU_REC*) {}
KIFU_REC* CKifuRecord::getKifuDataAt(int, int) { return nullptr; }
KIFU_REC* CKifuRecord::getKifuDataByNumber(int) { return nullptr; }
KIFU_REC* CKifuRecord::getKifuDataByIndex(int) { return nullptr; }
KIFU_REC* CKifuRecord::getLastMoveData(int) { return nullptr; }
KIFU_REC* CKifuRecord::getPreviousMoveData(int) { return nullptr; }
KIFU_REC* CKifuRecord::getNextStoneData(int) { return nullptr; }
KIFU_REC* CKifuRecord::getNextBranchLink(int) { return nullptr; }
KIFU_REC* CKifuRecord::getBranchLinkOfSlot(int) { return nullptr; }
int CKifuRecord::getLastNumber() const { return entryCount > 0 ? lastNumber : firstNumber - 1; }
KIFU_REC* CKifuRecord::entryAt(int) { return nullptr; }
const KIFU_REC* CKifuRecord::entryAt(int) const { return nullptr; }
int CKifuRecord::removeLastMove() { return 0; }
void CKifuRecord::resetToSetup() {}
void CKifuRecord::absorbRecord(CKifuRecord&) {}
void CKifuRecord::clearViewRows() {}
int CKifuRecord::findFreeChildSlot() const { return 1; }
int CKifuRecord::findFreeBranchNumber() const { return 1; }
CKifuRecord* CKifuRecord::createChildRecord(int, int) { return nullptr; }
void CKifuRecord::deleteChildRecord(CKifuRecord*) {}
CKifuRecord* CKifuRecord::childAt(int) const { return nullptr; }
bool CKifuRecord::isMissingChild(int) const { return false; }
void CKifuRecord::markChildMissing(int) {}
void CKifuRecord::setChildAt(int, CKifuRecord*) {}
CKifuRecord* CKifuRecord::takeChildAt(int) { return nullptr; }
void CKifuRecord::setLevel(int, CKifuRecord*) {}
CKifuRecord* CKifuRecord::cloneKifuRecord(CKifuRecord*) const { return nullptr; }
CKifuRecord* CKifuRecord::findVariationById(int) const { return nullptr; }
int CKifuRecord::refreshTree(int*) { return 0; }
int CKifuRecord::addComment(int, const char16_t*) { return -1; }
const char16_t* CKifuRecord::getComment(int) const { return nullptr; }
int CKifuRecord::getCommentLength(int) const { return 0; }
void CKifuRecord::registerSignLabel(KIFU_REC*) {}
void CKifuRecord::rebuildSignLabels() {}
const SIGN_LABEL* CKifuRecord::getSignLabel(int) const { return nullptr; }
void destroyKifuRecord(CKifuRecord* r) { delete r; }

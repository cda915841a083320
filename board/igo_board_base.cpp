#include "board/igo_board_base.h"

CIgoBoardBase::CIgoBoardBase() {}
CIgoBoardBase::~CIgoBoardBase() {}
void CIgoBoardBase::setBoardSize(bool) {}
void CIgoBoardBase::createMainRecord() {}
void CIgoBoardBase::addRecordToList(CKifuRecord*) {}
void CIgoBoardBase::deleteRecordFromList(CKifuRecord*) {}
void CIgoBoardBase::deleteAllRecords() {}
void CIgoBoardBase::checkLinks() {}
int CIgoBoardBase::refreshTree() { return 0; }
CKifuRecord* CIgoBoardBase::getPathRecord(int) const { return nullptr; }
int CIgoBoardBase::pushPathRecord(CKifuRecord*) { return -1; }
void CIgoBoardBase::popPathRecord() {}
void CIgoBoardBase::selectPathRecord(CKifuRecord*) {}
CKifuRecord* CIgoBoardBase::recordForNumber(int) const { return nullptr; }
KIFU_REC* CIgoBoardBase::getEntryAtNumber(int) { return nullptr; }
KIFU_REC* CIgoBoardBase::getOutOfSequenceStones(int, int*) { return nullptr; }
bool CIgoBoardBase::playMove(int, int) { return false; }
bool CIgoBoardBase::passMove() { return false; }
bool CIgoBoardBase::undoMove() { return false; }
void CIgoBoardBase::rebuildPosition(bool) {}
int CIgoBoardBase::captureAround(GridTable&, GRID_STATE&, bool) { return 0; }
bool CIgoBoardBase::isSuicide(GRID_STATE&) { return false; }
int CIgoBoardBase::findLiberty(int, int, int) { return 1; }
void CIgoBoardBase::settleChain(int, int, bool) {}
void CIgoBoardBase::displayStoneAt(GRID_STATE&, bool) {}
void CIgoBoardBase::removeStoneFrom(int, int) {}
void CIgoBoardBase::clearTransientMarks() {}
void CIgoBoardBase::markLastMove() {}
void CIgoBoardBase::markNextMove() {}

// Texts the board shows about an entry: the comment box of the players panel and
// the elapsed-time totals of the status bar.
#pragma once

#include "record/elapsed_totals.h"
#include "record/kifu_rec.h"

#include <string>

class CKifuRecord;

// Longest comment shown in the comment box, in UTF-16 code units.
constexpr size_t kCommentBoxTextLimit = 1000;

// "%2d:%02d:%02d" of a stored elapsed time; empty for none.
std::u16string elapsedClockText(int16_t elapsed);

// The comment box for an entry held by holder: a heading (the line kind for a
// link, else colour, number and time) and the comment. Empty when there is
// neither a comment nor a time to show.
std::u16string entryCommentText(const KIFU_REC& entry, const CKifuRecord& holder, int numberOffset,
                                bool goBookDisplay);

// "経過時間(概算)： 白＝… 黒＝…"; empty when both totals are 0.
std::u16string elapsedTotalsText(const ELAPSED_TOTALS& totals);

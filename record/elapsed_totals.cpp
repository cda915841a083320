/*
 * Walks one record line by move number, decodes the stored time of each move or pass found and
 * adds it to a side by parity.
 */
#include "record/elapsed_totals.h"

#include "record/elapsed.h"
#include "record/kifu_record.h"

ELAPSED_TOTALS sumElapsed(CKifuRecord& record)
{
    ELAPSED_TOTALS totals;
    if (record.getEntryCount() == 0) return totals;
    const int last = record.getLastNumber();
    for (int n = record.firstNumber; n <= last; ++n) {
        const KIFU_REC* e = record.getKifuDataByNumber(n);
        if (!e || !isMoveOrPass(*e)) continue;
        (n % 2 != 0 ? totals.black : totals.white) += elapsedSeconds(e->elapsed);
    }
    return totals;
}

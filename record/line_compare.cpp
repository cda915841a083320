/*
 * Walks a stored variation and a new line move by move from a shared start number and tells how
 * far they agree and how they part. compareAt does the walk and gathers the child records linked
 * on the way. When the variation ends or differs, bestNested runs compareAt on those children and
 * followNested joins the two results. The recursion thus goes down the record tree, and the chain
 * lists the records passed from the outermost inwards.
 */
#include "record/line_compare.h"

#include <algorithm>

namespace {

bool sameMove(const KIFU_REC& a, const KIFU_REC& b)
{
    return a.kind == b.kind && a.number == b.number && a.x == b.x && a.y == b.y;
}

void collectChild(CKifuRecord& record, const KIFU_REC& link, std::vector<CKifuRecord*>& out)
{
    // Slot 0 stands for the record itself, so following it would compare the same record again.
    if (link.kind != KIFU_LINK || link.childSlot < 1 || out.size() >= kMaxLineCandidates) return;
    if (CKifuRecord* child = record.childAt(link.childSlot)) out.push_back(child);
}

// The best of the nested variations; a result other than 0 and 4 ends the search.
bool bestNested(const std::vector<CKifuRecord*>& nested, CKifuRecord& line, int depth, LINE_COMPARISON& best);

bool movesFrom(CKifuRecord& v, int i)
{
    for (int k = i; k < v.getEntryCount(); ++k)
        if (isMoveOrPass(*v.entryAt(k))) return true;
    return false;
}

// The comparison goes on in the nested variation that fits the line best.
LINE_COMPARISON followNested(LINE_COMPARISON out, const LINE_COMPARISON& deeper, int m)
{
    out.result = deeper.result;
    // The nested part may stop before the parent did: with m = 8 and a nested length of 7, the
    // result stays 8.
    out.length = std::max(m, deeper.length);
    out.chain.insert(out.chain.end(), deeper.chain.begin(), deeper.chain.end());
    return out;
}

LINE_COMPARISON compareAt(CKifuRecord& v, CKifuRecord& line, int n, int depth)
{
    LINE_COMPARISON out;
    // An empty chain means nothing was compared, which bestNested uses to skip the candidate. The
    // depth limit bounds the recursion.
    if (v.firstNumber != n || depth >= kMaxLineCandidates) return out;
    out.chain.push_back(&v);
    std::vector<CKifuRecord*> nested;
    int m = n;
    int i = 0;
    for (;;) {
        const KIFU_REC* e = line.getKifuDataByNumber(m);
        const KIFU_REC* ve = v.entryAt(i);
        if (!e) {
            out.result = movesFrom(v, i) ? LINE_ENDS_INSIDE : LINES_EQUAL;
            // Here length is the last common number, not the next: moves 5 to 7 in common and no
            // move 8 in the line give 7. If the variation had ended instead, the length would be
            // 8.
            out.length = m - 1;
            return out;
        }
        if (!ve) {
            LINE_COMPARISON deeper;
            if (bestNested(nested, line, depth, deeper)) return followNested(out, deeper, m);
            out.result = LINE_CONTINUES;
            out.length = m;
            return out;
        }
        if (sameMove(*e, *ve)) {
            ++m;
            ++i;
        } else if (ve->kind == KIFU_LINK) {
            collectChild(v, *ve, nested);
            ++i;
        } else if (ve->kind == KIFU_MARK || isSetupStone(*ve)) {
            ++i;
        } else {
            break;
        }
    }
    // Links can stand behind the move that differs, where the walk has not come yet. With m = 7
    // the links numbered up to 7 are taken, and the first entry numbered 8 ends the scan. Links
    // met earlier take precedence.
    if (nested.empty())
        for (int k = i; k < v.getEntryCount() && v.entryAt(k)->number <= m; ++k) collectChild(v, *v.entryAt(k), nested);
    LINE_COMPARISON deeper;
    if (bestNested(nested, line, depth, deeper)) return followNested(out, deeper, m);
    out.result = m > n ? LINES_PART : LINES_DIFFER;
    out.length = m > n ? m : 0;
    return out;
}

bool bestNested(const std::vector<CKifuRecord*>& nested, CKifuRecord& line, int depth, LINE_COMPARISON& best)
{
    bool found = false;
    for (CKifuRecord* sub : nested) {
        // A nested variation is compared from its own first number, which need not be the parent's
        // current m.
        LINE_COMPARISON c = compareAt(*sub, line, sub->firstNumber, depth + 1);
        if (c.chain.empty()) continue;
        if (!found || c.length > best.length) {
            best = c;
            found = true;
        }
        if (c.result != LINES_DIFFER && c.result != LINES_PART) {
            best = c;
            return true;
        }
    }
    // When even the best candidate shares no move the caller keeps its own result and ignores what
    // was put into best.
    return found && best.result != LINES_DIFFER;
}

}  // namespace

std::vector<CKifuRecord*> collectVariationsAt(CKifuRecord& record, int n)
{
    std::vector<CKifuRecord*> out;
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC& e = *record.entryAt(i);
        // Start numbers are not checked here; compareLines returns an empty chain for a child that
        // does not start at n.
        if (e.kind == KIFU_LINK && (e.number == n - 1 || e.number == n)) collectChild(record, e, out);
    }
    return out;
}

LINE_COMPARISON compareLines(CKifuRecord& variation, CKifuRecord& line, int n)
{
    return compareAt(variation, line, n, 0);
}

// Judging the regions: small chains without eyes, contacts between both
// colours across one empty region, then the life test of the rest.
#include "board/analysis.h"

#include <algorithm>

// One step up is enough, because groups are built from chains and not from other groups.
AnalysisRegion& CTerritoryAnalysis::topOf(int id)
{
    AnalysisRegion& r = at(id);
    return r.groupId >= 0 ? at(r.groupId) : r;
}

// The state spreads down to the members and up to the group, but not sideways: setting one member
// changes its group and leaves the other members as they were.
void CTerritoryAnalysis::setState(AnalysisRegion& r, int state)
{
    r.state = state;
    for (const std::int16_t member : r.members)
        at(member).state = state;
    if (r.groupId >= 0)
        at(r.groupId).state = state;
}

void CTerritoryAnalysis::markDead(AnalysisRegion& r)
{
    // The test keeps a region that is already dead from being added twice. For a group, size is
    // the sum of its chains, so one call counts them all.
    if (!r.isDead())
        (r.kind == kRegionBlack ? deadBlack_ : deadWhite_) += r.size;
    setState(r, kStateDead);
}

void CTerritoryAnalysis::classify()
{
    std::vector<std::int16_t> sorted;
    // Members of a group are left out, since the group stands for them; id 0 is the unused first
    // slot of the table.
    for (const AnalysisRegion& r : regions_)
        if (r.id != 0 && r.groupId < 0)
            sorted.push_back(r.id);
    // Smallest first, because judgeSmallChains stops at the first large chain. The stable sort
    // leaves regions of equal size in id order, which keeps the outcome repeatable.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](std::int16_t a, std::int16_t b) { return at(a).size < at(b).size; });

    // The order of the three passes matters: the contact pass leaves out stones found dead here
    // when it weighs the two colours, and the life test reads both the dead chains and the empty
    // regions settled by the contact pass.
    judgeSmallChains(sorted);
    for (const std::int16_t id : sorted)
        if (at(id).isEmpty())
            judgeContacts(at(id));
    for (const std::int16_t id : sorted) {
        AnalysisRegion& r = at(id);
        if (!r.isEmpty() && r.state == kStateUndecided)
            lifeTest(r);
    }
}

// A chain of at most 4 stones with no eye and few friends around its
// liberties is dead.
void CTerritoryAnalysis::judgeSmallChains(const std::vector<std::int16_t>& sorted)
{
    for (const std::int16_t id : sorted) {
        AnalysisRegion& r = at(id);
        if (r.isEmpty() || r.isDead())
            continue;
        // The list is sorted by size, so no later region of stones can be small enough.
        if (r.size > 4)
            break;
        if (r.libertyRegions.empty()) {
            markDead(r);
            continue;
        }
        int eyes = 0;
        int friendSize = 0;
        for (const std::int16_t emptyId : newestFirst(r.libertyRegions)) {
            const AnalysisRegion& e = at(emptyId);
            // An eye here is an empty region touched by a single chain and lying within the box
            // around r.
            if (e.neighbours.size() == 1 && e.boxInside(r)) {
                ++eyes;
                continue;
            }
            for (const std::int16_t n : newestFirst(e.neighbours))
                if (n != r.id && at(n).kind == r.kind)
                    friendSize += at(n).size;
        }
        // A chain of 3 with friends adding up to 4 makes 7 and dies; friends adding up to 5 make 8
        // and it stays undecided. A friend that borders two of the empty regions is added for each
        // of them.
        if (eyes == 0 && friendSize + r.size < 8)
            markDead(r);
    }
}

// An empty region touched by both colours: when a small chain of each colour
// nests with it, the smaller one (Black on a tie) loses.
void CTerritoryAnalysis::judgeContacts(AnalysisRegion& e)
{
    int white = 0;
    int black = 0;
    for (const std::int16_t n : newestFirst(e.neighbours)) {
        const AnalysisRegion& chain = at(n);
        if (!chain.isDead())
            (chain.kind == kRegionWhite ? white : black) += chain.size;
    }
    // Dead chains were left out of the sums, so an area whose other colour is dead altogether also
    // counts as settled.
    if (white == 0 || black == 0) {
        e.state = kStateSettled;
        return;
    }
    int whiteSize = 0;
    int blackSize = 0;
    for (const std::int16_t n : newestFirst(e.neighbours)) {
        AnalysisRegion& g = topOf(n);
        // Several chains around e can belong to one group. The temporary state makes sure the
        // group is handled once.
        if (g.state == kStateInContact)
            continue;
        setState(g, kStateInContact);
        if (g.boxInside(e) || e.boxInside(g))
            (g.kind == kRegionWhite ? whiteSize : blackSize) = g.size;
    }
    int loser = 0;
    // At least one side must be smaller than 6. White 4 against Black 9 loses White, 5 against 5
    // loses Black, and 6 against 9 decides nothing and leaves e unsettled.
    if (whiteSize > 0 && blackSize > 0 && (whiteSize < 6 || blackSize < 6)) {
        e.state = kStateSettled;
        loser = whiteSize < blackSize ? kRegionWhite : kRegionBlack;
    }
    for (const std::int16_t n : newestFirst(e.neighbours)) {
        AnalysisRegion& g = topOf(n);
        // Each region put in contact above must leave that state again. Those not lost go back to
        // undecided, which is the state classify looks for when it picks regions for the life
        // test.
        if (g.state != kStateInContact)
            continue;
        if (loser != 0 && g.kind == loser)
            markDead(g);
        else
            setState(g, kStateUndecided);
    }
}

void CTerritoryAnalysis::lifeTest(AnalysisRegion& r)
{
    r.state = kStateEvaluating;
    int score = 0;
    int eyes = 0;
    int seen = 0;
    if (r.isGroup()) {
        // A false return means the state has already been set inside testChainRegions, so the
        // totals no longer matter.
        for (const std::int16_t member : newestFirst(r.members))
            if (!testChainRegions(r, at(member), score, eyes, seen))
                return;
    } else if (!testChainRegions(r, r, score, eyes, seen)) {
        return;
    }
    // One eye worth 3 points gives eyes 1 and score 3, which is alive. Two single-point eyes give
    // 2 and 2, which is unsettled. No eye, score 1 and three empty regions seen is dead; with a
    // fourth region seen it is unsettled.
    if (eyes >= 1 && score >= 3)
        setState(r, kStateAlive);
    else if (eyes > 1)
        setState(r, kStateUnsettled);
    else if (score <= 1 && seen < 4)
        markDead(r);
    else
        setState(r, kStateUnsettled);
}

// One chain of r (r itself or a member); false when the test has ended.
bool CTerritoryAnalysis::testChainRegions(AnalysisRegion& r, AnalysisRegion& chain, int& score, int& eyes,
                                          int& seen)
{
    const int opponent = r.opponentKind();
    for (const std::int16_t n : newestFirst(chain.neighbours))
        if (at(n).kind == opponent && at(n).isDead())
            ++score;
    // One chain without any empty region beside it ends the test for the whole group.
    if (chain.libertyRegions.empty()) {
        markDead(chain);
        return false;
    }
    for (const std::int16_t emptyId : newestFirst(chain.libertyRegions)) {
        const AnalysisRegion& e = at(emptyId);
        ++seen;
        const bool eInC = e.boxInside(chain);
        const bool cInE = chain.boxInside(e);
        if (e.neighbours.size() == 1 && eInC) {
            scoreEye(e, opponent, score, eyes);
        } else if (cInE) {
            // Here the region's box encloses the chain. This counts just when it is the chain's
            // sole empty region; otherwise the others decide.
            if (chain.libertyRegions.size() != 1)
                continue;
            int opp = 0;
            int own = 0;
            for (const std::int16_t n : newestFirst(e.neighbours)) {
                const AnalysisRegion& other = at(n);
                if (other.id != chain.id && !other.isDead())
                    (other.kind == opponent ? opp : own) += other.size;
            }
            // The division drops the remainder. With 30 friendly stones the limit is 7, so 6 live
            // opposing stones still pass and 7 do not; below 8 friendly stones only opp == 0
            // passes.
            if (opp == 0 || opp < own / 4) {
                chain.state = kStateAlive;
                setState(r, kStateAlive);
                return false;
            }
        } else if (e.state != kStateSettled) {
            int liveOpponents = 0;
            for (const std::int16_t n : newestFirst(e.neighbours)) {
                const AnalysisRegion& g = topOf(n);
                if (g.isDead())
                    score += g.size;
                else if (g.kind == opponent && g.state != kStateEvaluating)
                    ++liveOpponents;
            }
            if (liveOpponents > 0)
                continue;
            if (!eInC) {
                // The score is set to 2, not raised by 2, so whatever was gathered before this
                // region is replaced.
                score = 2;
                continue;
            }
            int v = e.size;
            for (const std::int16_t n : newestFirst(e.neighbours))
                if (at(n).isDead())
                    v += at(n).size;
            // An area worth 1 or 2 is a single eye. A larger one adds its full value to both
            // totals: 2 empty points plus 1 dead stone give 3 eyes and 3 points.
            if (v <= 2) {
                eyes += 1;
                score += 1;
            } else {
                eyes += v;
                score += v;
            }
        } else {
            scoreEye(e, opponent, score, eyes);
        }
    }
    return true;
}

void CTerritoryAnalysis::scoreEye(const AnalysisRegion& e, int opponent, int& score, int& eyes)
{
    // The eye counts even when a live opponent touches the region; the opponent merely keeps it
    // from adding to the score.
    ++eyes;
    int v = e.size;
    bool opponentAlive = false;
    for (const std::int16_t n : newestFirst(e.neighbours)) {
        const AnalysisRegion& chain = at(n);
        if (chain.isDead())
            v += chain.size;
        else if (chain.kind == opponent)
            opponentAlive = true;
    }
    if (!opponentAlive)
        score += v < 3 ? 1 : v;
}

bool CTerritoryAnalysis::endgameAccepted() const
{
    // Too few separate empty areas mean the board is still open. With 80 as the next region id, at
    // least 10 empty regions are needed.
    if (emptyRegions_ < nextRegionId() / 8)
        return false;
    // Both counters start at 1 in decompose, so the divisor is at least 2. After 200 moves a sum
    // of 66 gives 3 and is accepted, while 67 gives 2 and is refused.
    return moveCount_ / (deadBlack_ + deadWhite_) >= 3;
}

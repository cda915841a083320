/*
 * Checks how comments in variations classify the links that lead to them, and how thinking times
 * are summed. Tree builds a record with branches; applyProblemMarkers then copies each variation's
 * first comment to its link in the parent and sets the answer kind from the comment's prefix. The
 * tests look at the link, the variation and the parent's comment count, since running the pass
 * again must store nothing new.
 */
#include "record/annotation.h"
#include "record/elapsed_totals.h"
#include "record/kifu_record.h"

#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Owns the main record and destroys it through destroyKifuRecord. The variations are handed out as
// plain pointers, and the tests do not free them.
struct Tree {
    std::unique_ptr<CKifuRecord, void (*)(CKifuRecord*)> main{new CKifuRecord(0, 0, 1, nullptr), destroyKifuRecord};

    // Odd numbers are Black's and even ones White's, and the point is derived from the number, so
    // move 20 lands on 1,1. The returned entry is the one in the record, so a caller may still
    // change it, as the elapsed time test does.
    KIFU_REC* move(CKifuRecord& r, int n, const std::u16string& comment = u"")
    {
        KIFU_REC e = makeKifuEntry(n % 2 ? KIFU_BLACK : KIFU_WHITE, n, n % 19, n / 19);
        if (!comment.empty()) e.commentIndex = static_cast<int16_t>(r.addComment(int(comment.size()), comment.c_str()));
        return r.appendKifuRecord(e);
    }

    // A variation after move `after` of parent, its first move numbered after + 1.
    CKifuRecord* variation(CKifuRecord& parent, int after, const std::u16string& firstComment,
                           const std::u16string& secondComment = u"")
    {
        // The child comes first because the link needs its slot number. With after = 2 the link is
        // numbered 2 and the child holds moves 3 and 4.
        CKifuRecord* child = parent.createChildRecord(parent.level + 1, after + 1);
        child->recordKind = RECORD_BRANCH;
        KIFU_REC link = makeKifuEntry(KIFU_LINK, after);
        link.childSlot = static_cast<uint8_t>(child->slotInParent);
        link.linkType = LINK_BRANCH;
        parent.appendKifuRecord(link);
        move(*child, after + 1, firstComment);
        move(*child, after + 2, secondComment);
        return child;
    }

    static KIFU_REC* linkOf(CKifuRecord* child) { return child->parent->getBranchLinkOfSlot(child->slotInParent); }

    static std::string linkComment(CKifuRecord* child)
    {
        // Comment indexes of a link refer to the parent's store, not the child's. A link without a
        // comment gives null, which becomes an empty string here.
        const char16_t* t = child->parent->getComment(linkOf(child)->commentIndex);
        return t ? utf16ToUtf8(t) : "";
    }
};

}  // namespace

TEST(ProblemMarkers, FirstCommentOfEachVariationClassifiesItsLink)
{
    ScopedHostPlatform host;
    Tree t;
    t.move(*t.main, 1);
    t.move(*t.main, 2);
    CKifuRecord* correct = t.variation(*t.main, 2, u"!正解:これが本手");
    CKifuRecord* failure = t.variation(*t.main, 2, u"&F:bad");
    CKifuRecord* noColon = t.variation(*t.main, 2, u"!正解");
    CKifuRecord* second = t.variation(*t.main, 2, u"", u"!変化:二手目");
    CKifuRecord* plain = t.variation(*t.main, 2, u"ただのコメント");
    // The variation already has moves 3 and 4, so this continues it and gives the nested variation
    // a move to branch from. The pass has to reach that second level too.
    t.move(*correct, 5);
    CKifuRecord* nested = t.variation(*correct, 5, u"&V:nested");

    applyProblemMarkers(*t.main, nullptr);

    struct Case {
        CKifuRecord* line;
        int kind;
        const char* linkText;
    };
    // The text is copied to the link whether or not it has a prefix; only the kind depends on the
    // prefix. Without its colon !正解 is an ordinary comment.
    const Case cases[] = {
        {correct, ANSWER_CORRECT, "!正解:これが本手"},
        {failure, ANSWER_FAILURE, "&F:bad"},
        {noColon, ANSWER_NONE, "!正解"},
        {second, ANSWER_NONE, ""},  // only the first entry counts
        {plain, ANSWER_NONE, "ただのコメント"},
        {nested, ANSWER_VARIATION, "&V:nested"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tree::linkOf(c.line)->markType, c.kind) << c.linkText;
        EXPECT_EQ(c.line->answerKind, c.kind) << c.linkText;
        EXPECT_EQ(Tree::linkComment(c.line), c.linkText);
    }
}

TEST(ProblemMarkers, ALinkThatAlreadyCarriesTheCommentKeepsItsKind)
{
    ScopedHostPlatform host;
    Tree t;
    t.move(*t.main, 1);
    CKifuRecord* line = t.variation(*t.main, 1, u"!失敗:悪手");
    applyProblemMarkers(*t.main, nullptr);
    ASSERT_EQ(Tree::linkOf(line)->markType, ANSWER_FAILURE);

    Tree::linkOf(line)->markType = ANSWER_CORRECT;  // a kind set since, e.g. stored with the game
    // The count shows whether the pass stores a second copy, which comparing the link's text alone
    // would not reveal.
    const int comments = t.main->getCommentCount();
    applyProblemMarkers(*t.main, nullptr);
    EXPECT_EQ(Tree::linkOf(line)->markType, ANSWER_CORRECT);
    EXPECT_EQ(t.main->getCommentCount(), comments);  // nothing stored again

    // A changed first comment is copied again; without a prefix the kind stays.
    KIFU_REC* first = line->getKifuDataByNumber(line->firstNumber);
    first->commentIndex = static_cast<int16_t>(line->addComment(3, u"新しい"));
    applyProblemMarkers(*t.main, nullptr);
    EXPECT_EQ(Tree::linkComment(line), "新しい");
    EXPECT_EQ(Tree::linkOf(line)->markType, ANSWER_CORRECT);

    // A comment kept with its backslash (read from another program's file) is copied as it is,
    // so the link matches it and the next pass stores nothing again.
    first->commentIndex = static_cast<int16_t>(line->addComment(7, u"C:\\kifu", false));
    applyProblemMarkers(*t.main, nullptr);
    EXPECT_EQ(Tree::linkComment(line), "C:\\kifu");
    const int afterCopy = t.main->getCommentCount();
    applyProblemMarkers(*t.main, nullptr);
    EXPECT_EQ(t.main->getCommentCount(), afterCopy);
}

TEST(ProblemMarkers, AFullCommentStoreLeavesTheLinkAsItWas)
{
    ScopedHostPlatform host;
    Tree t;
    t.move(*t.main, 1);
    CKifuRecord* line = t.variation(*t.main, 1, u"&G:ok");
    // Comments of full length are added until the main record refuses one with a negative index.
    // The variation's own comment is already stored, so only the copy to the link can fail.
    const std::u16string filler(kMaxCommentLength, u'x');
    while (t.main->addComment(int(filler.size()), filler.c_str()) >= 0) {
    }
    applyProblemMarkers(*t.main, nullptr);
    // Text and kind go together: when the text cannot be stored, the link is not classified
    // either.
    EXPECT_EQ(Tree::linkOf(line)->commentIndex, -1);
    EXPECT_EQ(Tree::linkOf(line)->markType, ANSWER_NONE);
}

TEST(ElapsedTotals, OddMovesAreBlacksAndMinutesCountSixtyfold)
{
    ScopedHostPlatform host;
    Tree t;
    EXPECT_EQ(sumElapsed(*t.main).black + sumElapsed(*t.main).white, 0);  // empty record
    // A negative time is in minutes, so -2 counts as 120 seconds. Black gets 10 + 5 = 15 from
    // moves 1 and 3, White 120 + 0 from moves 2 and 4.
    const int16_t times[] = {10, -2, 5, 0};
    for (int n = 1; n <= 4; ++n) t.move(*t.main, n)->elapsed = times[n - 1];
    KIFU_REC mark = makeKifuEntry(KIFU_MARK, 4, 3, 3);
    mark.elapsed = 999;  // not a move: never counted
    t.main->appendKifuRecord(mark);
    const ELAPSED_TOTALS totals = sumElapsed(*t.main);
    EXPECT_EQ(totals.black, 15);
    EXPECT_EQ(totals.white, 120);
}

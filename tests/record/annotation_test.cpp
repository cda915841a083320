#include "record/annotation.h"
#include "record/annotation_mark_dialog.h"

#include "platform/utf.h"

#include <gtest/gtest.h>

TEST(AnswerMarkers, PrefixTable)
{
    struct Case {
        std::u16string_view text;
        int kind;
    };
    const Case cases[] = {
        {u"!正解:よい手", ANSWER_CORRECT}, {u"&G:good", ANSWER_CORRECT},
        {u"!変化:別の手", ANSWER_VARIATION}, {u"&V:", ANSWER_VARIATION},
        {u"!失敗:悪手", ANSWER_FAILURE},   {u"&F:bad", ANSWER_FAILURE},
        {u"!正解", ANSWER_NONE},           {u"&G", ANSWER_NONE},  // the colon belongs to the prefix
        {u" !正解:", ANSWER_NONE},         {u"&g:", ANSWER_NONE},
        {u"正解:", ANSWER_NONE},           {u"", ANSWER_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(answerKindOfComment(c.text), c.kind) << utf16ToUtf8(c.text);
}

TEST(AnswerMarkers, EditorHidesThePrefixOnlyOfAClassifiedLine)
{
    EXPECT_EQ(commentTextForEditing(u"!正解:本手です", ANSWER_CORRECT), u"本手です");
    EXPECT_EQ(commentTextForEditing(u"&X:a:b", ANSWER_FAILURE), u"a:b");
    EXPECT_EQ(commentTextForEditing(u"!正解:本手です", ANSWER_NONE), u"!正解:本手です");
    EXPECT_EQ(commentTextForEditing(u"!注意", ANSWER_CORRECT), u"!注意");
    EXPECT_EQ(commentTextForEditing(u"a:b", ANSWER_CORRECT), u"a:b");
}

namespace {

// Runs one dialog: the proposal, then the user's events, then OK.
MARK_CHOICE newMark(MARK_DIALOG_STATE& state, void (*user)(MARK_DIALOG_STATE&))
{
    proposeMark(state, 0, 0, u"");
    if (user) user(state);
    MARK_CHOICE choice;
    if (!acceptMarkDialog(state, choice)) choice.type = -1;
    return choice;
}

}  // namespace

TEST(MarkDialog, ProposalFollowsTheLastMark)
{
    MARK_DIALOG_STATE state;
    MARK_CHOICE c = newMark(state, [](MARK_DIALOG_STATE& s) { chooseCapitalLetter(s, 3); });
    EXPECT_EQ(c.type, 5);
    EXPECT_EQ(c.letter, u'C');

    c = newMark(state, nullptr);  // "D" is proposed, OK takes it
    EXPECT_EQ(c.type, 5);
    EXPECT_EQ(c.letter, u'D');
    EXPECT_TRUE(markLettersEnabled(state));

    c = newMark(state, [](MARK_DIALOG_STATE& s) { chooseCapitalLetter(s, 26); });
    EXPECT_EQ(c.letter, u'Z');
    c = newMark(state, nullptr);
    EXPECT_EQ(c.letter, u'Z');  // Z stays Z

    c = newMark(state, [](MARK_DIALOG_STATE& s) { chooseSmallLetter(s, 1); });
    EXPECT_EQ(c.type, 6);
    EXPECT_EQ(c.letter, u'a');
    c = newMark(state, nullptr);
    EXPECT_EQ(c.letter, u'b');
    EXPECT_EQ(state.capitalIndex, 0);

    c = newMark(state, [](MARK_DIALOG_STATE& s) { chooseMarkShape(s, 1); });
    EXPECT_EQ(c.type, 1);
    EXPECT_EQ(c.letter, 0);
    proposeMark(state, 0, 0, u"");  // a shape resets: nothing is proposed
    EXPECT_EQ(state.lastType, 0);
    EXPECT_EQ(state.letter, 0);
    EXPECT_FALSE(markLettersEnabled(state));
}

TEST(MarkDialog, OkIsRefusedWithoutACompleteChoice)
{
    MARK_DIALOG_STATE state;
    EXPECT_EQ(newMark(state, nullptr).type, -1);                    // no type chosen
    EXPECT_EQ(newMark(state, chooseLetterMarks).type, -1);          // letters without a letter
    MARK_DIALOG_STATE fresh;
    EXPECT_EQ(newMark(fresh, [](MARK_DIALOG_STATE& s) {
                  chooseLetterMarks(s);
                  chooseCapitalLetter(s, 0);  // the blank entry chooses nothing
              }).type,
              -1);

    // Changing an existing letter mark: the current letter is shown but must be chosen again.
    proposeMark(state, 5, u'C', u"");
    EXPECT_EQ(proposedListIndex(state), 3);
    MARK_CHOICE choice;
    EXPECT_FALSE(acceptMarkDialog(state, choice));
    chooseCapitalLetter(state, 5);
    ASSERT_TRUE(acceptMarkDialog(state, choice));
    EXPECT_EQ(choice.letter, u'E');

    // A sign label keeps its text unless it is emptied; a changed text is noted.
    proposeMark(state, 20, 0, u"見出し");
    ASSERT_TRUE(acceptMarkDialog(state, choice));
    EXPECT_EQ(choice.type, 20);
    EXPECT_FALSE(choice.textChanged);
    state.text = u"新しい";
    chooseSmallCharacters(state, true);
    ASSERT_TRUE(acceptMarkDialog(state, choice));
    EXPECT_EQ(choice.type, 21);
    EXPECT_TRUE(choice.textChanged);
    EXPECT_EQ(choice.text, u"新しい");
    state.text.clear();
    EXPECT_FALSE(acceptMarkDialog(state, choice));
}

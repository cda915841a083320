/*
 * Checks the file names built from a game's name, and the check that recognises a study file by
 * its name alone.
 */
#include "mailgo/cloud_names.h"

#include <gtest/gtest.h>

namespace {

TEST(CloudNames, FilesOfAGameAreNamedFromItsSafeName)
{
    EXPECT_EQ(nextMoveFileName(u"春の一局"), u"春の一局.nextmove");
    // The first dot stays while the second dot and the backslash become underscores, so the name
    // cannot lead out of its folder. A reserved device name such as CON gets an underscore in
    // front.
    EXPECT_EQ(nextMoveFileName(u"..\\第1局"), u".__第1局.nextmove");
    EXPECT_EQ(nextMoveFileName(u"CON"), u"_CON.nextmove");
    EXPECT_EQ(studyFileName(u"春の一局", u'W', 2), u"春の一局-W002.nextmove");
    EXPECT_EQ(sgfCopyFileName(u"春の一局.nextmove"), u"春の一局.sgf");
    // Only the last extension is replaced: the dot inside v1.2 stays.
    EXPECT_EQ(sgfCopyFileName(u"v1.2.nextmove"), u"v1.2.sgf");
    EXPECT_EQ(mailSgfFileName(u"a/b"), u"a_b-MAIL.sgf");
}

struct StudyName {
    const char16_t* name;
    bool matches;
};

class StudyFileMatch : public ::testing::TestWithParam<StudyName> {};

TEST_P(StudyFileMatch, OnlyTheGamesOwnThreeDigitFilesOfThatColour)
{
    EXPECT_EQ(isStudyFileName(GetParam().name, u"Game", u'B'), GetParam().matches);
}

// Case is ignored, but there must be exactly three digits: B001 and b123 match, B01 and B0001 do
// not. Nothing may follow the extension.
INSTANTIATE_TEST_SUITE_P(Cloud, StudyFileMatch,
                         ::testing::Values(StudyName{u"Game-B001.nextmove", true}, StudyName{u"game-b123.NEXTMOVE", true},
                                           StudyName{u"Game-W001.nextmove", false},
                                           StudyName{u"Game-B01.nextmove", false},
                                           StudyName{u"Game-B0001.nextmove", false},
                                           StudyName{u"Game-Bx01.nextmove", false},
                                           StudyName{u"Game2-B001.nextmove", false},
                                           StudyName{u"Gam-B001.nextmove", false},
                                           StudyName{u"Game-B001.nextmove~new", false},
                                           StudyName{u"Game-B001.sgf", false}, StudyName{u"Game.nextmove", false}));

}  // namespace

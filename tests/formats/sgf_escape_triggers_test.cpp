// A "]" in any text of a game switches the writer to the escaped form; a file written
// in the plain form with a "]" inside a value reads back cut. One row per place a "]"
// can stand, each alone, each written in every output set and read back whole.
#include "formats/record_text.h"
#include "formats/sgf_dump.h"
#include "formats/sgf_game_fields.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_save.h"
#include "platform/host/host_platform.h"
#include "sgf_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds one small game with a branch and a nested branch, lets a trigger put a "]" into one
// place, and writes it to bytes. The bytes are decoded, cleaned and read into a second Game, and
// the dumps of both are compared. The second Game starts with the same untouched content, so a
// value the reader failed to replace would show up as a difference.
struct Game {
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    // Both point into the tree under board.mainRecord, so a trigger can add entries to a variation
    // without searching for its link.
    CKifuRecord* branch = nullptr;
    CKifuRecord* nested = nullptr;

    Game()
    {
        game.gameName = u"Cup";
        MEMBER_INFO black;
        black.name = u"Ann";
        game.blackMember = addMember(members, black);
        MEMBER_INFO white;
        white.name = u"Bob";
        game.whiteMember = addMember(members, white);
        board.createMainRecord();
        CKifuRecord& main = *board.mainRecord;
        addEntry(main, KIFU_BLACK, 1, 3, 3);
        addEntry(main, KIFU_WHITE, 2, 15, 15);
        // The link is appended after White's move 2 and before the main line's move 3, so the
        // branch, which also starts at 3, is an alternative to that move.
        branch = addVariation(main, 2);
        addEntry(*branch, KIFU_BLACK, 3, 3, 15);
        addEntry(*branch, KIFU_WHITE, 4, 15, 3);
        nested = addVariation(*branch, 4);
        addEntry(*nested, KIFU_BLACK, 5, 9, 9);
        addEntry(main, KIFU_BLACK, 3, 16, 3);
    }

    std::string dump() { return dumpSgfGame(game, &members, *board.mainRecord); }
};

// The place is used in failure messages and, without its spaces, as the test name, so it must stay
// unique and otherwise hold only letters, digits or underscores.
struct Trigger {
    const char* place;
    std::function<void(Game&)> put;
};

const Trigger kTriggers[] = {
    {"game name", [](Game& g) { g.game.gameName = u"Cup [final]"; }},
    {"black player", [](Game& g) { findMember(g.members, g.game.blackMember)->name = u"Ann]e"; }},
    {"white player", [](Game& g) { findMember(g.members, g.game.whiteMember)->name = u"Bo]b"; }},
    {"game comment",
     [](Game& g) {
         g.game.gameFlags |= kGameFlagSetupStones;
         g.game.mailSubject = u"life [and] death";
     }},
    {"move comment", [](Game& g) { addEntry(*g.board.mainRecord, KIFU_WHITE, 4, 3, 16, u"see ] here"); }},
    {"mark comment", [](Game& g) { addMark(*g.board.mainRecord, 3, 4, 4, MARK_TYPE_SIGN_LABEL, '+', u"[A]"); }},
    {"variation comment", [](Game& g) { addEntry(*g.branch, KIFU_BLACK, 5, 10, 10, u"a]b"); }},
    {"nested variation comment", [](Game& g) { addEntry(*g.nested, KIFU_WHITE, 6, 10, 9, u"]"); }},
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Trigger& trigger, std::ostream* out) { *out << trigger.place; }

}  // namespace

class SgfEscapeTrigger : public testing::TestWithParam<Trigger> {
protected:
    ScopedHostPlatform host;
};

TEST_P(SgfEscapeTrigger, ABracketAloneInOnePlaceReadsBackWhole)
{
    for (const int charset : {SGF_CHARSET_SHIFT_JIS, SGF_CHARSET_UTF8, SGF_CHARSET_UTF16}) {
        Game source;
        GetParam().put(source);
        SETTINGS_INFO settings;
        settings.sgfEncoding = static_cast<int16_t>(charset);
        const std::string bytes = sgfFileBytes(source.board, source.game, source.members, settings, false);
        // In UTF-16 each character is followed by a zero byte. The octal escape takes three
        // digits, so "\0001" is a zero and then "1", and the length 12 takes in the literal's own
        // terminator as the last zero.
        EXPECT_NE(bytes.find(charset == SGF_CHARSET_UTF16 ? std::string(",\0E\0s\0c\0=\0001", 12) : ",Esc=1"),
                  std::string::npos)
            << GetParam().place << " in set " << charset << " did not switch to the escaped form";

        Game back;
        std::u16string text = decodeRecordBytes(bytes);
        cleanRecordText(text, true);
        readSgfRecord(back.board, back.game, &back.members, {}, text);
        back.game.gameFlags &= ~kGameFlagShowUpdateTime;  // the reader's own mark
        EXPECT_EQ(back.dump(), source.dump()) << GetParam().place << " in set " << charset;
        // Compared separately, so the game comment is checked whether or not the dump lists it.
        EXPECT_EQ(back.game.mailSubject, source.game.mailSubject) << GetParam().place << " in set " << charset;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, SgfEscapeTrigger, testing::ValuesIn(kTriggers),
                         [](const testing::TestParamInfo<Trigger>& param) {
                             std::string name;
                             for (const char* c = param.param.place; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

// A game carried across the subsystems: SGF text into the record tree, the tree out
// as SGF again and into a game data file, and back. Each hand-over must keep the game
// byte for byte, whatever character set or entry form it goes through.
#include "mail_station.h"

#include "formats/record_text.h"
#include "formats/sgf_dump.h"
#include "formats/sgf_game_fields.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_save.h"
#include "platform/host/host_platform.h"
#include "store/game_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct FIXTURE {
    const char* name;
    const char16_t* sgf;
};

// A 19-line game from another program: captures in two corners, passes, Japanese and
// multi-line comments, elapsed times, every mark kind, letters and sign labels, a
// branch nested three deep ending in a reference, and a reference on the main line.
constexpr char16_t kMainGame[] = uR"sgf((;FF[4]GM[1]SZ[19]KM[6.5]RE[B+3.5]DT[2024-03-10]
GN[春季リーグ]PB[山田太郎]PW[佐藤花子]
;B[pd]C[<45>よろしくお願いします]
;W[dp]C[<125>星に対して
二行目

四行目の感想]
;B[ba];W[aa];B[ab]C[アタリを取って抜き]
(;W[ac]C[<12>抜かれた後の別案];B[bb]
 (;W[cb];B[ca]C[さらに深く]
  (;B[bc]C[三段目の参考図]CR[bc]LB[cc:A])
  ;W[da])
 ;W[cc])
;W[tt]C[手抜き]
;B[dd]CR[dd]SQ[pd]TR[dp]MA[qc]LB[cd:A][ce:B][de:a][kk:-][jj:+]C[天元の記号]
;W[pp]
(;W[pq]C[こちらも有力])
;B[tt];W[qf]
;B[sa];W[ra];B[qq];W[sb]C[<3600>長考の末に抜く]
;B[cc];W[tt];B[tt])
)sgf";

// A 13-line game in the program's own form: backslashes for line breaks, marks as
// nodes of their own, a reference three levels down.
constexpr char16_t kSmallBoardGame[] = uR"sgf((;CA[UTF-8]FF[3]GM[1]SZ[13]KM[6.5]RE[W+R]AP[Morivo:Type=1,Flag=0,Tag=0,FV=3]
GN[十三路の練習]
PB[Kuro]PW[Shiro]
DT[2023-11-02]
;B[dd]C[<30>一行目\\二行目];W[jj];B[dj];W[jd]
(
;B[gg]C[天元];W[gc](
;B[cg];W[fc](
;W[ic]C[参考])
)
)
;B[gc];W[tt];B[dg];TR[dg];LB[gg:+]C[中央];W[gg]
;B[jg];W[tt];B[tt])
)sgf";

// A four-stone handicap game whose texts hold "]" and a backslash, so the program
// writes it in the escaped form.
constexpr char16_t kHandicapGame[] = uR"sgf((;FF[4]GM[1]SZ[19]HA[4]KM[0.5]GN[四子局]PB[Black [4k\]]PW[White]DT[2024-01-20]
AB[dd][pd][dp][pp]
;W[qf]C[<20>置碁の定石 [参考\]];B[nc];W[qj]
(;B[qc]C[変化 A\\B];W[ld](;B[ob];W[lf](;B[pg]C[深い参考])))
;B[qh];W[oj]
;B[tt];W[jj]MA[jj]SQ[kk]LB[jk:C][kj:z]C[中央の
目印]
;B[cn];W[tt];B[tt])
)sgf";

// Backslashes that another program's file escapes: they are part of the comment.
constexpr char16_t kBackslashGame[] = uR"sgf((;FF[4]GM[1]SZ[19]GN[棋譜の置き場所]PB[甲]PW[乙]
;B[pd]C[棋譜は C:\\kifu\\igo に保存];W[dd]
(;B[pq]C[共有は \\\\server\\share];W[dp])
;B[dp];W[pp])
)sgf";

constexpr FIXTURE kFixtures[] = {
    {"main game", kMainGame},
    {"13-line game", kSmallBoardGame},
    {"handicap game", kHandicapGame},
    {"backslashes", kBackslashGame},
};

constexpr int kCharsets[] = {SGF_CHARSET_SHIFT_JIS, SGF_CHARSET_UTF8, SGF_CHARSET_UTF16};
constexpr GameEntryForm kForms[] = {GameEntryForm::Full, GameEntryForm::Packed};

const char* charsetName(int charset)
{
    return charset == SGF_CHARSET_SHIFT_JIS ? "Shift_JIS" : charset == SGF_CHARSET_UTF8 ? "UTF-8" : "UTF-16";
}

// A game as one program window holds it: the board with its tree, the entry, the members.
struct LoadedGame {
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;

    LoadedGame() { board.createMainRecord(); }

    void readSgf(std::u16string text) { readSgfRecord(board, game, &members, {}, std::move(text)); }
    void readSgfBytes(const std::string& bytes) { readSgf(decodeRecordBytes(bytes)); }

    std::string sgf(int charset) { return sgfOf(board, game, members, charset); }

    static std::string sgfOf(const CIgoBoardBase& b, const GAME_ID_INFO& g, MEMBER_TABLE& m, int charset)
    {
        SETTINGS_INFO settings;
        settings.sgfEncoding = charset;
        return sgfFileBytes(b, g, m, settings, false);
    }

    // The identity entry as the save puts it into the game data file.
    GAME_ID_INFO identity()
    {
        GAME_ID_INFO id = game;
        id.blackName = memberName(members, game.blackMember);
        id.whiteName = memberName(members, game.whiteMember);
        return id;
    }

    void dropElapsedTimes() { dropElapsedTimes(*board.mainRecord); }
    static void dropElapsedTimes(CKifuRecord& record)
    {
        for (int i = 0; i < record.getEntryCount(); ++i) {
            KIFU_REC* e = record.entryAt(i);
            e->elapsed = 0;
            if (CKifuRecord* child = e->kind == KIFU_LINK && e->childSlot > 0 ? record.childAt(e->childSlot) : nullptr)
                dropElapsedTimes(*child);
        }
    }
};

// The fixture read, then written by the program and read back from those bytes.
std::unique_ptr<LoadedGame> ownCopy(const FIXTURE& fixture, int charset)
{
    LoadedGame first;
    first.readSgf(fixture.sgf);
    auto copy = std::make_unique<LoadedGame>();
    copy->readSgfBytes(first.sgf(charset));
    return copy;
}

class IntegrationRoundTrip : public ::testing::Test {
protected:
    IntegrationRoundTrip() { host.fixedUtc = DATE_TIME{2024, 6, 1, 12, 30, 0}; }

    // Saves the game as the data file of the first entry of a fresh data folder and
    // opens it there as the desk opens a game. The entry, or null.
    GAME_ID_INFO* openElsewhere(LoadedGame& source, GameEntryForm form)
    {
        otherCopy = std::make_unique<Station>(host, "integration", u"Hanako");
        Station& other = *otherCopy;
        other.use();
        GAME_ID_INFO identity = source.identity();
        GAME_ID_INFO entry = source.game;
        entry.blackMember = memberNumberForName(&other.members, identity.blackName, true);
        entry.whiteMember = memberNumberForName(&other.members, identity.whiteName, true);
        identity.gameNumber = addGame(other.games, other.groups, entry);
        if (identity.gameNumber < 1) return nullptr;
        if (writeGameFile(*source.board.mainRecord, {other.games.folder, identity.gameNumber, form}, &identity) == 0)
            return nullptr;
        if (!other.desk->openGame(identity.gameNumber)) return nullptr;
        return other.desk->currentGame();
    }

    Station& other() { return *otherCopy; }

    ScopedHostPlatform host;
    std::unique_ptr<Station> otherCopy;
};

const char* formName(GameEntryForm form) { return form == GameEntryForm::Full ? "full entries" : "packed entries"; }

TEST_F(IntegrationRoundTrip, OwnSgfReadAndWrittenAgainIsTheSameBytes)
{
    for (const FIXTURE& fixture : kFixtures) {
        for (const int charset : kCharsets) {
            SCOPED_TRACE(std::string(fixture.name) + ", " + charsetName(charset));
            LoadedGame first;
            first.readSgf(fixture.sgf);
            const std::string written = first.sgf(charset);
            LoadedGame second;
            second.readSgfBytes(written);
            EXPECT_EQ(second.sgf(charset), written);
            // The tree read back is the tree that was written.
            EXPECT_EQ(dumpSgfRecord(*second.board.mainRecord), dumpSgfRecord(*first.board.mainRecord));
        }
    }
    EXPECT_TRUE(host.messages.empty());
}

// The packed entries of the external-record view hold no thinking times (that
// view's games keep theirs in their SGF files); everything else must come back.
TEST_F(IntegrationRoundTrip, SgfThroughAGameDataFileComesBackTheSame)
{
    for (const FIXTURE& fixture : kFixtures) {
        for (const int charset : kCharsets) {
            for (const GameEntryForm form : kForms) {
                SCOPED_TRACE(std::string(fixture.name) + ", " + charsetName(charset) + ", " + formName(form));
                std::unique_ptr<LoadedGame> sent = ownCopy(fixture, charset);
                if (form == GameEntryForm::Packed) sent->dropElapsedTimes();
                const std::string sgf = sent->sgf(charset);
                GAME_ID_INFO* opened = openElsewhere(*sent, form);
                ASSERT_NE(opened, nullptr);
                EXPECT_EQ(LoadedGame::sgfOf(other().board, *opened, other().members, charset), sgf);
            }
        }
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(IntegrationRoundTrip, GameDataFileGivesTheListingOfTheTreeItWasWrittenFrom)
{
    for (const FIXTURE& fixture : kFixtures) {
        for (const GameEntryForm form : kForms) {
            SCOPED_TRACE(std::string(fixture.name) + ", " + formName(form));
            // Straight from the foreign text, and from the program's own copy of it.
            LoadedGame foreign;
            foreign.readSgf(fixture.sgf);
            std::unique_ptr<LoadedGame> own = ownCopy(fixture, SGF_CHARSET_UTF8);
            for (LoadedGame* source : {&foreign, own.get()}) {
                if (form == GameEntryForm::Packed) source->dropElapsedTimes();
                ASSERT_NE(openElsewhere(*source, form), nullptr);
                EXPECT_EQ(dumpSgfRecord(*other().board.mainRecord), dumpSgfRecord(*source->board.mainRecord));

                // The file's identity entry lists as the entry it was written from.
                GAME_ID_INFO identity = source->identity();
                GAME_ID_INFO back;
                CKifuRecord record(0, 0, 1, nullptr);
                ASSERT_EQ(readGameFile(record, {other().games.folder, other().games.currentGame, form}, &back), 1);
                identity.gameNumber = back.gameNumber;
                EXPECT_EQ(dumpSgfGame(back, nullptr, record), dumpSgfGame(identity, nullptr, record));
            }
        }
    }
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace

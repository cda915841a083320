// A mail composed by one player's copy and taken in by the other's gives the same
// record there: main line, comments, passes, handicap stones and study lines.
#include "mail_station.h"

#include "mailgo/mail_intake.h"
#include "mailgo/mail_send.h"

#include <gtest/gtest.h>

namespace {

class MailRoundTrip : public ::testing::Test {
protected:
    // Declared before the stations because each of them keeps a reference to it and sets its data
    // folder while being constructed.
    ScopedHostPlatform host;
    Station taro{host, "taro", u"Taro"};
    Station hanako{host, "hanako", u"Hanako"};

    // from sends its next move (or shown line); to takes the clipboard text in.
    MAIL_INTAKE_RESULT relay(Station& from, Station& to, MailKind kind = MailKind::NextMove)
    {
        // Sending must finish before receive runs: both stations share one host, and use() points
        // its data folder at whichever station works next. A failed send is reported with EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        const MAIL_SEND_RESULT sent = sendMoveMail(from.use(), kind);
        EXPECT_TRUE(sent.sent);
        lastText = sent.text;
        return receive(to, sent.text);
    }
    MAIL_INTAKE_RESULT receive(Station& to, const std::u16string& text)
    {
        return takeInMailText(to.use(), text, MailSource::Clipboard, false);
    }
    // A failing ASSERT leaves just this helper, so the test goes on and later comparisons may fail
    // as well.
    void play(Station& s, int x, int y) { ASSERT_TRUE(s.use().board.playMove(x, y)); }
    void pass(Station& s) { ASSERT_TRUE(s.use().board.passMove()); }
    // Reads the record in memory without switching the data folder, unlike game(), which goes
    // through use().
    CKifuRecord& main(Station& s) { return *s.board.mainRecord; }
    GAME_ID_INFO& game(Station& s) { return *s.use().currentGame(); }
    size_t errors() const
    {
        // The host collects the messages of both stations, so this total covers the intake errors
        // of either side.
        size_t n = 0;
        for (const auto& m : host.messages) n += m.title == u"メール取得";
        return n;
    }

    // Text of the latest relayed mail, kept so that a test can inspect it or deliver it a second
    // time.
    std::u16string lastText;
};

TEST_F(MailRoundTrip, JapaneseGameWithCommentsAndPasses)
{
    // Both sides must let comments through, or the comparison of the two records below would fail
    // on the comment texts.
    taro.settings.omitComments = 0;
    hanako.settings.omitComments = 0;
    taro.startGame(u"春の一局", u"Taro", u"Hanako", true);
    play(taro, 3, 3);
    setComment(main(taro), 1, u"よろしく");
    EXPECT_TRUE(relay(taro, hanako).received);
    // The first mail names a game Hanako does not have yet, so her desk is asked to confirm it.
    // The settings line lists White before Black, then handicap, komi and board size.
    ASSERT_EQ(hanako.desk->offered.size(), 1u);
    EXPECT_EQ(hanako.desk->offered[0].black, u"Taro");
    EXPECT_EQ(hanako.desk->offered[0].white, u"Hanako");
    EXPECT_DOUBLE_EQ(hanako.desk->offered[0].komi, 6.5);
    EXPECT_NE(lastText.find(u"【設定】 Hanako,Taro,0,6.5,19\n"), std::u16string::npos);

    play(hanako, 15, 15);
    // A comment of 100 characters, and below one with an empty line inside it, must come back
    // unchanged: movesOf compares the comment texts exactly.
    setComment(main(hanako), 2, std::u16string(100, u'長'));
    EXPECT_TRUE(relay(hanako, taro).received);
    pass(taro);
    setComment(main(taro), 3, u"手抜き\r\n二行目\r\n\r\n四行目");
    relay(taro, hanako);
    play(hanako, 2, 16);
    relay(hanako, taro);
    play(taro, 16, 2);
    relay(taro, hanako);
    pass(hanako);
    relay(hanako, taro);
    pass(taro);  // the final pass travels too
    EXPECT_TRUE(relay(taro, hanako).received);

    EXPECT_EQ(errors(), 0u);
    // Seven entries were made in turn, passes included. Taro made the odd ones, so Hanako last
    // received 7 and Taro last received 6.
    EXPECT_EQ(movesOf(main(hanako)), movesOf(main(taro)));
    EXPECT_EQ(main(hanako).getLastNumber(), 7);
    EXPECT_EQ(main(hanako).entryAt(main(hanako).getEntryCount() - 1)->kind, KIFU_PASS);
    EXPECT_EQ(game(hanako).lastReceivedMove, 7);
    EXPECT_EQ(game(taro).lastReceivedMove, 6);

    // The same mail again changes nothing.
    const int entries = main(hanako).getEntryCount();
    // The comment count is compared too, because storing a known comment again would leave the
    // number of entries unchanged.
    const int comments = main(hanako).getCommentCount();
    const MAIL_INTAKE_RESULT again = receive(hanako, lastText);
    EXPECT_TRUE(again.ran);
    EXPECT_FALSE(again.received);
    EXPECT_FALSE(again.error);
    EXPECT_EQ(main(hanako).getEntryCount(), entries);
    EXPECT_EQ(main(hanako).getCommentCount(), comments);
    EXPECT_EQ(game(hanako).lastReceivedMove, 7);
}

TEST_F(MailRoundTrip, GameIsStoredAndFoundAgainInTheOtherFolder)
{
    // A name of 200 characters shows whether the game is still recognised when the second and
    // third mails arrive. A shortened name in the lookup would make the desk offer the game again.
    const std::u16string longName(200, u'名');
    taro.startGame(longName, u"Taro", u"Hanako", true);
    play(taro, 3, 3);
    relay(taro, hanako);
    play(hanako, 15, 15);
    relay(hanako, taro);
    play(taro, 16, 2);
    relay(taro, hanako);
    EXPECT_EQ(hanako.desk->offered.size(), 1u);  // found by its full name afterwards
    EXPECT_EQ(hanako.games.gameCount, 2);

    // A fresh copy of the second folder reads the stored game back.
    Station reopened{host, "hanako2", u"Hanako"};
    // The new station has built its own folder by now. Redirecting root has no effect until use()
    // hands it to the host, so both must come before the loading below.
    reopened.root = hanako.root;
    reopened.use();
    loadGroupList(reopened.groups);
    // Emptied first so that the list holds what is read from Hanako's folder, not the entries
    // opened by the constructor.
    reopened.games = GAME_LIST{};
    openGameList(reopened.games, reopened.groups, 0);
    loadMemberLists(reopened.members);
    ASSERT_TRUE(reopened.desk->openGame(1));
    EXPECT_EQ(movesOf(*reopened.board.mainRecord), movesOf(main(taro)));
    EXPECT_EQ(getGameInfo(reopened.games, 1, false)->gameName, longName);
}

TEST_F(MailRoundTrip, EnglishThirteenLineHandicapGame)
{
    // Created without handicap so that the three stones can be put in by hand afterwards.
    taro.startGame(u"Spring", u"Taro", u"Hanako", true, 0, 13, true);
    // Stones of Taro's own choice, not the fixed layout.
    CKifuRecord& stones = main(taro);
    for (auto [x, y] : {std::pair{2, 2}, {10, 10}, {6, 6}}) stones.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, x, y));
    stones.handicapCount = 3;
    // The stones share number 1 in the record, so the first real move is number 2. The offset of
    // -1 turns that into the MOVE 1 expected in Hanako's mail below.
    stones.numberOffset = -1;
    // The handicap is kept in the game information, the record and the board, and the test has to
    // set all three.
    game(taro).handicap = 3;
    game(taro).komi = 0.5f;
    taro.board.handicapCount = 3;
    taro.board.showEnd(false);

    EXPECT_TRUE(relay(taro, hanako).received);
    // The stones go out in record order, not sorted, with 1 added to each coordinate: 2,2 becomes
    // SB 3,3.
    EXPECT_EQ(lastText,
              u"[GAME] Spring\n[SETTINGS] Hanako,Taro,3,0.5,13\nSB 3,3\nSB 11,11\nSB 7,7\n\n");
    EXPECT_EQ(game(taro).lastSentMove, 0);  // the stones are no move sent
    ASSERT_EQ(hanako.desk->offered.size(), 1u);
    EXPECT_TRUE(hanako.desk->offered[0].english);
    EXPECT_EQ(movesOf(main(hanako)), movesOf(main(taro)));
    EXPECT_EQ(main(hanako).handicapCount, 3);
    EXPECT_TRUE(hanako.board.isSmallBoard);

    play(hanako, 9, 3);
    EXPECT_TRUE(relay(hanako, taro).received);
    EXPECT_NE(lastText.find(u"MOVE 1 10,4"), std::u16string::npos);
    play(taro, 3, 9);
    relay(taro, hanako);
    EXPECT_EQ(errors(), 0u);
    EXPECT_EQ(movesOf(main(hanako)), movesOf(main(taro)));
    // Stones count as number 1, Hanako's move as 2 and Taro's as 3.
    EXPECT_EQ(main(hanako).getLastNumber(), 3);
    // Snapshot taken before three further mails; after each of them the record must still equal
    // it.
    const std::vector<LINE_ENTRY> before = movesOf(main(hanako));

    // The stone lines once more: already known, nothing changes.
    const MAIL_INTAKE_RESULT same =
        receive(hanako, u"[GAME] Spring\n[SETTINGS] Hanako,Taro,3,0.5,13\nSB 3,3\nSB 11,11\nSB 7,7\n\n");
    EXPECT_FALSE(same.error);
    EXPECT_EQ(movesOf(main(hanako)), before);
    // Other stones for a game that has moves: refused, the record stays.
    const MAIL_INTAKE_RESULT other = receive(hanako, u"[GAME] Spring\nSB 4,4\nSB 10,10\n\n");
    EXPECT_EQ(other.errorId, 14031);
    EXPECT_EQ(movesOf(main(hanako)), before);
    // A move off the 13-line board.
    const MAIL_INTAKE_RESULT off = receive(hanako, u"[GAME] Spring\nMOVE 3 14,1\n\n");
    // MOVE 3 would be the next number in the mail's counting, so the refusal comes from column 14
    // and not from a gap in the order.
    EXPECT_EQ(off.errorId, 14028);
    EXPECT_EQ(movesOf(main(hanako)), before);
}

TEST_F(MailRoundTrip, BranchesAndReferences)
{
    taro.startGame(u"第7局", u"Taro", u"Hanako", true);
    play(taro, 3, 3);
    relay(taro, hanako);
    play(hanako, 15, 15);
    relay(hanako, taro);
    play(taro, 2, 15);
    relay(taro, hanako);
    play(hanako, 15, 2);
    relay(hanako, taro);
    ASSERT_EQ(movesOf(main(hanako)), movesOf(main(taro)));

    // Leaves after move 2, so the variation starts at number 3 as an alternative to the main
    // line's third move. Its stones are numbered 3, 4 and 5 and are black, white, black.
    CKifuRecord* branch = addVariation(main(taro), 2, LINK_BRANCH, {{10, 10}, {11, 11}, {12, 12}},
                                       std::u16string(60, u'枝') + u"\r\n次の行");
    // With the branch on top of the board's path, chooseMailKind must pick the study mail by
    // itself; the reference further down names the kind outright.
    taro.board.pushPathRecord(branch);
    const MAIL_INTAKE_RESULT got = relay(taro, hanako, chooseMailKind(taro.use(), false));
    EXPECT_TRUE(got.studyReceived);
    // The mail gives the move the branch leaves from, 2, while the received record starts one
    // later, at 3.
    EXPECT_NE(lastText.find(u"第7局\n【分岐】 2\n"), std::u16string::npos);
    CKifuRecord* received = firstChildOfType(main(hanako), LINK_BRANCH);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->firstNumber, 3);
    EXPECT_EQ(received->recordKind, RECORD_BRANCH);
    EXPECT_EQ(movesOf(*received), movesOf(*branch));
    // The main line and its bookkeeping stay as they were.
    EXPECT_EQ(main(hanako).getLastNumber(), 4);
    // The branch runs to number 5, but study moves must not count as received game moves, or the
    // next real move would be judged against the wrong number.
    EXPECT_EQ(game(hanako).lastReceivedMove, 3);
    // The same study mail again files no second copy.
    const int entries = main(hanako).getEntryCount();
    // Three signs of a duplicate are ruled out: a result marked as received, another link entry,
    // and a second child record.
    EXPECT_FALSE(receive(hanako, lastText).received);
    EXPECT_EQ(main(hanako).getEntryCount(), entries);
    EXPECT_EQ(main(hanako).childAt(2), nullptr);

    // The branch has to leave the path first, so that the reference is opened from the main line
    // and not from inside the branch.
    taro.board.popPathRecord();
    // A reference starts at the number it is attached to, not one later: attached to 3, its moves
    // are numbered 3 and 4.
    CKifuRecord* reference = addVariation(main(taro), 3, LINK_REFERENCE, {{9, 9}, {8, 8}}, u"参考");
    taro.board.pushPathRecord(reference);
    relay(taro, hanako, MailKind::Study);
    CKifuRecord* receivedReference = firstChildOfType(main(hanako), LINK_REFERENCE);
    ASSERT_NE(receivedReference, nullptr);
    EXPECT_EQ(receivedReference->firstNumber, 3);
    EXPECT_EQ(movesOf(*receivedReference), movesOf(*reference));
    EXPECT_EQ(main(hanako).getLastNumber(), 4);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace

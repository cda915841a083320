/*
 * Plays moves on one station, calls sendMoveMail and compares what comes out: the mail text, the
 * link opened through the host, the clipboard, the questions shown and the numbers stored in the
 * game. The host records all of this, and a test sets host.answers beforehand to reply to a
 * question. Taro has the odd moves, so the number of moves played decides whose move is last, and
 * with it which questions come up.
 */
#include "mail_station.h"

#include "mailgo/mail_send.h"
#include "mailgo/mailto_link.h"

#include <gtest/gtest.h>

namespace {

// Taro plays Black in "春の一局" against Hanako.
class MailSend : public ::testing::Test {
protected:
    MailSend() { station.startGame(u"春の一局", u"Taro Yamada", u"Hanako", true); }
    void play(std::initializer_list<std::pair<int, int>> moves)
    {
        for (auto [x, y] : moves) ASSERT_TRUE(station.board.playMove(x, y));
    }
    // With a single station the data folder does not change hands, so the desk is used directly
    // instead of through use().
    GAME_ID_INFO& game() { return *station.desk->currentGame(); }
    MAIL_SEND_RESULT send() { return sendMoveMail(*station.desk, MailKind::NextMove); }

    ScopedHostPlatform host;
    Station station{host, "send", u"Taro Yamada"};
};

TEST_F(MailSend, ClipboardModeWithGuidanceInTheLink)
{
    play({{3, 3}, {15, 15}, {2, 15}, {15, 2}, {9, 9}});
    const MAIL_SEND_RESULT r = send();
    ASSERT_TRUE(r.sent);
    EXPECT_FALSE(r.mailtoBody);
    // The spaces after a move fill the coordinates up to five places: ４、四 has two digits and gets
    // three spaces, １６、十六 has four and gets one.
    EXPECT_EQ(r.text, u"【対局】 春の一局\n１手　４、四　　　\n２手　１６、十六　\n３手　３、十六　　\n４手　１６、三　　\n"
                      u"５手　１０、十　　\n\n");
    EXPECT_EQ(host.clipboard.value_or(u""), r.text);
    ASSERT_EQ(host.opened.size(), 1u);
    // The station's default guidance setting keeps the moves out of the link; its body asks the
    // user to paste them from the clipboard. The default subject uses just the first part of the
    // name Taro Yamada.
    EXPECT_EQ(host.opened[0], u"mailto:someone@example.com?Subject=" + percentEncodeMailto(u"Taroの次の一手") +
                                  u"&body=" + percentEncodeMailto(u"この行を消して、本文を貼り付けて下さい"));
    EXPECT_EQ(game().lastSentMove, 5);
    EXPECT_EQ(station.desk->session.lastSentText, r.text);
    EXPECT_EQ(station.desk->session.lastSentCountdown, 5);
}

TEST_F(MailSend, MailtoBodyModeCarriesTheMovesAndTheClipboardTheSameText)
{
    // This setting puts the moves themselves into the link, though the clipboard still receives
    // the same text.
    station.settings.pasteGuidance = 2;
    game().mailSubject = u"碁 & more";
    play({{3, 3}});
    const MAIL_SEND_RESULT r = send();
    EXPECT_TRUE(r.mailtoBody);
    EXPECT_EQ(r.link, u"mailto:someone@example.com?Subject=" + percentEncodeMailto(u"碁 & more") + u"&body=" +
                          mailtoBodyFromText(r.text));
    EXPECT_NE(r.link.find(u"%0d%0a%20%0d%0a"), std::u16string::npos);
    EXPECT_EQ(host.clipboard.value_or(u""), r.text);
    EXPECT_EQ(station.desk->session.lastSentCountdown, 2);

    // Fifty moves a mail would make the link too long for its body.
    station.settings.maxMovesPerMail = 50;
    // The board holds three moves, so the higher limit in the settings is enough to turn the body
    // mode off.
    play({{15, 15}, {2, 2}});
    EXPECT_FALSE(send().mailtoBody);
}

TEST_F(MailSend, ABodyTooLongForTheLinkGivesWayToTheGuidanceLine)
{
    station.settings.pasteGuidance = 2;
    station.settings.maxMovesPerMail = 20;
    // Each full-width character takes nine characters once escaped, so a line such as move 1 needs
    // 87 with its line end. The eleven moves and the heading pass the limit of 1024.
    for (int x = 0; x < 11; ++x) play({{x, 0}});
    const MAIL_SEND_RESULT r = send();
    ASSERT_TRUE(r.sent);
    EXPECT_FALSE(r.mailtoBody);
    EXPECT_LE(r.link.size(), 1024u);
    EXPECT_EQ(r.link.substr(r.link.find(u"&body=")), u"&body=" + percentEncodeMailto(u"この行を消して、本文を貼り付けて下さい"));
    EXPECT_NE(r.text.find(u"１１手　１１、一"), std::u16string::npos);
    EXPECT_EQ(host.clipboard.value_or(u""), r.text);
}

TEST_F(MailSend, QuestionsBeforeSending)
{
    play({{3, 3}, {15, 15}});
    // The last move is Hanako's: yes sends without it.
    host.answers = {true};
    MAIL_SEND_RESULT r = send();
    EXPECT_EQ(host.messages.back().text, u"最終手(2)が自分の着手ではないようです。\r\nそれでも送信しますか？");
    EXPECT_EQ(r.text.find(u"２手"), std::u16string::npos);
    // The mail leaves out move 2, yet the game notes 2 as sent. The next question therefore speaks
    // of move 2 as already mailed.
    EXPECT_EQ(game().lastSentMove, 2);

    // Sent already: no sends nothing and changes nothing.
    host.answers = {false};
    // Drops the link opened by the first mail, so that the check for an empty list speaks for the
    // refused one alone.
    host.opened.clear();
    r = send();
    EXPECT_FALSE(r.sent);
    EXPECT_EQ(host.messages.back().text, u"手順(2)は既にメールを作成しました。\r\n再度作成しますか？");
    EXPECT_TRUE(host.opened.empty());

    // No opponent in the member list.
    game().whiteMember = 999;
    host.messages.clear();
    EXPECT_FALSE(send().sent);
    EXPECT_EQ(host.messages.back().text, u"送信相手が不明です。");
}

TEST_F(MailSend, SendingBeyondTheOpponentsMoveIsAsked)
{
    play({{3, 3}, {15, 15}, {2, 15}});
    // Zero means no move has come in by mail yet, and then no question is asked although Hanako's
    // move 2 is on the board.
    game().lastReceivedMove = 0;
    host.messages.clear();
    EXPECT_TRUE(send().sent);
    EXPECT_TRUE(host.messages.empty());
    play({{15, 2}, {9, 9}});
    // Move 4 is Hanako's but the last one received is 2, so mailing move 5 goes beyond what she
    // sent. Answering no leaves the sent number at 3.
    game().lastReceivedMove = 2;
    host.answers = {false};
    EXPECT_FALSE(send().sent);
    EXPECT_EQ(host.messages.back().title, u"着手送信");
    EXPECT_EQ(game().lastSentMove, 3);
}

TEST_F(MailSend, CommentsOnlyWhenTheSettingsAllow)
{
    play({{3, 3}});
    setComment(*station.board.mainRecord, 1, u"よろしく");
    station.settings.omitComments = 1;
    // Both mails cover the same move and comment; the setting changed in between is what makes the
    // difference.
    EXPECT_EQ(send().text.find(u"よろしく"), std::u16string::npos);
    station.settings.omitComments = 0;
    EXPECT_NE(send().text.find(u"よろしく"), std::u16string::npos);
}

}  // namespace

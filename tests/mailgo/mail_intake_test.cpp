/*
 * Follows a received mail from its text into the game record. The intake finds the game by its
 * heading, compares the numbered lines with the moves already recorded and adds those that are
 * new, checked by the rules of play. Its result says whether it ran, whether something was
 * received and which error ended it, and these do not exclude each other. Along with the record it
 * updates the last sent and received numbers, the game's clock and the clipboard. The tests look
 * at both sides, since a refused mail has to leave the record as it was.
 */
#include "mail_station.h"

#include "mailgo/mail_clock.h"
#include "mailgo/mail_intake.h"

#include <gtest/gtest.h>

namespace {

// Hanako plays White in "春の一局"; her record holds Black 1 at 4-4 and White 2 at 16-16.
class MailIntake : public ::testing::Test {
protected:
    // Board coordinates count from 0 and mail coordinates from 1, so 3, 3 is written as 4-4. The
    // numbers sent and received are set by hand because no mail has passed, and messages are
    // cleared so that tests see their own.
    MailIntake()
    {
        host.fixedUtc = DATE_TIME{2024, 5, 1, 12, 0, 0};
        station.startGame(u"春の一局", u"Hanako", u"Taro", false);
        EXPECT_TRUE(station.board.playMove(3, 3));
        EXPECT_TRUE(station.board.playMove(15, 15));
        game().lastReceivedMove = 1;
        game().lastSentMove = 2;
        host.messages.clear();
    }

    MAIL_INTAKE_RESULT take(const std::u16string& text, MailSource source = MailSource::Clipboard)
    {
        return takeInMailText(station.use(), text, source, false);
    }
    CKifuRecord& main() { return *station.board.mainRecord; }
    // Asked for anew at each call, because a mail may open another game.
    GAME_ID_INFO& game() { return *station.desk->currentGame(); }
    std::u16string lastMessage() const { return host.messages.empty() ? u"" : host.messages.back().text; }

    ScopedHostPlatform host;
    Station station{host, "intake", u"Hanako"};
};

// The text before the heading is skipped, moves 1 and 2 match the record, and move 3 is new. The
// signature then ends the reading with an error, but the move read before it stays, so received
// and errorId are both set.
TEST_F(MailIntake, QuotedLinesAndSignature)
{
    const MAIL_INTAKE_RESULT r = take(u"> earlier mail\n\n【対局】 春の一局\n１手　４、四\n２手　１６、十六\n３手　４、十六\nTaro Yamada\n");
    EXPECT_TRUE(r.received);
    EXPECT_EQ(r.errorId, 14026);
    EXPECT_EQ(lastMessage(), u"手順番号の記述が間違っているようです。「Taro Yamada」");
    EXPECT_EQ(host.messages.back().title, u"メール取得");
    EXPECT_EQ(main().getLastNumber(), 3);
    EXPECT_EQ(game().lastReceivedMove, 3);
}

TEST_F(MailIntake, WrongLinesStopTheReadingAndKeepTheRecord)
{
    struct Case {
        std::u16string mail;
        int errorId;
    };
    // The faults in turn: another point for a recorded move, a skipped number, a number going
    // back, an unreadable column, an unreadable row, two points off the 19-line board, and two
    // studies whose moves do not fit their headings.
    const Case cases[] = {
        {u"【対局】 春の一局\n１手　４、四\n２手　３、三\n", 14031},
        {u"【対局】 春の一局\n４手　４、十六\n", 14027},
        {u"【対局】 春の一局\n２手　１６、十六\n１手　４、四\n", 14027},
        {u"【対局】 春の一局\n３手　x、十六\n", 14029},
        {u"【対局】 春の一局\n３手　４、ん\n", 14030},
        {u"【対局】 春の一局\n３手　２０、一\n", 14028},
        {u"【対局】 春の一局\n３手　９９、九\n", 14028},
        {u"【対局】 春の一局\n【変化】 3\n３手　４、十六\n", 14024},
        {u"【対局】 春の一局\n【分岐】 1\n１手　４、十六\n", 14027},  // before the branch's first move
    };
    for (const Case& c : cases) {
        const MAIL_INTAKE_RESULT r = take(c.mail);
        EXPECT_EQ(r.errorId, c.errorId) << (&c - cases);
        EXPECT_FALSE(r.received) << (&c - cases);
        // Move 2 must still be at its old point, with no third move and no branch hanging from it.
        EXPECT_EQ(main().getLastNumber(), 2);
        EXPECT_EQ(main().entryAt(1)->x, 15);
        EXPECT_EQ(main().childAt(1), nullptr);
    }
}

// Moves the rules refuse (a stone on a stone, suicide, the retake of a ko) are refused
// with the whole mail, as a click on the board would be; a legal capture is taken.
TEST_F(MailIntake, MovesAreCheckedByTheRules)
{
    // Builds a ko: White 10 at 5,5 has Black on three sides, and Black 11 at 6,5 takes it. That
    // stone now stands between White 4, 6 and 8, so a white move at 5,5 would take it straight
    // back.
    const std::u16string koShape = u"3手 5,4\n4手 6,4\n5手 4,5\n6手 7,5\n7手 5,6\n8手 6,6\n9手 11,11\n10手 5,5\n11手 6,5\n";
    struct Case {
        std::u16string moves;
        int errorId;
    };
    // Move 4 lands on Black 1; move 6 goes into a corner whose two neighbours, 2,1 and 1,2, are
    // black; move 12 retakes the ko. The moves before them are legal, yet none may be stored.
    const Case cases[] = {
        {u"３手　４、十六\n４手　４、四\n", 11605},
        {u"3手 2,1\n4手 10,10\n5手 1,2\n6手 1,1\n", 11600},
        {koShape + u"12手 5,5\n", 11601},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        const MAIL_INTAKE_RESULT r = take(u"【対局】 春の一局\n" + c.moves);
        EXPECT_EQ(r.errorId, c.errorId) << (&c - cases);
        EXPECT_FALSE(r.received) << (&c - cases);
        EXPECT_EQ(main().getLastNumber(), 2) << (&c - cases);
        EXPECT_EQ(host.messages.size(), 1u) << (&c - cases);
    }
    EXPECT_EQ(lastMessage(), u"碁のルールで打てない手なので、このメールは取り込みません。\r\n劫取りの禁じ手です。\r\n「12手 5,5」");

    // Without the retake the same moves are accepted, which shows that the twelfth move alone
    // caused the refusal.
    ASSERT_TRUE(take(u"【対局】 春の一局\n" + koShape).received);
    EXPECT_EQ(main().getLastNumber(), 11);
    EXPECT_EQ(station.board.prisonersOfBlack, 1);
    // Arriving in a mail of its own, the retake is still refused, so the ko has to be known from
    // the record and not just from the lines of one mail.
    EXPECT_EQ(take(u"【対局】 春の一局\n12手 5,5\n").errorId, 11601);
    EXPECT_EQ(main().getLastNumber(), 11);
    // Elsewhere first, the ko may be taken back.
    EXPECT_TRUE(take(u"【対局】 春の一局\n12手 16,4\n13手 17,17\n14手 5,5\n").received);
    EXPECT_EQ(main().getLastNumber(), 14);
}

// A study heading without its number names no move: the reading stops quietly rather
// than storing the study's moves on the main line.
TEST_F(MailIntake, StudyHeadingWithoutNumberStopsQuietly)
{
    for (const std::u16string heading : {u"【分岐】", u"[BRANCH]", u"【参考】 "}) {
        EXPECT_FALSE(take(u"【対局】 春の一局\n" + heading + u"\n３手　４、十六\n").received);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(main().getEntryCount(), 2);
        EXPECT_EQ(main().childAt(1), nullptr);
    }
}

TEST_F(MailIntake, MissingHeadingAndSgfText)
{
    EXPECT_EQ(take(u"３手　４、十六\n").errorId, 14022);
    EXPECT_EQ(lastMessage(), u"対局の見出し記述が見付かりません。");
    // Suppression silences the message, while the caller still gets the error number.
    station.desk->session.suppressMessages = true;
    host.messages.clear();
    EXPECT_EQ(take(u"hello\n").errorId, 14022);
    EXPECT_TRUE(host.messages.empty());
    // A text starting as SGF is left alone altogether, although it holds a proper heading and a
    // move.
    EXPECT_FALSE(take(u"(;GM[1]\n【対局】 春の一局\n３手　４、十六\n)").ran);
    EXPECT_EQ(main().getLastNumber(), 2);
}

TEST_F(MailIntake, NewMovesTakeTheTimeSinceTheLastOne)
{
    // Exactly one day before the fixed time, which gives the 1440 minutes checked below.
    game().lastUpdate = {2024, 4, 30, 12, 0, 0};
    setTimeLimitWarnings(game(), 3);
    // Set here, like the three warnings above, so that the receipt has something to clear.
    game().gameFlags |= kGameFlagShowUpdateTime;
    host.clipboard = u"x";
    EXPECT_TRUE(take(u"【対局】 春の一局\n３手　４、十六\n").received);
    const KIFU_REC* move = main().entryAt(2);
    EXPECT_EQ(move->number, 3);
    EXPECT_EQ(move->kind, KIFU_BLACK);
    EXPECT_EQ(move->elapsed, -1440);  // a day, in minutes
    EXPECT_EQ(game().lastUpdate.day, 1);
    EXPECT_EQ(timeLimitWarnings(game()), 0);
    EXPECT_EQ(game().gameFlags & kGameFlagShowUpdateTime, 0);
    EXPECT_EQ(station.desk->session.unansweredMoves, 1);
    EXPECT_EQ(host.clipboard.value_or(u"?"), u"");  // the clipboard is emptied after a receipt
}

TEST_F(MailIntake, CommentsContinueAndChange)
{
    // The first comment is joined without a break, as its line ends in a bare backslash; the
    // second gets a break from the backslash and r.
    EXPECT_TRUE(take(u"【対局】 春の一局\n２手　１６、十六　一行目\\\nの続き\n３手　４、十六　上\\r\n下\n").received);
    // The index counts from 0, so 1 stands for move 2.
    auto comment = [&](int i) { return std::u16string(main().getComment(main().entryAt(i)->commentIndex)); };
    EXPECT_EQ(comment(1), u"一行目の続き");
    EXPECT_EQ(comment(2), u"上\r\n下");
    // A repeated mail with the same comment brings nothing new. The count of stored comments shows
    // that no second copy was added either.
    const int stored = main().getCommentCount();
    EXPECT_FALSE(take(u"【対局】 春の一局\n２手　１６、十六　一行目\\\nの続き\n").received);
    EXPECT_EQ(main().getCommentCount(), stored);
    // No new move, but the changed comment of a known one counts as received.
    EXPECT_TRUE(take(u"【対局】 春の一局\n２手　１６、十六　別の話\n").received);
    EXPECT_EQ(comment(1), u"別の話");
    // Backslashes inside a comment are stored as line breaks, like every stored text.
    EXPECT_TRUE(take(u"【対局】 春の一局\n２手　１６、十六　a\\\\b\n").received);
    EXPECT_EQ(comment(1), u"a\r\nb");
    const int converted = main().getCommentCount();
    // The mail's text has to be converted before it is compared. Raw backslashes would differ from
    // the stored line break, and each repeat would store the comment again.
    EXPECT_FALSE(take(u"【対局】 春の一局\n２手　１６、十六　a\\\\b\n").received);
    EXPECT_EQ(main().getCommentCount(), converted);
}

TEST_F(MailIntake, UnknownGameIsOfferedWithTheMailsSettings)
{
    // With the offer declined the intake does not run, but the name and the board size of 13 read
    // from the mail must have reached the offer.
    station.desk->acceptNewGame = false;
    const MAIL_INTAKE_RESULT r = take(u"【対局】 新しい碁\n【設定】 Hanako,Taro,0,6.5,13\n１手　４、四\n");
    EXPECT_FALSE(r.ran);
    ASSERT_EQ(station.desk->offered.size(), 1u);
    EXPECT_EQ(station.desk->offered[0].name, u"新しい碁");
    EXPECT_EQ(station.desk->offered[0].boardSize, 13);
    EXPECT_EQ(station.games.gameCount, 2);
}

TEST_F(MailIntake, HandicapGamesNumberFromTwo)
{
    station.desk->acceptNewGame = true;
    EXPECT_TRUE(take(u"【対局】 置碁\n【設定】 Hanako,Taro,2,0.5,19\n１手　４、四\n２手　１６、十六\n３手　１７、三\n４手　３、十七\n５手　１０、十\n").received);
    EXPECT_EQ(main().handicapCount, 2);
    // Taken from the end, since the handicap stones are entries too. The mail counts from 1 and
    // the record from 2, so the fifth move becomes number 6, and even numbers are White's.
    const KIFU_REC* last = main().entryAt(main().getEntryCount() - 1);
    EXPECT_EQ(last->number, 6);
    EXPECT_EQ(last->kind, KIFU_WHITE);
}

TEST_F(MailIntake, ThreeStoneLinesRebuildTheStonesOfAGameWithoutMoves)
{
    // Creates the game with two stones and no moves, the state in which stone lines may still
    // replace them.
    EXPECT_TRUE(take(u"【対局】 置碁\n【設定】 Hanako,Taro,2,0.5,19\n\n").ran);
    EXPECT_EQ(main().handicapCount, 2);
    // The three lines replace the two stones and do not add to them. Column 3 in the mail is 2 in
    // the record, and the last number stays 1, so the next move will be 2.
    EXPECT_TRUE(take(u"【対局】 置碁\nSB ３、三\nSB 17,17\nSB １０、十\n\n").received);
    EXPECT_EQ(main().handicapCount, 3);
    EXPECT_EQ(game().handicap, 3);
    EXPECT_EQ(main().entryAt(0)->x, 2);
    EXPECT_EQ(main().getLastNumber(), 1);

    // No set of handicap stones: refused, and the stones stay as they were.
    const struct {
        const char* why;
        std::u16string_view stones;
    } refused[] = {
        {"the same point twice", u"SB 4,4\nSB 4,4\n"},
        {"ten stones", u"SB 1,1\nSB 2,2\nSB 3,3\nSB 4,4\nSB 5,5\nSB 6,6\nSB 7,7\nSB 8,8\nSB 9,9\nSB 10,10\n"},
        {"a point off the board", u"SB 4,4\nSB 20,4\n"},
        {"row zero", u"SB 4,0\n"},
    };
    for (const auto& c : refused) {
        const MAIL_INTAKE_RESULT result = take(u"【対局】 置碁\n" + std::u16string(c.stones) + u"\n");
        EXPECT_FALSE(result.received) << c.why;
        // Just some error is asked for, as the point here is that the three stones survive.
        EXPECT_NE(result.errorId, 0) << c.why;
        EXPECT_EQ(main().handicapCount, 3) << c.why;
        EXPECT_EQ(main().entryAt(0)->x, 2) << c.why;
    }
}

TEST_F(MailIntake, StudyLinesWithUnknownNumbersStopQuietly)
{
    // The record ends at move 2, so there is no move 9 to branch from. The line is passed over
    // without a message and without an entry.
    EXPECT_FALSE(take(u"【対局】 春の一局\n【分岐】 9\n１０手　４、十六\n").received);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(main().childAt(1), nullptr);
    EXPECT_EQ(main().getEntryCount(), 2);
}

TEST_F(MailIntake, TurnAndBookkeepingNumbers)
{
    // Her own move copied back: the opponent's number is put back to his last move.
    EXPECT_FALSE(take(u"【対局】 春の一局\n１手　４、四\n２手　１６、十六\n").received);
    // White 2 is her own move, so it cannot be the last one received; the number goes back to
    // Black 1.
    EXPECT_EQ(lastMessage(), u"最終手が対局者の着手ではないようです。相手の着手番号を調整します。");
    EXPECT_EQ(game().lastReceivedMove, 1);

    // Set to a value the record does not bear out. After moves 3 to 7 the received number is 7,
    // three of the opponent's moves (3, 5 and 7) are reported, and her last one before it, 6,
    // becomes the sent number.
    game().lastSentMove = 4;
    host.messages.clear();
    ASSERT_TRUE(take(u"【対局】 春の一局\n３手　４、十六\n４手　１６、四\n５手　１７、十七\n６手　３、三\n７手　１０、十\n").received);
    EXPECT_EQ(game().lastReceivedMove, 7);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].text, u"複数の手（3手）を受け取りました。\r\n必要なら相手に連絡して、手を戻して貰って下さい。");
    EXPECT_EQ(game().lastSentMove, 6);
}

TEST_F(MailIntake, ClipboardCheckCountsDownTheUsersOwnText)
{
    MAIL_SESSION& session = station.desk->session;
    session.lastSentText = u"【対局】 春の一局\n２手　１６、十六\n\n";
    // The text she copied for sending is still on the clipboard. The first check merely counts
    // down and leaves it there to be pasted; the second reaches zero and empties it. Neither takes
    // it for a mail.
    session.lastSentCountdown = 2;
    host.clipboard = session.lastSentText;
    EXPECT_FALSE(checkClipboardForMail(*station.desk));
    EXPECT_TRUE(host.clipboard.has_value() && !host.clipboard->empty());
    EXPECT_FALSE(checkClipboardForMail(*station.desk));
    EXPECT_EQ(host.clipboard.value_or(u"?"), u"");

    host.clipboard = u"Re: game\n【対局】 春の一局\n３手　４、十六\n";
    // Lines before the heading do not matter. The checks after it switch off one condition at a
    // time: the working mode, the setting, and a text that is no SGF.
    EXPECT_TRUE(checkClipboardForMail(*station.desk));
    station.board.workingMode = kModePlay;
    EXPECT_FALSE(checkClipboardForMail(*station.desk));
    station.board.workingMode = kModeMailGo;
    station.settings.autoMailIntake = 0;
    EXPECT_FALSE(checkClipboardForMail(*station.desk));
    station.settings.autoMailIntake = 1;
    host.clipboard = u"(;GM[1]【対局】 x)";
    EXPECT_FALSE(checkClipboardForMail(*station.desk));
}

TEST_F(MailIntake, UnsentMoveQuestionComesFirst)
{
    station.board.mail.sendWaiting = true;
    host.answers = {false};
    host.clipboard = u"【対局】 春の一局\n３手　４、十六\n";
    // The text is passed empty because this source reads the clipboard itself.
    EXPECT_FALSE(takeInMoveMail(*station.desk, MailSource::Clipboard, {}, false).ran);
    EXPECT_EQ(host.messages.back().text, u"メール碁の送信が行われていない対局があります\r\n送信しないで処理を続行しますか？");
    EXPECT_TRUE(station.board.mail.sendWaiting);
    EXPECT_EQ(host.clipboard.value_or(u"?"), u"");
    host.answers = {true};
    // Filled again, since declining the question has emptied the clipboard.
    host.clipboard = u"【対局】 春の一局\n３手　４、十六\n";
    EXPECT_TRUE(takeInMoveMail(*station.desk, MailSource::Clipboard, {}, false).received);
    EXPECT_FALSE(station.board.mail.sendWaiting);
}

TEST_F(MailIntake, MailFilesInEveryEncoding)
{
    const std::u16string text = u"【対局】 春の一局\n３手　４、十六\n";
    // The mark FF FE announces UTF-16 with the low byte first, the order in which the loop appends
    // the two halves.
    std::string utf16le = "\xFF\xFE";
    for (char16_t c : text) {
        utf16le += static_cast<char>(c & 0xFF);
        utf16le += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(decodeMailFile(utf16le), text);
    // The literal is split because a hex escape takes in as many hex digits as follow, and a, b
    // and c are such digits.
    EXPECT_EQ(decodeMailFile("\xEF\xBB\xBF" "abc"), u"abc");
    EXPECT_EQ(decodeMailFile("abc"), u"abc");
    // No mark here, so the zero bytes have to give the encoding away. The length is passed because
    // the text would otherwise end at the first zero.
    EXPECT_EQ(decodeMailFile(std::string("a\0b\0", 4)), u"ab");
}

}  // namespace

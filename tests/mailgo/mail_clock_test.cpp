/*
 * Checks when a mail game counts as overdue, how often that is said, and how unsent moves are
 * asked about. Time stands still at a fixed moment, and the tests move the game's last update back
 * from it instead of waiting. A warning raises a count kept with the game, and that count pushes
 * the next warning a day further off, so repeated checks at the same age give different results. A
 * new move sets both the stamp and the count back. Questions are answered from a prepared list,
 * and the texts shown are read from the host's messages.
 */
#include "mail_station.h"

#include "mailgo/mail_clock.h"

#include <gtest/gtest.h>

namespace {

// A mail group with one running game whose last move was `hoursAgo` hours before now.
class MailClock : public ::testing::Test {
protected:
    // A limit of one hour makes a game of 30 hours clearly overdue; the test of the 48-hour limit
    // sets its own value.
    MailClock()
    {
        host.fixedUtc = DATE_TIME{2024, 5, 10, 12, 0, 0};
        station.startGame(u"遅い碁", u"Hanako", u"Taro", false);
        station.settings.noAnswerWarningHours = 1;
    }
    // Looked up again at each call, so changes go straight into the list entry that the checks
    // read.
    GAME_ID_INFO& game() { return *getGameInfo(station.games, 1, false); }
    // The stamp lies in the past, hence the negative offset: 30 hours are -1800 minutes, from 10
    // May 12:00 back to 9 May 06:00.
    void lastMoveHoursAgo(int hours) { game().lastUpdate = toStamp(addMinutes(*host.fixedUtc, -60LL * hours)); }
    static PACKED_TIME toStamp(const DATE_TIME& t)
    {
        return {static_cast<int16_t>(t.year), static_cast<int16_t>(t.month), static_cast<uint8_t>(t.day),
                static_cast<uint8_t>(t.hour), static_cast<uint8_t>(t.minute), static_cast<uint8_t>(t.second)};
    }
    bool check() { return checkMailTimeLimits(station.board, station.settings, station.games); }

    ScopedHostPlatform host;
    Station station{host, "clock", u"Hanako"};
};

// A warning falls due at the limit plus 24 hours for each one already given. With a limit of 1
// hour and an age of 30, the first is due at 1 and the second at 25, but the third not before 49.
TEST_F(MailClock, WarnsAgainADayLaterAtMostSixTimes)
{
    lastMoveHoursAgo(30);
    EXPECT_TRUE(check());
    EXPECT_EQ(timeLimitWarnings(game()), 1);
    EXPECT_EQ(host.messages.back().text, u"次のメール碁の前の着手から経過した時間が超過しています。\r\n遅い碁");
    EXPECT_EQ(host.messages.back().title, u"メール碁の時間超過");
    EXPECT_TRUE(check());  // 30 - 24 hours
    EXPECT_EQ(timeLimitWarnings(game()), 2);
    EXPECT_FALSE(check());  // 30 - 48 hours
    EXPECT_EQ(timeLimitWarnings(game()), 2);
}

// The due times are 48, 72, 96, 120, 144 and 168 hours. The list checks 47 and 71 just below two
// of them, and the second 168 comes after the sixth warning, when the count is at its maximum.
TEST_F(MailClock, FortyEightHourLimitOverAWeek)
{
    station.settings.noAnswerWarningHours = 48;
    struct Step {
        int hours;
        bool warns;
    };
    const Step steps[] = {{47, false}, {48, true}, {71, false}, {72, true}, {96, true}, {120, true}, {144, true},
                          {168, true}, {168, false}};
    for (const Step& s : steps) {
        lastMoveHoursAgo(s.hours);
        EXPECT_EQ(check(), s.warns) << s.hours;
    }
    EXPECT_EQ(timeLimitWarnings(game()), kMaxTimeLimitWarnings);

    // With the count back at 0, the age alone decides the two checks that follow.
    setTimeLimitWarnings(game(), 0);
    game().lastUpdate = toStamp(addMinutes(*host.fixedUtc, -7 * 24 * 60));
    EXPECT_TRUE(check());  // exactly seven days is still inside
    setTimeLimitWarnings(game(), 0);
    // Offsets work in whole minutes, so the seconds are set by hand: 3 May 12:00:00 becomes
    // 12:00:59, and a minute less gives 11:59:59, one second beyond the seven days.
    DATE_TIME past = addMinutes(*host.fixedUtc, -7 * 24 * 60);
    past.second = 59;
    past = addMinutes(past, -1);
    game().lastUpdate = toStamp(past);
    EXPECT_FALSE(check());
}

TEST_F(MailClock, OnlyRunningMailGamesOnTheMainBoardInMailMode)
{
    lastMoveHoursAgo(30);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; what they change
        // is passed in.
        void (*change)(Station&, GAME_ID_INFO&);
    };
    // The untouched state would warn, at 30 hours against a limit of one. A single change per case
    // therefore shows that this condition alone holds the warning back.
    const Case cases[] = {
        {"no warning time", [](Station& s, GAME_ID_INFO&) { s.settings.noAnswerWarningHours = 0; }},
        {"play mode", [](Station& s, GAME_ID_INFO&) { s.board.workingMode = kModePlay; }},
        {"review board", [](Station& s, GAME_ID_INFO&) { s.board.isMainBoard = false; }},
        {"finished", [](Station&, GAME_ID_INFO& g) { g.result = kResultBlackWins; }},
        {"not a mail game", [](Station&, GAME_ID_INFO& g) { g.gameType = kGameTypePlay; }},
        {"no stamp", [](Station&, GAME_ID_INFO& g) { g.lastUpdate = {}; }},
    };
    for (const Case& c : cases) {
        // Put back after each case, so that an earlier change cannot be what silences a later one.
        const SETTINGS_INFO settings = station.settings;
        const GAME_ID_INFO saved = game();
        c.change(station, game());
        EXPECT_FALSE(check()) << c.what;
        station.settings = settings;
        station.board.workingMode = kModeMailGo;
        station.board.isMainBoard = true;
        game() = saved;
    }
    // A check that gives no warning must not use up one of the counted warnings either.
    EXPECT_EQ(timeLimitWarnings(game()), 0);
}

TEST_F(MailClock, AMoveRestartsTheClock)
{
    lastMoveHoursAgo(30);
    setTimeLimitWarnings(game(), 5);
    // These bits are set next to a warning count of 5; once the count is back at 0, the options
    // must hold exactly them.
    game().gameOptions |= 0x00F00001;  // other bits of the options stay
    KIFU_REC move = makeKifuEntry(KIFU_BLACK, 3, 3, 3);
    advanceGameClock(game(), move);
    // Thirty hours appear as minutes with a minus sign: 30 * 60 = 1800.
    EXPECT_EQ(move.elapsed, -1800);
    EXPECT_EQ(timeLimitWarnings(game()), 0);
    EXPECT_EQ(game().gameOptions, 0x00F00001);
    // The old stamp was at 6 o'clock, so 12 shows that the present time was stored.
    EXPECT_EQ(game().lastUpdate.hour, 12);
    EXPECT_FALSE(check());
}

TEST_F(MailClock, UnsentMoveQuestionAndMark)
{
    station.board.mail.sendWaiting = false;
    EXPECT_TRUE(checkUnsentMove(station.board));
    EXPECT_TRUE(host.messages.empty());
    station.board.mail.sendWaiting = true;
    // Answers are used up in order: the first question is declined and keeps the move waiting, the
    // second is accepted and clears the mark.
    host.answers = {false, true};
    EXPECT_FALSE(checkUnsentMove(station.board));
    EXPECT_TRUE(station.board.mail.sendWaiting);
    EXPECT_EQ(host.messages.back().title, u"メール碁");
    EXPECT_TRUE(checkUnsentMove(station.board));
    EXPECT_FALSE(station.board.mail.sendWaiting);

    CKifuRecord& main = *station.board.mainRecord;
    // Four moves, odd numbers Black and even ones White. With move 2 sent last, move 4 is an
    // unsent reply; with 3 there is only one later move, which does not count, and 0 gives no
    // reply to report.
    for (int n = 1; n <= 4; ++n) main.appendKifuRecord(makeKifuEntry(n % 2 ? KIFU_BLACK : KIFU_WHITE, n, n, n));
    game().lastSentMove = 2;
    EXPECT_TRUE(hasUnsentReply(game(), main));
    game().lastSentMove = 3;
    EXPECT_FALSE(hasUnsentReply(game(), main));
    game().lastSentMove = 0;
    EXPECT_FALSE(hasUnsentReply(game(), main));
}

TEST_F(MailClock, ReminderRunsOutOnceWhileTheMoveIsUnsent)
{
    UNSENT_REMINDER reminder;
    station.board.mail.sendWaiting = true;
    armUnsentReminder(reminder, station.settings, kUnsentReminderSeconds);
    int fired = 0;
    // The ticks are added up, so 1 means that the reminder ran out within 30 seconds and did not
    // start over.
    for (int s = 0; s < 30; ++s) fired += tickUnsentReminder(reminder, station.board);
    EXPECT_EQ(fired, 1);

    // Two ticks would run it out. Both stay quiet because the move is no longer waiting.
    armUnsentReminder(reminder, station.settings, 2);
    station.board.mail.sendWaiting = false;  // sent in the meantime
    EXPECT_FALSE(tickUnsentReminder(reminder, station.board));
    EXPECT_FALSE(tickUnsentReminder(reminder, station.board));

    // Has to be set before arming, since the tick is given the reminder and the board but not the
    // settings. The notice itself still appears when called for directly.
    station.settings.hideUnsentWarning = 1;
    station.board.mail.sendWaiting = true;
    armUnsentReminder(reminder, station.settings, 1);
    EXPECT_FALSE(tickUnsentReminder(reminder, station.board));
    showUnsentMoveNotice();
    EXPECT_EQ(host.messages.back().text, u"着手が送信されていません。");
}

TEST_F(MailClock, ClosingAsksOnlyAfterAWarning)
{
    lastMoveHoursAgo(2);
    // Declining the question makes the closing fail, which the caller has to respect.
    host.answers = {false};
    EXPECT_FALSE(confirmCloseDespiteTimeLimits(station.board, station.settings, station.games));
    EXPECT_EQ(host.messages.back().text, u"メール碁で前の着手から制限時間を超過している対局があります。このまま終了しますか？");
    // The warning given at closing is on disk, so the next start does not give it again.
    GAME_LIST stored;
    openGameList(stored, station.groups, 0);
    const GAME_ID_INFO* saved = getGameInfo(stored, game().gameNumber, false);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(timeLimitWarnings(*saved), 1);
    lastMoveHoursAgo(0);
    // Cleared so that an empty list proves the second closing asked nothing.
    host.messages.clear();
    EXPECT_TRUE(confirmCloseDespiteTimeLimits(station.board, station.settings, station.games));
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace

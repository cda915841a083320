// Two players' copies sharing one cloud folder: sending writes the game's
// next-move file, polling takes the other side's in. The sync client is played by
// the test: it delivers a file by giving it a new write time.
#include "mail_station.h"

#include "mailgo/cloud_file.h"
#include "mailgo/cloud_names.h"
#include "mailgo/cloud_poll.h"
#include "mailgo/cloud_store.h"
#include "mailgo/mail_intake.h"
#include "mailgo/mail_send.h"
#include "platform/texts.h"
#include "store/file_io.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using Outcomes = std::vector<CloudPollOutcome>;

// Two stations with separate registries look at the same file in one temporary folder. What one
// side has already seen is therefore known only to its own registry, as it would be on two
// computers.
class CloudPlay : public ::testing::Test {
protected:
    CloudPlay()
    {
        taro.startGame(u"春の一局", u"Taro", u"Hanako", true);
        hanako.startGame(u"春の一局", u"Hanako", u"Taro", false);
        link(taro, tRegistry, 1, u"春の一局.nextmove");
        link(hanako, hRegistry, 1, u"春の一局.nextmove");
    }

    // Points the station at the registry, registers the path and stores the id in the game's
    // entry, so that sends and polls find the file. The station keeps a pointer to the registry,
    // not a copy. A failed ASSERT leaves only this helper, not the test that called it.
    void link(Station& s, CLOUD_REGISTRY& reg, int game, const std::u16string& name)
    {
        s.use().cloud.registry = &reg;
        const int32_t id = registerCloudFile(reg, (folder / fs::path(name)).u16string());
        ASSERT_NE(id, 0);
        GAME_ID_INFO* entry = getGameInfo(s.games, game, true);
        entry->cloudFileId = id;
        entry->cloudFlags |= 0x0300;
        saveCloudRegistry(reg);
    }
    std::u16string nextMovePath() const { return (folder / fs::path(u"春の一局.nextmove")).u16string(); }

    // Coordinates count from 0, so (3, 3) is written as 4-4 in the mail text. A refused move is
    // recorded as a failure, but the calling test runs on.
    void play(Station& s, int x, int y) { ASSERT_TRUE(s.use().board.playMove(x, y)); }
    MAIL_SEND_RESULT send(Station& s, MailKind kind = MailKind::NextMove) { return sendMoveMail(s.use(), kind); }
    // Keeps just the outcomes, in the order of the poll's lines. An empty result means that the
    // poll had nothing to report, which is how the tests recognise an unchanged file.
    Outcomes poll(Station& s, bool manual = false)
    {
        Outcomes out;
        for (const CLOUD_POLL_LINE& line : pollCloudFiles(s.use(), manual).lines) out.push_back(line.outcome);
        return out;
    }
    // The sync client brings the file to the other computer with a time of its own.
    void deliver(const std::u16string& path)
    {
        // The time lies about a year back and moves on by a minute with each delivery: the first
        // is now minus 365 days plus 1 minute, the second plus 2. It thus differs from the time of
        // the write itself and from earlier deliveries, even when files follow each other faster
        // than the clock ticks.
        fs::last_write_time(fs::path(path), fs::file_time_type::clock::now() - std::chrono::hours(24 * 365) +
                                                std::chrono::minutes(++deliveries));
    }
    void writeBytes(const std::u16string& path, const std::vector<uint8_t>& bytes)
    {
        // Writes the bytes as they are, with no byte-order mark added, so a test can leave a file
        // cut at an odd length. The stream closes on return, before deliver() sets the time; a
        // later close could change it again.
        std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> bytesOf(const std::u16string& path)
    {
        std::vector<uint8_t> bytes;
        // EXPECT is used because ASSERT needs a void function; an unreadable file gives an empty
        // vector.
        EXPECT_TRUE(readFileBytes(path, bytes));
        return bytes;
    }
    size_t boxesTitled(const std::u16string& title) const
    {
        size_t n = 0;
        for (const auto& m : host.messages) n += m.title == title;
        return n;
    }

    // Members are built in this order: the stations need the host, and the folder path needs the
    // temporary folder.
    ScopedHostPlatform host;
    TempFolder cloud{"morivo_cloud"};
    fs::path folder = cloud.path();
    Station taro{host, "ctaro", u"Taro"};
    Station hanako{host, "chanako", u"Hanako"};
    CLOUD_REGISTRY tRegistry;
    CLOUD_REGISTRY hRegistry;
    int deliveries = 0;
};

TEST_F(CloudPlay, MovesTravelBothWaysAndTheOwnFileIsNotTakenBack)
{
    play(taro, 3, 3);
    const MAIL_SEND_RESULT sent = send(taro);
    ASSERT_TRUE(sent.cloud);
    EXPECT_TRUE(host.opened.empty());  // no mail besides the file
    const std::vector<uint8_t> bytes = bytesOf(nextMovePath());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_FALSE(bytes[2] == 0xFF && bytes[3] == 0xFE) << "exactly one byte-order mark";
    // The mark is passed in along with the text and must not show up in the decoded result.
    EXPECT_EQ(decodeMailFile({reinterpret_cast<const char*>(bytes.data()), bytes.size()}),
              u"【対局】 春の一局\n【設定】 Hanako,Taro,0,6.5,19\n１手　４、四　　　\n\n");
    // No file with the added ending may stay behind in the shared folder once the send is done.
    EXPECT_FALSE(fileExists(nextMovePath() + u"~new"));
    // Sending stores the time of the written file in the sender's registry, so his own move does
    // not look like news to him.
    EXPECT_TRUE(poll(taro).empty());

    deliver(nextMovePath());
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Taken});
    EXPECT_EQ(hanako.board.mainRecord->getLastNumber(), 1);
    EXPECT_TRUE(poll(hanako).empty());  // taken once

    play(hanako, 15, 15);
    ASSERT_TRUE(send(hanako).cloud);
    deliver(nextMovePath());
    EXPECT_EQ(poll(taro), Outcomes{CloudPollOutcome::Taken});
    EXPECT_EQ(movesOf(*taro.board.mainRecord), movesOf(*hanako.board.mainRecord));
    // The number is that of the move in the game, not a count of files: Hanako's answer is move 2.
    EXPECT_EQ(taro.desk->currentGame()->lastReceivedMove, 2);
    EXPECT_EQ(boxesTitled(u"メール取得"), 0u);
}

TEST_F(CloudPlay, AFileCutAtAnyLengthIsLeftUntilItIsWhole)
{
    play(taro, 3, 3);
    ASSERT_TRUE(send(taro).cloud);
    const std::vector<uint8_t> whole = bytesOf(nextMovePath());
    // Starts with an empty file and goes up to one byte short of the whole. Odd lengths also split
    // a two-byte character.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        writeBytes(nextMovePath(), std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        deliver(nextMovePath());
        ASSERT_EQ(poll(hanako), Outcomes{CloudPollOutcome::StillArriving}) << cut;
        EXPECT_EQ(hanako.board.mainRecord->getLastNumber(), 0) << cut;
        // If the time of a partial file were remembered, the rest could arrive under that same
        // time and would never be read.
        EXPECT_FALSE(rememberedCloudTime(hRegistry, hanako.games.pages[0].slots[1]->cloudFileId)) << cut;
    }
    writeBytes(nextMovePath(), whole);
    deliver(nextMovePath());
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Taken});
    EXPECT_EQ(hanako.board.mainRecord->getLastNumber(), 1);
}

TEST_F(CloudPlay, AnEarlierTimeIsAChangeAndAMissingFileIsNot)
{
    play(taro, 3, 3);
    ASSERT_TRUE(send(taro).cloud);
    deliver(nextMovePath());
    ASSERT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Taken});
    play(hanako, 15, 15);
    ASSERT_TRUE(send(hanako).cloud);
    deliver(nextMovePath());
    ASSERT_EQ(poll(taro), Outcomes{CloudPollOutcome::Taken});
    play(taro, 2, 15);
    ASSERT_TRUE(send(taro).cloud);
    // The sync client keeps the sender's clock, which is behind.
    fs::last_write_time(fs::path(nextMovePath()), fs::file_time_type::clock::now() - std::chrono::hours(24 * 800));
    // The new time is about 800 days back, the one Hanako remembers about 365. A check for a newer
    // time would miss the move; any difference has to count.
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Taken});
    EXPECT_EQ(hanako.board.mainRecord->getLastNumber(), 3);

    fs::remove(fs::path(nextMovePath()));
    // A deleted file gives no line at all, neither an error nor a change, on either side.
    EXPECT_TRUE(poll(hanako).empty());
    EXPECT_TRUE(poll(taro).empty());
}

TEST_F(CloudPlay, AFailedFileWaitsForItsNextChangeAndOtherGamesGoOn)
{
    hanako.startGame(u"二局目", u"Hanako", u"Taro", false);
    link(hanako, hRegistry, 2, u"二局目.nextmove");
    const std::u16string second = (folder / fs::path(u"二局目.nextmove")).u16string();
    // Hanako's record of the first game already has a stone that Taro's text contradicts.
    hanako.use().openGame(1);
    // Move 1 is put at (9, 9) directly in the record, while Taro's file will have move 1 at (3,
    // 3). Game 1 has to be open first, because the second game was started after it.
    hanako.board.mainRecord->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 9, 9));
    hanako.desk->saveCurrentGame();
    play(taro, 3, 3);
    ASSERT_TRUE(send(taro).cloud);
    deliver(nextMovePath());
    ASSERT_TRUE(writeCloudFile(second, u"【対局】 二局目\n１手　４、四　　　\n\n"));
    deliver(second);

    // The poll ends at the first failure: the second game's file is waiting too, yet there is only
    // one line. This keeps one poll from raising several error boxes.
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Failed});
    EXPECT_EQ(boxesTitled(u"メール取得"), 1u);
    EXPECT_GT(hanako.desk->cloud.pauseSeconds, 0);
    // The pause does not stop a direct call, since it is counted in tickCloudPoll. The failed file
    // is now passed over without a box, and the poll gets as far as the second game.
    EXPECT_EQ(poll(hanako), (Outcomes{CloudPollOutcome::FailedBefore, CloudPollOutcome::Taken}));
    EXPECT_EQ(boxesTitled(u"メール取得"), 1u) << "no second error box";
    EXPECT_EQ(hanako.desk->currentGame()->gameName, u"二局目");
    // The second file has been taken and is silent, while the failed one is still reported at
    // every poll.
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::FailedBefore});

    // Taro sends again: the file's time changes and it is tried once more.
    deliver(nextMovePath());
    // The new time makes the failed file count as changed. The contradiction is still there, so it
    // fails again, this time with a box of its own.
    EXPECT_EQ(poll(hanako, true), Outcomes{CloudPollOutcome::Failed});
    EXPECT_EQ(boxesTitled(u"メール取得"), 2u);
}

TEST_F(CloudPlay, AFileThatCannotBeTakenNowIsNotLost)
{
    play(taro, 3, 3);
    ASSERT_TRUE(send(taro).cloud);
    deliver(nextMovePath());
    hanako.use().openGame(1);
    hanako.board.mail.sendWaiting = true;  // a move of hers is still unsent
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Waiting});
    // The second poll must find the file again: waiting may not store its time, or the move would
    // be skipped from then on.
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Waiting});
    const auto& status = hanako.board.statusTexts;
    // Two polls waited, but the notice about the updated file was added to the status texts only
    // once.
    EXPECT_EQ(std::count(status.begin(), status.end(), loadTextCopy(kTextCloudFileUpdated)), 1);
    EXPECT_EQ(hanako.board.mainRecord->getLastNumber(), 0);

    hanako.board.mail.sendWaiting = false;
    hanako.desk->session.unansweredMoves = 1;  // automatic polls wait for her answer
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Waiting});
    EXPECT_EQ(poll(hanako, true), Outcomes{CloudPollOutcome::Taken});  // command 32805 does not
    EXPECT_EQ(hanako.board.mainRecord->getLastNumber(), 1);
}

TEST_F(CloudPlay, StudyFilesOfTheOpponentAreTakenAndDeleted)
{
    play(taro, 3, 3);
    ASSERT_TRUE(send(taro).cloud);
    deliver(nextMovePath());
    ASSERT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Taken});

    // Taro studies another answer to his first move and sends the line.
    CKifuRecord* line = addVariation(*taro.board.mainRecord, 1, LINK_BRANCH, {{15, 15}, {2, 2}}, u"こちらも");
    // The send takes no line as an argument, so the variation is put on the board's path first.
    taro.board.pushPathRecord(line);
    ASSERT_TRUE(send(taro, MailKind::Study).cloud);
    const std::u16string study =
        (folder / fs::path(studyFileName(u"春の一局", u'B', line->branchNumber))).u16string();
    // The name ends in the number of the branch, padded to three digits, with B for Taro's side.
    ASSERT_TRUE(fileExists(study));

    // Hanako's own study file and other names are not hers to take.
    const std::vector<std::u16string> others{u"春の一局-W001.nextmove", u"春の一局-B01.nextmove",
                                             u"春の一局x-B001.nextmove", u"春の一局-B0012.nextmove"};
    // These files hold a valid study text, so nothing but the name can keep them from being taken:
    // they have the wrong colour, two digits, another game's name and four digits.
    for (const std::u16string& name : others) writeBytes((folder / fs::path(name)).u16string(), bytesOf(study));

    // The study file was never passed to deliver(), so it is picked up by name and not by a change
    // of time. The next-move file has not changed and adds no line.
    EXPECT_EQ(poll(hanako), Outcomes{CloudPollOutcome::TakenStudy});
    EXPECT_FALSE(fileExists(study));
    EXPECT_NE(firstChildOfType(*hanako.board.mainRecord, 1), nullptr);
    for (const std::u16string& name : others) EXPECT_TRUE(fileExists((folder / fs::path(name)).u16string()));
    EXPECT_TRUE(poll(hanako).empty());
}

TEST_F(CloudPlay, ASendDoesNotOverwriteTheOpponentsUnreadFile)
{
    play(taro, 3, 3);
    ASSERT_TRUE(send(taro).cloud);
    deliver(nextMovePath());
    ASSERT_EQ(poll(hanako), Outcomes{CloudPollOutcome::Taken});
    play(hanako, 15, 15);
    ASSERT_TRUE(send(hanako).cloud);
    deliver(nextMovePath());
    const std::vector<uint8_t> hers = bytesOf(nextMovePath());

    // Taro sends his move once more before taking her answer in.
    const MAIL_SEND_RESULT refused = send(taro);
    EXPECT_FALSE(refused.sent);
    EXPECT_EQ(host.messages.back().text, loadTextCopy(kTextCloudOpponentFileUnread));
    EXPECT_EQ(bytesOf(nextMovePath()), hers);
    // The refused send must leave the remembered time alone, or her answer would count as already
    // seen here.
    EXPECT_EQ(poll(taro), Outcomes{CloudPollOutcome::Taken});
}

TEST_F(CloudPlay, AFailedWriteGoesByMailInstead)
{
    CLOUD_REGISTRY gone;
    link(taro, gone, 1, u"春の一局.nextmove");
    // The link above gave the game a usable path; this replaces it with one in a folder that does
    // not exist, so the write is bound to fail.
    getGameInfo(taro.games, 1, true)->cloudFileId = registerCloudFile(gone, u"/no/such/folder/x.nextmove");
    play(taro, 3, 3);
    const MAIL_SEND_RESULT r = send(taro);
    EXPECT_TRUE(r.sent);
    EXPECT_FALSE(r.cloud);
    EXPECT_EQ(boxesTitled(loadTextCopy(14013)), 1u);
    EXPECT_EQ(host.messages.back().text, loadTextCopy(kTextCloudWriteFailedMailInstead));
    ASSERT_EQ(host.opened.size(), 1u);
    // The opened mail is accompanied by the same text on the clipboard. A clipboard that was never
    // set compares as empty text.
    EXPECT_EQ(host.clipboard.value_or(u""), r.text);
}

TEST_F(CloudPlay, TheRegistryIsOnDiskAfterEveryChange)
{
    play(taro, 3, 3);
    ASSERT_TRUE(send(taro).cloud);
    // Called for its effect alone: loadCloudRegistry takes no station, so the right one has to be
    // in use before it.
    taro.use();
    CLOUD_REGISTRY read;
    loadCloudRegistry(read);
    const int32_t id = getGameInfo(taro.games, 1, false)->cloudFileId;
    EXPECT_EQ(cloudFilePath(read, id), nextMovePath());
    EXPECT_EQ(rememberedCloudTime(read, id), rememberedCloudTime(tRegistry, id));
    // Two times that are both unset would also pass the comparison above, so this makes sure that
    // there is one.
    EXPECT_TRUE(rememberedCloudTime(read, id));
}

// Going by the cases, the conditions are mail mode, seconds without user input, and whether a
// cloud game exists.
struct TickCase {
    const char* name;
    CLOUD_POLL_CONDITIONS conditions;
    int secondsBefore;  // ticks already counted
    int pause;
    CloudCheck expected;
};

class CloudTick : public ::testing::TestWithParam<TickCase> {};

TEST_P(CloudTick, DecidesWhetherTheCheckRuns)
{
    CLOUD_SESSION cloud;
    cloud.pauseSeconds = GetParam().pause;
    // These ticks meet none of the conditions, yet they count towards the interval and run the
    // pause down. The tick being tested is the next one, so 4 before it make 5.
    for (int i = 0; i < GetParam().secondsBefore; ++i) tickCloudPoll(cloud, {false, 0, false});
    EXPECT_EQ(tickCloudPoll(cloud, GetParam().conditions), GetParam().expected);
}

// In mail mode a check needs 5 ticks and 5 idle seconds; in other modes it needs 60 of each and
// only reports. A pause of 120 still blocks the 11th tick but not the 120th. The row names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cloud, CloudTick,
    ::testing::Values(TickCase{"MailModeIdleAfterFiveSeconds", {true, 5, true}, 4, 0, CloudCheck::Run},
                      TickCase{"TooEarly", {true, 5, true}, 3, 0, CloudCheck::None},
                      TickCase{"UserBusy", {true, 4, true}, 10, 0, CloudCheck::None},
                      TickCase{"NoCloudGame", {true, 100, false}, 10, 0, CloudCheck::None},
                      TickCase{"Paused", {true, 100, true}, 10, 120, CloudCheck::None},
                      TickCase{"PauseRunsOut", {true, 100, true}, 119, 120, CloudCheck::Run},
                      TickCase{"OtherModeBeforeAMinute", {false, 100, true}, 58, 0, CloudCheck::None},
                      TickCase{"OtherModeAfterAMinute", {false, 60, true}, 59, 0, CloudCheck::ReportOnly},
                      TickCase{"OtherModeNotIdleLongEnough", {false, 59, true}, 100, 0, CloudCheck::None}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CloudTickRepeat, ARunStartsTheFiveSecondsAgain)
{
    CLOUD_SESSION cloud;
    int runs = 0;
    // Runs fall on ticks 5, 10, 15 and 20. Without a restart of the count, every tick from the
    // fifth on would run, 16 in all.
    for (int second = 0; second < 20; ++second) runs += tickCloudPoll(cloud, {true, 30, true}) == CloudCheck::Run;
    EXPECT_EQ(runs, 4);
}

}  // namespace

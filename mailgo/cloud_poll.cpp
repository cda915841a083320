/*
 * Watches the cloud folders for texts of the opponent and hands them to the mail intake.
 * tickCloudPoll decides on each timer second whether a run is due; pollCloudFiles then goes
 * through the games and compares the write time of a game's file with the one kept in the
 * registry. A run hands at most one next-move file to the intake, while study files are tried for
 * games whose next-move file shows no news. The session's failedTimes keeps a failed file from
 * being tried again until its write time changes, and cloudFileUnread consults the same two
 * records.
 */
#include "mailgo/cloud_poll.h"

#include "mailgo/cloud_file.h"
#include "mailgo/cloud_store.h"
#include "mailgo/mail_intake.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "store/file_io.h"

#include <algorithm>

namespace {

constexpr int kFastPeriod = 5;
constexpr int kSlowPeriod = 60;

enum class FileState { Unchanged, Changed, StillArriving, FailedBefore };

// time is the write time taken before the read; callers store it as the remembered or the failed
// time. bytes is filled only once a read was tried.
struct FILE_LOOK {
    FileState state = FileState::Unchanged;
    CLOUD_TIME time;
    std::vector<uint8_t> bytes;
};

// Reads a file that differs from what was seen; the time is taken before and after
// the read, so a file rewritten meanwhile counts as still arriving.
FILE_LOOK lookAt(const CLOUD_SESSION& cloud, const std::u16string& path, const std::optional<CLOUD_TIME>& known)
{
    FILE_LOOK look;
    // A file whose time cannot be read counts as unchanged, like one whose time equals known. With
    // no known time, an existing file goes on to the checks below.
    if (!cloudFileTime(path, look.time) || (known && *known == look.time)) return look;
    const auto failed = cloud.failedTimes.find(path);
    if (failed != cloud.failedTimes.end() && failed->second == look.time) {
        look.state = FileState::FailedBefore;
        return look;
    }
    CLOUD_TIME after;
    const bool read = readCloudFileBytes(path, look.bytes);
    const bool same = cloudFileTime(path, after) && after == look.time;
    // A text cut short is left for a later run even if its write time stood still during the read.
    look.state = read && same && isCompleteCloudText(look.bytes) ? FileState::Changed : FileState::StillArriving;
    return look;
}

// An intake that did not run counts as failed, even when it reports no error.
bool intakeSucceeded(const MAIL_INTAKE_RESULT& r)
{
    return r.ran && !r.error;
}

std::u16string failureReason(const MAIL_INTAKE_RESULT& r)
{
    if (r.errorId != 0) return formatText(u"message %d", r.errorId);
    return u"no game taken in";
}

MAIL_INTAKE_RESULT takeIn(CMailGoDesk& desk, const std::vector<uint8_t>& bytes, bool manual)
{
    desk.showStatus(u"");
    const std::u16string text =
        decodeMailFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return takeInMailText(desk, text, MailSource::File, !manual);
}

// Why a changed next-move file cannot be taken in now; empty when it can.
std::u16string reasonToWait(CMailGoDesk& desk, bool manual, bool reportOnly)
{
    if (reportOnly || desk.board.workingMode != kModeMailGo) return u"not in mail Go mode";
    if (desk.board.mail.sendWaiting) return u"a played move is not sent yet";
    // One unanswered move is enough to hold back an automatic run; a manual run passes.
    if (!manual && desk.session.unansweredMoves > 0) return u"received moves are not answered yet";
    return {};
}

// Looks for a study file of the opponent beside the game's registered file. Unlike a next-move
// file it has no remembered time: its existence is the news, and deleting it after the intake is
// what marks it as done.
void tryStudyFile(CMailGoDesk& desk, const GAME_ID_INFO& game, int32_t id, bool manual, bool reportOnly,
                  CLOUD_POLL_REPORT& report)
{
    CLOUD_SESSION& cloud = desk.cloud;
    const CLOUD_FOLDER* folder = cloudFolderOf(*cloud.registry, id);
    const char16_t opponent = desk.userPlaysBlackIn(game) ? u'W' : u'B';
    const std::u16string path = findStudyFile(folder->path, cloudBaseName(*cloud.registry, id), opponent);
    if (path.empty()) return;
    FILE_LOOK look = lookAt(cloud, path, std::nullopt);
    if (look.state == FileState::StillArriving) {
        report.lines.push_back({path, CloudPollOutcome::StillArriving, {}});
        return;
    }
    if (look.state == FileState::FailedBefore) {
        report.lines.push_back({path, CloudPollOutcome::FailedBefore, {}});
        return;
    }
    if (look.state != FileState::Changed) return;
    // Passing true for manual skips the test for unanswered moves, so they do not hold back a
    // study file even in an automatic run.
    const std::u16string wait = reasonToWait(desk, true, reportOnly);
    if (!wait.empty()) {
        report.lines.push_back({path, CloudPollOutcome::Waiting, wait});
        return;
    }
    const MAIL_INTAKE_RESULT r = takeIn(desk, look.bytes, manual);
    // The deletion is part of success. A file that stays behind would look new in the next run and
    // be taken in twice, so its time is recorded as failed below.
    if (intakeSucceeded(r) && removeFile(path)) {
        report.lines.push_back({path, CloudPollOutcome::TakenStudy, {}});
        return;
    }
    cloud.failedTimes[path] = look.time;
    report.lines.push_back({path, CloudPollOutcome::Failed, failureReason(r)});
}

}  // namespace

// A game can keep a file id while its uses flag is off: cloudFlags 0x0400 alone gives 0 here,
// whatever the id.
int32_t cloudFileOfGame(const CLOUD_SESSION& cloud, const GAME_ID_INFO& game)
{
    if (!cloud.registry || game.cloudFileId == 0 || (game.cloudFlags & kCloudFlagUses) == 0) return 0;
    return findCloudFile(*cloud.registry, game.cloudFileId) ? game.cloudFileId : 0;
}

// Both counters stop at their limits, so a check that is due waits there until the user has been
// idle long enough. With fiveSecondCounter at 5 and idleSeconds at 3 nothing runs; two quiet
// seconds later the check runs and the counter starts again at 0.
CloudCheck tickCloudPoll(CLOUD_SESSION& cloud, const CLOUD_POLL_CONDITIONS& c)
{
    cloud.fiveSecondCounter = std::min(cloud.fiveSecondCounter + 1, kFastPeriod);
    cloud.minuteCounter = std::min(cloud.minuteCounter + 1, kSlowPeriod);
    if (cloud.pauseSeconds > 0) --cloud.pauseSeconds;
    if (cloud.fiveSecondCounter < kFastPeriod || cloud.pauseSeconds > 0 || !c.anyCloudGame) return CloudCheck::None;
    const bool slowDue = cloud.minuteCounter >= kSlowPeriod && c.idleSeconds >= kSlowPeriod;
    if (slowDue) cloud.minuteCounter = 0;
    if (c.mailGoMode && c.idleSeconds >= kFastPeriod) {
        cloud.fiveSecondCounter = 0;
        return CloudCheck::Run;
    }
    if (!c.mailGoMode && slowDue) {
        cloud.fiveSecondCounter = 0;
        return CloudCheck::ReportOnly;
    }
    return CloudCheck::None;
}

bool cloudFileUnread(CMailGoDesk& desk, int32_t id)
{
    const CLOUD_SESSION& cloud = desk.cloud;
    if (!cloud.registry) return false;
    const std::u16string path = cloudFilePath(*cloud.registry, id);
    CLOUD_TIME time;
    if (path.empty() || !cloudFileTime(path, time)) return false;
    // With no remembered time the comparison is false, so an existing file then counts as unread
    // unless its present version has failed.
    if (rememberedCloudTime(*cloud.registry, id) == time) return false;
    // The user has seen this file fail; he may answer over it.
    const auto failed = cloud.failedTimes.find(path);
    return failed == cloud.failedTimes.end() || !(failed->second == time);
}

CLOUD_POLL_REPORT pollCloudFiles(CMailGoDesk& desk, bool manual, bool reportOnly)
{
    CLOUD_POLL_REPORT report;
    CLOUD_SESSION& cloud = desk.cloud;
    if (!cloud.registry || desk.session.intakeBusy) return report;
    bool changedFound = false;
    // The dialog is asked about before each game, so opening it ends the run early.
    for (int number = 1; number < desk.games.gameCount && !desk.settingsDialogOpen(); ++number) {
        const GAME_ID_INFO* entry = getGameInfo(desk.games, number, false);
        if (!entry) continue;
        const GAME_ID_INFO game = *entry;  // the intake may reload the list
        const int32_t id = cloudFileOfGame(cloud, game);
        if (id == 0) continue;
        const std::u16string path = cloudFilePath(*cloud.registry, id);
        // The manual flag plays no part in this look: a manual run does not retry a file that
        // failed before either.
        FILE_LOOK look = lookAt(cloud, path, rememberedCloudTime(*cloud.registry, id));
        if (look.state == FileState::StillArriving || look.state == FileState::FailedBefore) {
            report.lines.push_back({path, look.state == FileState::StillArriving ? CloudPollOutcome::StillArriving
                                                                                  : CloudPollOutcome::FailedBefore,
                                    {}});
            continue;
        }
        if (look.state == FileState::Unchanged) {
            tryStudyFile(desk, game, id, manual, reportOnly, report);
            continue;
        }
        changedFound = true;
        const std::u16string wait = reasonToWait(desk, manual, reportOnly);
        if (!wait.empty()) {
            // The notice and the beep come once; later runs that still find a waiting file only
            // add a report line.
            if (!cloud.updateNoticeShown) {
                desk.showStatus(loadTextCopy(kTextCloudFileUpdated));
                desk.informationBeep();
                cloud.updateNoticeShown = true;
            }
            report.lines.push_back({path, CloudPollOutcome::Waiting, wait});
            break;
        }
        const MAIL_INTAKE_RESULT r = takeIn(desk, look.bytes, manual);
        if (intakeSucceeded(r)) {
            // The time from before the read is stored, not a fresh one. If the opponent rewrites
            // the file during the intake, its time differs and the next run sees it as changed.
            rememberCloudTime(*cloud.registry, id, look.time);
            saveCloudRegistry(*cloud.registry);
            cloud.failedTimes.erase(path);
            // A count of 3 becomes 1, which still makes automatic runs wait for an answer.
            if (manual && desk.session.unansweredMoves > 1) desk.session.unansweredMoves = 1;
            report.lines.push_back({path, CloudPollOutcome::Taken, {}});
        } else {
            desk.pauseCloudPolling(true);
            cloud.failedTimes[path] = look.time;
            report.lines.push_back({path, CloudPollOutcome::Failed, failureReason(r)});
        }
        break;
    }
    // Only a run that met no changed file rearms the notice, so a file that keeps waiting does not
    // beep again.
    if (!changedFound) cloud.updateNoticeShown = false;
    return report;
}

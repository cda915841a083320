// The cloud check: when the board window's timer runs it, and what one run does:
// find the first game whose next-move file the opponent has changed, or a study
// file of his, and take it in.
#pragma once

#include "mailgo/mail_desk.h"

#include <string>
#include <vector>

// Game flags in the second byte of tag 19.
constexpr int32_t kCloudFlagUses = 0x0200;
constexpr int32_t kCloudFlagAlsoMail = 0x0400;
constexpr int32_t kCloudFlagsAll = 0x0700;

// The game's registered file, when the game uses the cloud and its id is valid; else 0.
int32_t cloudFileOfGame(const CLOUD_SESSION& cloud, const GAME_ID_INFO& game);

struct CLOUD_POLL_CONDITIONS {
    bool mailGoMode = false;
    int idleSeconds = 0;        // since the user's last input
    bool anyCloudGame = false;  // some game of the current group uses the cloud
};

enum class CloudCheck { None, Run, ReportOnly };

// One second of the timer: counts the counters down and up and says whether the
// check runs now (in the other modes only to report a change).
CloudCheck tickCloudPoll(CLOUD_SESSION& cloud, const CLOUD_POLL_CONDITIONS& conditions);

enum class CloudPollOutcome {
    Taken,          // a next-move file was taken in
    TakenStudy,     // a study file was taken in and deleted
    StillArriving,  // cut short or being written: left for a later run
    FailedBefore,   // its intake failed and the file has not changed since
    Waiting,        // changed, but not to be taken in now
    Failed,         // the intake failed
};

struct CLOUD_POLL_LINE {
    std::u16string path;
    CloudPollOutcome outcome = CloudPollOutcome::Taken;
    std::u16string reason;  // for Waiting and Failed
};

struct CLOUD_POLL_REPORT {
    std::vector<CLOUD_POLL_LINE> lines;
};

// One run over the current group. manual: command 32805 (always runs, may take a
// file while moves are unanswered); reportOnly: only say that a file changed.
CLOUD_POLL_REPORT pollCloudFiles(CMailGoDesk& desk, bool manual, bool reportOnly = false);

// Whether the game's next-move file holds a text of the opponent that was not
// taken in (a send then would overwrite it).
bool cloudFileUnread(CMailGoDesk& desk, int32_t id);

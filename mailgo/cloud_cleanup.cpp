/*
 * Walks the games from number 1 up and brings each one's registered cloud file into line with its
 * state. A game without a result gets its file renamed after the game; a finished one whose last
 * cloud time is too old loses file, registration and cloud marks. Both stores are saved once,
 * after the loop.
 */
#include "mailgo/cloud_cleanup.h"

#include "mailgo/cloud_names.h"
#include "mailgo/cloud_poll.h"
#include "mailgo/cloud_store.h"
#include "platform/platform.h"
#include "store/file_io.h"
#include "store/file_names.h"

#include <chrono>

namespace {

// Seconds since the start of 1970, so two times can be compared by subtraction: 2 January 1970 at
// 01:00:00 gives 86400 + 3600 = 90000.
long long secondsOf(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return date.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

bool olderThanKeepTime(const CLOUD_TIME& t)
{
    const DATE_TIME now = platform().utcNow();
    const long long nowSeconds = secondsOf(now.year, static_cast<unsigned>(now.month), static_cast<unsigned>(now.day),
                                           now.hour, now.minute, now.second);
    // Strictly older: a time exactly 7 days (604800 seconds) back is still kept.
    return secondsOf(t.year, t.month, t.day, t.hour, t.minute, t.second) <
           nowSeconds - kCloudKeepFinishedDays * 86400LL;
}

}  // namespace

bool cleanUpCloudFiles(CLOUD_REGISTRY& reg, GAME_LIST& games)
{
    bool changed = false;
    for (int number = 1; number < games.gameCount; ++number) {
        const GAME_ID_INFO* game = getGameInfo(games, number, false);
        if (!game || game->cloudFileId == 0) continue;
        const CLOUD_FILE* file = findCloudFile(reg, game->cloudFileId);
        if (!file) continue;
        if (game->result == kResultNone) {
            const std::u16string wanted = nextMoveFileName(game->gameName);
            // The rename stands left of the || so that it runs even when an earlier game has
            // already set changed.
            if (!sameFileName(file->name, wanted)) changed = renameCloudFile(reg, game->cloudFileId, wanted) || changed;
            continue;
        }
        const std::optional<CLOUD_TIME> last = rememberedCloudTime(reg, game->cloudFileId);
        // Without a remembered time the age is unknown, so the file stays.
        if (!last || !olderThanKeepTime(*last)) continue;
        // The path is looked up through the registration, so the file has to go before the id is
        // unregistered.
        removeFile(cloudFilePath(reg, game->cloudFileId));
        unregisterCloudFile(reg, game->cloudFileId);
        GAME_ID_INFO* entry = getGameInfo(games, number, true);
        entry->cloudFileId = 0;
        entry->cloudFlags &= ~kCloudFlagsAll;
        changed = true;
    }
    if (changed) {
        saveCloudRegistry(reg);
        saveChangedGameLists(games);
    }
    return changed;
}

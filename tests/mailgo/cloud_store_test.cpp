// The registry on disk, and the tidying of a group's registrations when it is loaded.
#include "mail_station.h"

#include "mailgo/cloud_cleanup.h"
#include "mailgo/cloud_file.h"
#include "mailgo/cloud_store.h"
#include "platform/texts.h"
#include "store/damaged_copy.h"
#include "store/file_io.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Files are registered in a cloud folder below the station's root. The destructor removes that
// folder before the members themselves are destroyed.
class CloudStore : public ::testing::Test {
protected:
    CloudStore()
    {
        fs::create_directories(cloud);
        station.use();
    }
    ~CloudStore() override { fs::remove_all(cloud); }

    std::u16string inCloud(const std::u16string& name) const { return (cloud / fs::path(name)).u16string(); }
    // Puts the bytes down unchanged: binary mode avoids line-end conversion, and trunc drops what
    // the file held before.
    void writeRaw(const std::u16string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    ScopedHostPlatform host;
    Station station{host, "cstore", u"Taro"};
    // Has to follow station, whose root it is built from.
    fs::path cloud = station.root / "cloud";
};

TEST_F(CloudStore, SavedRegistryReadsBackTheSame)
{
    CLOUD_REGISTRY reg;
    const int32_t a = registerCloudFile(reg, inCloud(u"a.nextmove"));
    const int32_t b = registerCloudFile(reg, inCloud(u"b.nextmove"));
    ASSERT_TRUE(rememberCloudTime(reg, b, {2026, 3, 4, 5, 6, 7, 0}));
    // Removing the first entry before the save leaves a gap. After loading, b must still be found
    // under its old id and not move up.
    ASSERT_TRUE(unregisterCloudFile(reg, a));
    ASSERT_TRUE(saveCloudRegistry(reg));
    // A finished save leaves nothing marked as changed, neither in the count nor for the first
    // block.
    EXPECT_EQ(reg.changeCount, 0);
    EXPECT_FALSE(reg.blockChanged[0]);

    CLOUD_REGISTRY read;
    loadCloudRegistry(read);
    EXPECT_EQ(findCloudFile(read, a), nullptr);
    EXPECT_EQ(cloudFilePath(read, b), inCloud(u"b.nextmove"));
    EXPECT_EQ(rememberedCloudTime(read, b), (CLOUD_TIME{2026, 3, 4, 5, 6, 7, 0}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(CloudStore, AMissingTimeBlockResetsTheIndicesIntoIt)
{
    CLOUD_REGISTRY reg;
    const int32_t a = registerCloudFile(reg, inCloud(u"a.nextmove"));
    ASSERT_TRUE(rememberCloudTime(reg, a, {2026, 3, 4, 5, 6, 7, 0}));
    ASSERT_TRUE(saveCloudRegistry(reg));
    // The main data still points into block 0 when its file goes. Loading has to turn that index
    // into -1, or a time lookup would reach for a block that was never read.
    fs::remove(fs::path(cloudTimePath(0)));
    CLOUD_REGISTRY read;
    loadCloudRegistry(read);
    EXPECT_EQ(findCloudFile(read, a)->timeIndex, -1);
    EXPECT_FALSE(rememberedCloudTime(read, a));
}

TEST_F(CloudStore, OtherVersionAndDamageAreReportedAndKeptAside)
{
    CLOUD_REGISTRY reg;
    const int32_t a = registerCloudFile(reg, inCloud(u"a.nextmove"));
    ASSERT_TRUE(saveCloudRegistry(reg));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readFileBytes(cloudDataPath(), bytes));

    // The change is made in a copy, since the good bytes are needed again for the shortened file
    // further down.
    std::vector<uint8_t> version = bytes;
    version[4] = 2;
    writeRaw(cloudDataPath(), version);
    CLOUD_REGISTRY read;
    loadCloudRegistry(read);
    EXPECT_TRUE(read.folders.empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, loadTextCopy(kTextCloudIncompatible));
    // The next save keeps the other version's bytes.
    registerCloudFile(read, inCloud(u"new.nextmove"));
    ASSERT_TRUE(saveCloudRegistry(read));
    std::vector<uint8_t> kept;
    ASSERT_TRUE(readFileBytes(damagedCopyPath(cloudDataPath()), kept));
    EXPECT_EQ(kept, version);

    bytes.resize(bytes.size() - 4);  // no end item
    writeRaw(cloudDataPath(), bytes);
    // This registry already had new.nextmove registered in it, so the path found under a has to
    // come from the file just read.
    loadCloudRegistry(read);
    EXPECT_EQ(host.messages.back().title, loadTextCopy(kTextCloudReadTitle));
    EXPECT_EQ(cloudFilePath(read, a), inCloud(u"a.nextmove"));  // read before the damage
}

TEST_F(CloudStore, GroupLoadRenamesRunningGamesAndReleasesOldFinishedOnes)
{
    // Ages are counted back from this fixed moment: 30 days give 18 November, 6 days 12 December
    // and 8 days 10 December. The two finished games thus lie on either side of a week.
    host.fixedUtc = DATE_TIME{2026, 12, 18, 12, 0, 0};
    CLOUD_REGISTRY reg;
    struct GameCase {
        const char16_t* name;
        int16_t result;
        int daysSinceLastMove;
        const char16_t* registered;
    };
    const std::vector<GameCase> cases{
        {u"走る/対局", kResultNone, 30, u"old name.nextmove"},  // running: follows its (file-safe) name
        {u"昨日の終局", kResultBlackWins, 6, u"昨日の終局.nextmove"},  // finished lately: kept
        {u"先月の終局", kResultWhiteWins, 8, u"先月の終局.nextmove"},  // finished long ago: released
    };
    // Started in this order, the games become numbers 1, 2 and 3, by which the checks below look
    // them up.
    for (const GameCase& c : cases) {
        station.startGame(c.name, u"Taro", u"Hanako", true);
        GAME_ID_INFO* game = station.desk->currentGame(true);
        game->result = c.result;
        game->cloudFileId = registerCloudFile(reg, inCloud(c.registered));
        // Releasing is expected to clear 0x0700 and leave the low bits, so 0x0703 becomes 0x0003.
        game->cloudFlags = 0x0703;
        ASSERT_TRUE(writeCloudFile(inCloud(c.registered), u"x\n\n"));
        // The offset is in minutes: 8 days make -11520. The remembered time below drops the
        // minutes, which loses nothing because the fixed time is on the full hour.
        const DATE_TIME when = addMinutes(*host.fixedUtc, -24LL * 60 * c.daysSinceLastMove);
        rememberCloudTime(reg, game->cloudFileId,
                          {static_cast<int16_t>(when.year), static_cast<uint8_t>(when.month),
                           static_cast<uint8_t>(when.day), static_cast<uint8_t>(when.hour), 0, 0, 0});
    }
    // Read before the tidying, which sets the game's id to 0; the vanished registration could not
    // be looked up afterwards without it.
    const int32_t released = getGameInfo(station.games, 3, false)->cloudFileId;
    ASSERT_TRUE(cleanUpCloudFiles(reg, station.games));

    // A running game's registration takes over the game's name, with the slash turned into an
    // underscore.
    EXPECT_EQ(findCloudFile(reg, getGameInfo(station.games, 1, false)->cloudFileId)->name, u"走る_対局.nextmove");
    EXPECT_TRUE(fileExists(inCloud(u"old name.nextmove")));  // the file itself is not touched
    EXPECT_NE(getGameInfo(station.games, 2, false)->cloudFileId, 0);
    EXPECT_TRUE(fileExists(inCloud(u"昨日の終局.nextmove")));

    const GAME_ID_INFO* old = getGameInfo(station.games, 3, false);
    // The id, the cloud flags, the file on disk and the registration go together, so that nothing
    // left over points at something gone.
    EXPECT_EQ(old->cloudFileId, 0);
    EXPECT_EQ(old->cloudFlags, 0x0003);
    EXPECT_FALSE(fileExists(inCloud(u"先月の終局.nextmove")));
    EXPECT_EQ(findCloudFile(reg, released), nullptr);

    // Saved: a second load finds nothing left to do.
    CLOUD_REGISTRY read;
    loadCloudRegistry(read);
    EXPECT_FALSE(cleanUpCloudFiles(read, station.games));
}

}  // namespace

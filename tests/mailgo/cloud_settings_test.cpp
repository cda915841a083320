// The cloud settings of a game: choosing, replacing and releasing its file.
#include "mailgo/cloud_poll.h"
#include "mailgo/cloud_settings.h"
#include "platform/host/host_platform.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The game starts out owning a registered file, so the tests can tell that file from ones chosen
// during an edit. Each edit is opened on the registry and the game together, and the tests look at
// what it leaves in both.
class CloudSettings : public ::testing::Test {
protected:
    CloudSettings()
    {
        host.dataRoot = root.u16string();
        game.gameName = u"春/一局";
        game.cloudFileId = registerCloudFile(registry, u"C:\\雲\\old.nextmove");
        // Two bits are set beforehand, so 0x0700 in the first test shows 0x0400 being added
        // without losing them.
        game.cloudFlags = 0x0300;
    }

    ScopedHostPlatform host;
    // Declared before root, because members are initialised in this order and root takes its path
    // from here.
    TempFolder folder{"morivo_cloud_settings"};
    std::filesystem::path root = folder.path();
    CLOUD_REGISTRY registry;
    GAME_ID_INFO game;
};

TEST_F(CloudSettings, ShowsTheGamesFileAndProposesASafeName)
{
    CLOUD_SETTINGS_EDIT edit = openCloudSettings(registry, game);
    EXPECT_EQ(cloudSettingsFolderText(edit), u"C:\\雲");
    EXPECT_EQ(cloudSettingsFileText(edit), u"old.nextmove");
    // The slash in the game's name would separate folders in a path, so an underscore takes its
    // place.
    EXPECT_EQ(proposedNextMoveName(edit), u"春_一局.nextmove");
    setCloudAlsoMail(edit, true);
    EXPECT_EQ(game.cloudFlags, 0x0700);  // at once
    EXPECT_TRUE(cloudSettingsAlsoMail(edit));
}

TEST_F(CloudSettings, ANewChoiceReplacesTheLastOneAndOkKeepsIt)
{
    const int32_t old = game.cloudFileId;
    CLOUD_SETTINGS_EDIT edit = openCloudSettings(registry, game);
    ASSERT_TRUE(chooseCloudFile(edit, u"D:\\Sync\\a.nextmove"));
    // Kept aside now, as the next choice overwrites chosenId.
    const int32_t first = edit.chosenId;
    ASSERT_TRUE(chooseCloudFile(edit, u"D:\\Sync\\b.nextmove"));
    EXPECT_EQ(findCloudFile(registry, first), nullptr);  // replaced, released
    EXPECT_NE(findCloudFile(registry, old), nullptr);    // the game's own stays
    EXPECT_EQ(cloudSettingsFileText(edit), u"b.nextmove");
    confirmCloudSettings(edit);
    EXPECT_EQ(game.cloudFileId, edit.chosenId);
}

TEST_F(CloudSettings, CancelAndStopRelease)
{
    const int32_t old = game.cloudFileId;
    CLOUD_SETTINGS_EDIT edit = openCloudSettings(registry, game);
    ASSERT_TRUE(chooseCloudFile(edit, u"D:\\Sync\\a.nextmove"));
    const int32_t chosen = edit.chosenId;
    cancelCloudSettings(edit);
    EXPECT_EQ(findCloudFile(registry, chosen), nullptr);
    EXPECT_EQ(game.cloudFileId, old);

    CLOUD_SETTINGS_EDIT again = openCloudSettings(registry, game);
    ASSERT_TRUE(chooseCloudFile(again, u"D:\\Sync\\c.nextmove"));
    const int32_t other = again.chosenId;
    // Stopping comes while a new choice is still pending. Once confirmed, neither that choice nor
    // the game's id may remain.
    stopUsingCloud(again);
    confirmCloudSettings(again);
    EXPECT_EQ(game.cloudFileId, 0);
    EXPECT_EQ(findCloudFile(registry, other), nullptr);
    EXPECT_EQ(cloudSettingsFileText(again), u"");
}

}  // namespace

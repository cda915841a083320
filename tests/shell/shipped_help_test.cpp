// The help contents shipped with the program: it reads without a message and has a
// topic for every mode, every dialog and the help commands.
#include "platform/host/host_platform.h"
#include "shell/help_data.h"
#include "shell/help_pack.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(ShippedHelp, EveryContextHasATopicWithATextAndEveryCommandLineIsSound)
{
    ScopedHostPlatform host;
    std::ifstream in(std::string(MORIVO_TEST_DATA) + "/../../resources/help/help_contents.txt", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TempFolder folder("morivo_shipped_help");
    const std::vector<uint8_t> bytes = helpContentsBytes(source, true);
    std::ofstream((folder.path() / "HelpContents.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    CHelpData data;
    ASSERT_TRUE(data.open(folder.path().u16string(), (folder.path() / "HelpIndex.dat").u16string(), {}));
    CHelpBrowser browser(data);
    const int contexts[] = {
        // the modes, the default situation and the help menu's topics
        40000, 40001, 40002, 40003, 40004, 40005, 40006, 40007, 40008, 40010, 20, 12345, 40110, 40111, 40120,
        // the dialogs
        103, 135, 136, 140, 143, 144, 145, 146, 147, 148, 149, 151, 152, 153, 154, 156, 157, 162, 163, 170,
        185, 186, 250, 251, 252, 255, 256, 282, 287, 288, 289, 291};
    for (int context : contexts) {
        SCOPED_TRACE(context);
        ASSERT_GE(findHelpEntry(data.index(), context, -1), 0);
        browser.show(context, -1);
        EXPECT_FALSE(browser.view().title.empty());
        EXPECT_FALSE(browser.view().text.empty());
    }
    // Every link word names a topic that exists.
    for (const HELP_INDEX_ENTRY& e : data.index().entries) {
        const HELP_BODY body = parseHelpBody(data.body(e.index));
        if (body.link != HelpLinkKind::Topic) continue;
        EXPECT_GE(findHelpEntryByNumber(data.index(), std::stoi(std::string(body.linkWord.begin(), body.linkWord.end()))), 0);
    }
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace

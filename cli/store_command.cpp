// morivo-cli store list --data DIR: the groups and games of a data folder, read only.
#include "cli/command.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/result_text.h"

#include <cstdio>
#include <string>

namespace {

// Prints each group of a store as one line, followed by its games on indented lines. listStore
// points the host platform at the folder, makes sure the group list exists, loads groups and
// members, and then walks the group numbers, opening one game list at a time. The member table is
// loaded before any game is printed because the games hold member numbers, not names.
void printGroup(const GROUP_INFO& group)
{
    // The flags are padded to three hex digits, so 5 prints as 0x005.
    std::printf("%d\t0x%03x\t%s", group.groupNumber, static_cast<unsigned>(group.flags),
                utf16ToUtf8(group.name).c_str());
    // The fourth column appears only for a group with an external folder.
    if (group.externalFolder)
        std::printf("\t%s", utf16ToUtf8(*group.externalFolder).c_str());
    std::printf("\n");
}

void printGame(const GAME_ID_INFO& game, MEMBER_TABLE& members)
{
    // The leading tab sets a game line apart from a group line, which starts with its number.
    std::printf("\t%d\t%s\t%s\t%s\t%d\t%g\t%s\n", game.gameNumber, utf16ToUtf8(game.gameName).c_str(),
                utf16ToUtf8(memberName(members, game.blackMember)).c_str(),
                utf16ToUtf8(memberName(members, game.whiteMember)).c_str(), game.handicap,
                static_cast<double>(game.komi), resultCode(game.result, game.margin).c_str());
}

int listStore(const std::string& dataRoot)
{
    auto* host = dynamic_cast<HostPlatform*>(&platform());
    if (!host)
        return 1;
    host->dataRoot = utf8ToUtf16(dataRoot);
    // Read only: nothing may be created, not even the data folder.
    const std::u16string groupList = dataFolderName() + u"GroupIdList.dat";
    if (!fileExists(groupList)) {
        std::fprintf(stderr, "morivo-cli: no group list: %s\n", utf16ToUtf8(groupList).c_str());
        return 1;
    }
    GROUP_TABLE groups;
    loadGroupList(groups);
    MEMBER_TABLE members;
    loadMemberLists(members);
    for (int number = 0; number < kGroupSlots; ++number) {
        const GROUP_INFO* group = findGroup(groups, number);
        // Numbers without a group are gaps, not the end, so the walk goes on.
        if (!group)
            continue;
        printGroup(*group);
        GAME_LIST list;
        openGameList(list, groups, number);
        for (int game = 0; game < list.gameCount; ++game)
            if (const GAME_ID_INFO* entry = getGameInfo(list, game, false))
                printGame(*entry, members);
    }
    // Messages gathered on the host make the exit code 1, although the listing has been printed by
    // then.
    return host->messages.empty() ? 0 : 1;
}

int runStore(const CliArgs& args)
{
    // Takes exactly these three words in this order; "--data DIR list" is refused.
    if (args.size() == 3 && args[0] == "list" && args[1] == "--data")
        return listStore(args[2]);
    return printUsage();
}

const CliCommand command("store", "store list --data DIR", runStore);

}  // namespace

// morivo-cli search: the search window's word search over the stored games, and
// (search select) the record selection's filtered, sorted list. Read only.
#include "cli/cli_options.h"
#include "cli/command.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/record_search.h"
#include "store/record_selection.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Answers two kinds of query on the stored games and prints tab-separated lines. runSearchCommand
// sends a leading "select" to runSelect and everything else to runSearch. Both parse their options
// first, then fill a STORE through openStore, and then open the game list of a group with the
// loaded tables. The word search can walk through all groups and gathers hits before printing,
// while the selection works on one group.
struct STORE {
    GROUP_TABLE groups;
    MEMBER_TABLE members;
};

// Loads the lists without creating anything; false after a message when there is no store.
bool openStore(const std::string& root, STORE& store)
{
    auto* host = dynamic_cast<HostPlatform*>(&platform());
    if (!host)
        return false;
    // The root must be set first, since dataFolderName gets no path of its own.
    host->dataRoot = utf8ToUtf16(root);
    const std::u16string groupList = dataFolderName() + u"GroupIdList.dat";
    // Tested before the loaders run, so a mistyped folder ends in a message and not in an empty
    // result.
    if (!fileExists(groupList)) {
        std::fprintf(stderr, "morivo-cli: no group list: %s\n", utf16ToUtf8(groupList).c_str());
        return false;
    }
    loadGroupList(store.groups);
    loadMemberLists(store.members);
    return true;
}

// Accepts 0 up to kGroupSlots - 1 and leaves group unchanged on false, so a caller's -1 still
// means that none was chosen.
bool readGroup(const std::string& text, int& group)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || v < 0 || v >= kGroupSlots)
        return false;
    group = static_cast<int>(v);
    return true;
}

// The index of text among names, or -1.
template <size_t N>
int indexOf(const std::array<const char*, N>& names, const std::string& text)
{
    // The match is exact, including upper and lower case.
    for (size_t i = 0; i < N; ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return -1;
}

std::string firstLine(std::u16string_view text)
{
    return utf16ToUtf8(searchHitLine(text));
}

int runSearch(const CliArgs& args)
{
    CLI_OPTIONS o;
    // Parsing starts at 0 because a word search has no subcommand word to skip.
    if (!parseCliOptions(args, 0, {"--data", "--group"}, {"--all", "--branches", "--no-name", "--no-players"}, o))
        return printUsage();
    const auto data = o.value("--data");
    int only = -1;
    // --group and --all exclude each other. readGroup fills only from inside this condition;
    // without --group it stays -1 and all groups are searched.
    if (!data || o.plain.empty() || (o.value("--group") && (o.has("--all") || !readGroup(*o.value("--group"), only))))
        return printUsage();
    std::u16string text;
    // Joining the words with spaces makes a quoted "a b" the same as a and b typed apart;
    // cutSearchWords then splits the whole.
    for (const std::string& word : o.plain)
        text += utf8ToUtf16(word) + u" ";
    SEARCH_OPTIONS options;
    options.branches = o.has("--branches");
    options.gameName = !o.has("--no-name");
    options.players = !o.has("--no-players");

    STORE store;
    if (!openStore(*data, store))
        return 1;
    if (only >= 0 && !findGroup(store.groups, only)) {
        std::fprintf(stderr, "morivo-cli: no such group\n");
        return 1;
    }
    const std::vector<std::u16string> words = cutSearchWords(text);
    std::vector<SEARCH_HIT> hits;
    for (int group = 0; group < kGroupSlots; ++group) {
        // Group numbers can have gaps, so slots without a group are passed over.
        if ((only >= 0 && group != only) || !findGroup(store.groups, group))
            continue;
        GAME_LIST list;
        openGameList(list, store.groups, group);
        // A false return ends the walk over the groups, but the hits gathered so far are still
        // printed.
        if (!searchGameList(list, store.members, words, options, hits))
            break;
    }
    // A hit in the game texts prints 0 as its third column and shows the found text; other hits
    // show their own number and text.
    for (const SEARCH_HIT& h : hits)
        std::printf("%d\t%d\t%d\t%s\n", h.group, h.gameNumber, h.inGameTexts ? 0 : h.shownNumber,
                    firstLine(h.inGameTexts ? h.foundText : h.text).c_str());
    return 0;
}

int runSelect(const CliArgs& args)
{
    // The position of a word is the code stored in the filter, so the order in these tables must
    // not change: "white" gives colour 2, "loss" gives result 3.
    static constexpr std::array<const char*, 3> kColours{"both", "black", "white"};
    static constexpr std::array<const char*, 4> kResults{"all", "draw", "win", "loss"};
    // Needs one word for each sort key: a missing one would leave a null pointer for indexOf to
    // compare with.
    static constexpr std::array<const char*, kSelectionSortKeys> kSortKeys{"name", "white", "black",
                                                                           "terms", "result", "date"};
    CLI_OPTIONS o;
    if (!parseCliOptions(args, 1, {"--data", "--group", "--name", "--player", "--colour", "--result", "--sort"},
                         {"--desc"}, o) ||
        !o.plain.empty() || !o.value("--data"))
        return printUsage();
    SELECTION_FILTER filter;
    SELECTION_SORT sort;
    filter.namePart = utf8ToUtf16(o.value("--name").value_or(""));
    filter.colour = indexOf(kColours, o.value("--colour").value_or("both"));
    filter.result = indexOf(kResults, o.value("--result").value_or("all"));
    sort.column = indexOf(kSortKeys, o.value("--sort").value_or("name"));
    sort.ascending = !o.has("--desc");
    int group = -1;
    // An unknown word has come back from indexOf as -1 and is refused here, before the store is
    // opened.
    if (filter.colour < 0 || filter.result < 0 || sort.column < 0 ||
        (o.value("--group") && !readGroup(*o.value("--group"), group)))
        return printUsage();

    STORE store;
    if (!openStore(*o.value("--data"), store))
        return 1;
    // Without --group the first group from selectionGroups is taken. If there is none, group stays
    // -1 and the next test reports it.
    if (group < 0) {
        const std::vector<SELECTION_GROUP> viewing = selectionGroups(store.groups);
        group = viewing.empty() ? -1 : viewing.front().group;
    }
    if (group < 0 || !findGroup(store.groups, group)) {
        std::fprintf(stderr, "morivo-cli: no such group\n");
        return 1;
    }
    // The name can be looked up only now, as it needs the loaded member table. The filter works
    // with the member's number, not the name.
    if (const auto player = o.value("--player")) {
        const MEMBER_INFO* member = findMemberByName(store.members, utf8ToUtf16(*player));
        if (!member) {
            std::fprintf(stderr, "morivo-cli: no player %s\n", player->c_str());
            return 1;
        }
        filter.player = member->memberNumber;
    }
    GAME_LIST list;
    openGameList(list, store.groups, group);
    for (const SELECTION_ROW& r : selectGames(list, store.members, filter, sort))
        std::printf("%d\t%s\t%s\t%s\t%s\t%s\t%s\n", r.gameNumber, utf16ToUtf8(r.name).c_str(),
                    utf16ToUtf8(r.white).c_str(), utf16ToUtf8(r.black).c_str(), utf16ToUtf8(r.terms).c_str(),
                    utf16ToUtf8(r.status).c_str(), utf16ToUtf8(r.date).c_str());
    return 0;
}

// "select" counts as the subcommand only in first place; to search for that word, put an option or
// another word before it.
int runSearchCommand(const CliArgs& args)
{
    if (!args.empty() && args[0] == "select")
        return runSelect(args);
    return runSearch(args);
}

const CliCommand command("search",
                         "search --data DIR [--group G | --all] [--branches] [--no-name] [--no-players] WORD...\n"
                         "  morivo-cli search select --data DIR [--group G] [--name TEXT] [--player NAME]"
                         " [--colour both|black|white] [--result all|draw|win|loss]"
                         " [--sort name|white|black|terms|result|date] [--desc]",
                         runSearchCommand);

}  // namespace

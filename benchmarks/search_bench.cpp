// The search window's comment search over 5,000 stored games (three groups of a
// data folder, each game opened from its file as the search does), beside a
// plain scan of the same files' bytes for the same word.
#include "platform/host/host_platform.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/record_search.h"
#include "store/safe_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Compares the store's comment search with a raw byte scan over the same generated games. The
// fixture fills a temporary data folder once, spreading the games over three groups and
// remembering each file's path. The search benchmark then reopens the group lists and goes through
// searchGameList, while the plain scan walks the remembered paths and looks for the word's bytes.
// Both report hits and use the same item count, so their rates can be set side by side.
constexpr int kGames = 5000;
constexpr int kMoves = 80;
const std::u16string kWord = u"三々";

// Writes without flushing to the disk: setting up the folder is not what is measured.
class PlainSink : public IFileSink {
public:
    bool writeNewFile(const std::u16string& path, std::span<const uint8_t> bytes) override
    {
        std::ofstream out(fsPath(path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }
};

// The comment is stored first because the entry carries its index. The entry is a copy, so the
// caller's stays unchanged; with an empty comment it keeps the index it came with.
void addEntry(CKifuRecord& r, KIFU_REC e, const std::u16string& comment)
{
    if (!comment.empty())
        e.commentIndex = static_cast<int16_t>(r.addComment(static_cast<int>(comment.size()), comment.c_str()));
    r.appendKifuRecord(e);
}

// A game of kMoves moves with a comment on every fifth and a commented branch;
// one game in fifty mentions the word.
void fillGame(CKifuRecord& main, int game)
{
    for (int n = 1; n <= kMoves; ++n) {
        std::u16string comment;
        if (n % 5 == 0)
            comment = u"ここは手堅く受けるのが本筋。第" + std::u16string(1, static_cast<char16_t>(u'０' + n % 10)) +
                      u"感の働く局面です。";
        // Move 40 is also a fifth move, so the word extends an existing comment. Games 0, 50, 100
        // and so on carry it, 100 of 5000.
        if (n == 40 && game % 50 == 0)
            comment += kWord + u"に入る手もあった。";
        // The remainders keep both coordinates within 0 to 18. Points recur every 19 moves, move
        // 20 falling on (7, 11) like move 1; that is acceptable here because entries are appended
        // to the record and not played on a board.
        addEntry(main, makeKifuEntry(n % 2 ? KIFU_BLACK : KIFU_WHITE, n, (n * 7) % 19, (n * 11) % 19), comment);
    }
    KIFU_REC link = makeKifuEntry(KIFU_LINK, 20);
    // Must equal the slot given to setChildAt below, which is where the link's branch is stored.
    link.childSlot = 1;
    link.branchNumber = 1;
    link.linkType = LINK_BRANCH;
    addEntry(main, link, {});
    auto* branch = new CKifuRecord(1, 1, 20, &main);
    branch->recordKind = RECORD_BRANCH;
    main.setChildAt(1, branch);
    // Ten moves, 20 to 29, with a comment on 21, 24 and 27. None of them contains the search word.
    for (int n = 20; n < 30; ++n)
        addEntry(*branch, makeKifuEntry(n % 2 ? KIFU_BLACK : KIFU_WHITE, n, (n * 3) % 19, (n * 5) % 19),
                 n % 3 ? u"" : u"変化の一例。");
}

// Owns the temporary data folder and what both benchmarks need to find its games again. The
// constructor's order matters: platform, data root and sink come before the first store call, and
// the game lists are saved after their games are added.
struct STORE_FIXTURE {
    HostPlatform host;
    std::filesystem::path root;
    GROUP_TABLE groups;
    MEMBER_TABLE members;
    std::vector<int> groupNumbers{0, 1, 2};
    std::vector<std::u16string> files;

    STORE_FIXTURE()
    {
        setPlatform(&host);
        std::string dir = (std::filesystem::temp_directory_path() / "morivo_search_bench_XXXXXX").string();
        root = mkdtemp(dir.data());
        host.dataRoot = root.u16string();
        PlainSink sink;
        setFileSink(&sink);
        dataFolderPath();
        createDefaultGroups(groups);
        int game = 0;
        for (int group : groupNumbers) {
            GAME_LIST list;
            openGameList(list, groups, group);
            // Fills a group up to its limit and leaves the remainder to the next one. The game
            // counter runs on across groups, so the last group gets only what is still missing
            // from kGames.
            const int count = std::min(kMaxGameNumbers - 1, kGames - game);
            for (int i = 0; i < count; ++i, ++game) {
                GAME_ID_INFO entry;
                entry.gameName = u"対局" + std::u16string(1, static_cast<char16_t>(u'0' + game % 10));
                const int number = addGame(list, groups, entry);
                CKifuRecord main(0, 0, 1, nullptr);
                fillGame(main, game);
                const GAME_FILE_PLACE place = gameFilePlace(list, number);
                writeGameFile(main, place, getGameInfo(list, number, false));
                files.push_back(gameFilePath(place));
            }
            // The benchmark opens the lists afresh, so the added entries have to be on disk before
            // this list goes out of scope.
            saveChangedGameLists(list);
        }
        // The sink is a local of this constructor; leaving it set would keep a dangling pointer in
        // the store.
        setFileSink(nullptr);
    }
    ~STORE_FIXTURE() { std::filesystem::remove_all(root); }
};

STORE_FIXTURE& storeFixture()
{
    static STORE_FIXTURE fixture;
    setPlatform(&fixture.host);
    return fixture;
}

void BM_CommentSearchOverStoredGames(benchmark::State& state)
{
    STORE_FIXTURE& f = storeFixture();
    SEARCH_OPTIONS options;
    options.gameName = false;
    const std::vector<std::u16string> words{kWord};
    size_t found = 0;
    for (auto _ : state) {
        std::vector<SEARCH_HIT> hits;
        for (int group : f.groupNumbers) {
            // Opened inside the loop, so loading each group's list is part of the measured time.
            GAME_LIST list;
            openGameList(list, f.groups, group);
            searchGameList(list, f.members, words, options, hits);
        }
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(found);
    state.counters["files"] = static_cast<double>(f.files.size());
    state.SetItemsProcessed(state.iterations() * kGames);
}

// The same files read and scanned for the word's UTF-16 bytes, nothing more.
void BM_PlainScanOfTheSameFiles(benchmark::State& state)
{
    STORE_FIXTURE& f = storeFixture();
    std::vector<uint8_t> pattern;
    // Low byte first, as in UTF-16LE: the two characters U+4E09 and U+3005 become 09 4E 05 30.
    for (char16_t c : kWord) {
        pattern.push_back(static_cast<uint8_t>(c & 0xFF));
        pattern.push_back(static_cast<uint8_t>(c >> 8));
    }
    size_t found = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the files of one pass and not a sum over
        // iterations.
        found = 0;
        for (const std::u16string& file : f.files) {
            std::vector<uint8_t> bytes;
            readFileBytes(file, bytes);
            // Adds 1 for a file with the word however often it occurs, as the search stops at the
            // first match.
            found += std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) != bytes.end();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kGames);
}

BENCHMARK(BM_CommentSearchOverStoredGames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScanOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace

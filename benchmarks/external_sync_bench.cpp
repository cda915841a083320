// The periodic step of an external record folder runs on the window's thread: the
// scan of a full folder (1999 SGF files), and a whole step in which nothing changed
// (snapshot, scan, the walk over the group's list loaded from its files).
#include "platform/host/host_platform.h"
#include "store/data_folder.h"
#include "store/external_sync.h"
#include "store/safe_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Times the external folder sync against a temporary folder filled to kMaxExternalFiles. The
// fixture installs its host platform, writes the files, registers the folder as an external group
// and syncs once, so the timed steps start from a group that is already up to date. Both
// benchmarks share that one fixture through folderFixture(): one calls the scan alone, the other
// the complete sync step. The platform and its data root must be set before the store functions
// are called, and the folder is deleted when the fixture is destroyed at program end.
struct FOLDER_FIXTURE {
    HostPlatform host;
    std::filesystem::path root;
    GROUP_TABLE groups;
    MEMBER_TABLE members;
    GAME_LIST current;  // another group is the current one, as in the periodic step
    EXTERNAL_SYNC_STATE state;
    int group = -1;

    FOLDER_FIXTURE()
    {
        setPlatform(&host);
        // mkdtemp writes the final name over the X characters, so it needs a modifiable string and
        // not a path temporary.
        std::string dir = (std::filesystem::temp_directory_path() / "morivo_external_bench_XXXXXX").string();
        root = mkdtemp(dir.data());
        host.dataRoot = root.u16string();
        const std::filesystem::path folder = root / "records";
        std::filesystem::create_directory(folder);
        // Each file gets its own game name, while players repeat: 40 black names and 37 white
        // ones. The temporary stream closes at the end of the statement, so every file is complete
        // before the sync reads it.
        for (int i = 0; i < kMaxExternalFiles; ++i)
            std::ofstream(folder / ("対局" + std::to_string(i) + ".sgf"))
                << "(;GM[1]FF[4]SZ[19]KM[6.5]GN[対局" << i << "]PB[黒" << i % 40 << "]PW[白" << i % 37
                << "];B[pd];W[dp];B[pp];W[dd])";
        dataFolderPath();
        createDefaultGroups(groups);
        group = addGroup(groups, GROUP_INFO{.name = u"外部", .flags = kGroupViewing | kGroupExternal,
                                            .externalFolder = folder.u16string()});
        openGameList(current, groups, 1);
        EXTERNAL_SYNC_CONTEXT c = context();
        // This first sync takes in the files. Without it the first timed step would do that work
        // and report changes.
        syncExternalGroupNow(c, group);
    }
    ~FOLDER_FIXTURE() { std::filesystem::remove_all(root); }

    EXTERNAL_SYNC_CONTEXT context() { return {groups, current, members, state, {}}; }
};

// Built on the first call, which both benchmarks make ahead of their timed loop. The platform is
// set again on every call, since it is global and may point to another host by then.
FOLDER_FIXTURE& folderFixture()
{
    static FOLDER_FIXTURE fixture;
    setPlatform(&fixture.host);
    return fixture;
}

void BM_ScanOfAFullFolder(benchmark::State& state)
{
    FOLDER_FIXTURE& f = folderFixture();
    // The star applies to externalFolder, not to the result of findGroup. Copying the path keeps
    // the group lookup out of the timing.
    const std::u16string folder = *findGroup(f.groups, f.group)->externalFolder;
    size_t listed = 0;
    for (auto _ : state) {
        const EXTERNAL_LISTING listing = scanExternalFolder(folder);
        listed = listing.items.size();
        benchmark::DoNotOptimize(listing.items.data());
    }
    state.counters["files"] = static_cast<double>(listed);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(listed));
}

void BM_StepWithNothingChanged(benchmark::State& state)
{
    FOLDER_FIXTURE& f = folderFixture();
    // Summed over all iterations: anything but 0 in the counter means that some step was not idle
    // and the time does not stand for an unchanged folder.
    size_t changes = 0;
    for (auto _ : state) {
        EXTERNAL_SYNC_CONTEXT c = f.context();
        const EXTERNAL_SYNC_RESULT result = syncExternalGroupNow(c, f.group);
        changes += result.changes.size();
        benchmark::DoNotOptimize(result.compared);
    }
    state.counters["changes"] = static_cast<double>(changes);
    state.SetItemsProcessed(state.iterations() * kMaxExternalFiles);
}

BENCHMARK(BM_ScanOfAFullFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepWithNothingChanged)->Unit(benchmark::kMillisecond);

}  // namespace

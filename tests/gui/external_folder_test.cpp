// External record folders on the Win32 backend: the folder listing with its UTC
// times, and a synchronisation on a file system that ignores the case of names.
#include "platform/utf.h"
#include "platform/win32/win32_platform.h"
#include "store/data_folder.h"
#include "store/external_sync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The system's backend with the data folder moved into the test's own folder.
class TestDataPlatform : public IPlatform {
public:
    // Holds a reference to `system`, so that backend must outlive this object. The calls below go
    // straight through to it, except appDataRoot.
    TestDataPlatform(IPlatform& system, std::u16string root) : system_(system), root_(std::move(root)) {}

    bool fetchString(int id, std::u16string& out) override { return system_.fetchString(id, out); }
    bool isJapaneseInterface() override { return system_.isJapaneseInterface(); }
    bool messageBox(WindowRef owner, MessageKind kind, std::u16string_view text, std::u16string_view title) override
    {
        return system_.messageBox(owner, kind, text, title);
    }
    void beep() override { system_.beep(); }
    DATE_TIME utcNow() override { return system_.utcNow(); }
    DATE_TIME localNow() override { return system_.localNow(); }
    bool getClipboardText(std::u16string& out) override { return system_.getClipboardText(out); }
    bool setClipboardText(std::u16string_view text) override { return system_.setClipboardText(text); }
    bool shellOpen(std::u16string_view target) override { return system_.shellOpen(target); }
    FolderListing listFolderFiles(std::u16string_view folder, const FolderFileSink& take) override
    {
        return system_.listFolderFiles(folder, take);
    }
    std::optional<DATE_TIME> fileWriteTimeUtc(std::u16string_view path) override
    {
        return system_.fileWriteTimeUtc(path);
    }
    // The one answer that is not forwarded: callers get the folder given to the constructor
    // instead of the system's data root.
    std::u16string appDataRoot() override { return root_; }
    bool decodeCodePage(int codePage, std::string_view bytes, std::u16string& out) override
    {
        return system_.decodeCodePage(codePage, bytes, out);
    }
    bool encodeCodePage(int codePage, std::u16string_view text, std::string& out) override
    {
        return system_.encodeCodePage(codePage, text, out);
    }

private:
    IPlatform& system_;
    std::u16string root_;
};

class ExternalFolderWin32 : public testing::Test {
protected:
    // The process id in the name keeps two test runs at the same time apart. What an earlier
    // process with the same id left behind is removed first. `root_` must be set before folder()
    // is used, since that path is built from it.
    ExternalFolderWin32()
    {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = fs::path(temp) / ("morivo_external_" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(root_);
        fs::create_directories(folder());
    }
    ~ExternalFolderWin32() override
    {
        // A platform object made inside a test body is gone by the time this runs, so the system's
        // backend is put back before platform() is used again.
        setPlatform(Win32Platform::current());
        // With an error code remove_all reports a failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path folder() const { return root_ / L"棋譜"; }
    fs::path root() const { return root_; }

    // Writes a file and gives it the last-write time 2023-11-14 22:13:20 UTC plus seconds.
    void put(const std::wstring& name, const std::string& bytes, int seconds = 0) const
    {
        // The temporary stream closes at the end of this statement. The file must be closed here
        // because it is opened below without sharing, and a later flush would overwrite the time
        // set there.
        std::ofstream(folder() / name, std::ios::binary) << bytes;
        // The third field is the day of the week (2 is Tuesday), which SystemTimeToFileTime
        // ignores; 14 is the day of the month.
        SYSTEMTIME st = {2023, 11, 2, 14, 22, 13, 20, 0};
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
        // A FILETIME counts steps of 100 ns, so a second is 10,000,000 of them. One hour gives
        // 36,000,000,000, more than 32 bits hold, hence the 64-bit sum with its carry between the
        // two halves.
        ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
        t.QuadPart += static_cast<ULONGLONG>(seconds) * 10000000ULL;
        ft = {t.LowPart, t.HighPart};
        HANDLE file = CreateFileW((folder() / name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &ft));
        CloseHandle(file);
    }

    // Snapshot of the folder as file name to bytes. The map sorts its keys, so two snapshots
    // compare equal whatever order the system lists the files in, and its keys differ when only
    // the case of a name differs. Subfolders are not entered.
    std::map<std::wstring, std::string> contents() const
    {
        std::map<std::wstring, std::string> out;
        for (const auto& e : fs::directory_iterator(folder())) {
            std::ostringstream s;
            s << std::ifstream(e.path(), std::ios::binary).rdbuf();
            out[e.path().filename().wstring()] = s.str();
        }
        return out;
    }

private:
    fs::path root_;
};

// The name goes into the GN property without escaping, so it must not contain "]" or a backslash.
std::string record(const std::string& name)
{
    return "(;GM[1]FF[4]GN[" + name + "]PB[Kuro]PW[Shiro];B[pd])";
}

}  // namespace

TEST_F(ExternalFolderWin32, ListingGivesNamesAndUtcTimes)
{
    // The files are made out of order on purpose. Two entries must stay out of the listing: a.txt
    // for its extension, and sub.sgf because it is a folder in spite of its name.
    put(L"b.sgf", record("B"), 3600);
    put(L"A.sgf", record("A"));
    put(L"Game.SGF", record("G"));
    put(L"対局.sgf", record("J"));
    put(L"a.txt", "notes");
    fs::create_directory(folder() / L"sub.sgf");

    const EXTERNAL_LISTING listing = scanExternalFolder(folder().u16string());
    EXPECT_EQ(listing.end, ExternalScanEnd::Complete);
    std::vector<std::u16string> names;
    for (const EXTERNAL_ITEM& item : listing.items) names.push_back(item.name);
    // The order is that of the UTF-16 values: A (0x41), G (0x47), b (0x62), then the kanji.
    // Sorting without regard to case would put b.sgf before Game.SGF. The upper-case extension
    // counts as a record too.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A.sgf", u"Game.SGF", u"b.sgf", u"対局.sgf"}));
    // Item 2 is b.sgf, written 3600 seconds after 22:13:20, so 23:13:20 is expected. A conversion
    // to local time would show as another hour wherever the zone is not UTC.
    const PACKED_TIME& t = listing.items[2].time;
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
              std::vector<int>({2023, 11, 14, 23, 13, 20}));

    const std::optional<DATE_TIME> written = platform().fileWriteTimeUtc((folder() / L"A.sgf").u16string());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->hour, 22);
    EXPECT_FALSE(platform().fileWriteTimeUtc((folder() / L"sub.sgf").u16string()));
    // A folder that does not exist must be told apart from an empty one, or a synchronisation
    // could take it for a folder whose files are all gone.
    EXPECT_EQ(scanExternalFolder((root() / L"none").u16string()).end, ExternalScanEnd::Unreadable);
}

// A name whose case changed: the game of the old name is removed from the list,
// and the file, which the system finds under either name, stays.
TEST_F(ExternalFolderWin32, CaseRenameRemovesTheGameButNotTheFile)
{
    // The data folder lies beside the record folder, not in it, so files the store writes there do
    // not turn up in contents().
    TestDataPlatform testPlatform(*Win32Platform::current(), (root() / L"data").u16string());
    setPlatform(&testPlatform);
    dataFolderPath();
    GROUP_TABLE groups;
    createDefaultGroups(groups);
    const int group = addGroup(groups, GROUP_INFO{.name = u"外部", .flags = kGroupViewing | kGroupExternal,
                                                  .externalFolder = folder().u16string()});
    GAME_LIST games;
    openGameList(games, groups, group);
    MEMBER_TABLE members;
    EXTERNAL_SYNC_STATE state;
    EXTERNAL_SYNC_CONTEXT context{groups, games, members, state, {}};

    put(L"Kifu.sgf", record("K"));
    // The first run takes the file in under its old name. The second run uses the same context and
    // so compares the folder with what this one found.
    ASSERT_TRUE(syncExternalGroupNow(context, group).changed());
    // In two steps: Wine keeps the old case on a rename that changes only the case.
    ASSERT_TRUE(MoveFileW((folder() / L"Kifu.sgf").c_str(), (folder() / L"moving").c_str()));
    ASSERT_TRUE(MoveFileW((folder() / L"moving").c_str(), (folder() / L"kifu.sgf").c_str()));
    // Taken after the rename, so the comparison at the end shows what the synchronisation did to
    // the files and not the rename itself.
    const auto before = contents();
    const EXTERNAL_SYNC_RESULT result = syncExternalGroupNow(context, group);
    // One rename gives two changes: the old name goes and the new one arrives. Deleting a file by
    // the old name here would hit kifu.sgf, which is why the contents are compared afterwards.
    ASSERT_EQ(result.changes.size(), 2u);
    EXPECT_EQ(result.changes[0].fileName, u"Kifu.sgf");
    EXPECT_EQ(result.changes[0].kind, ExternalChange::Removed);
    EXPECT_EQ(result.changes[1].fileName, u"kifu.sgf");
    EXPECT_EQ(contents(), before);
}

// Every file the store writes survives a save that fails half-way (a full disk): the
// previous file is still there, byte for byte, and no temporary file is left beside it.
// A writer that wrote in place, or around the store's safe write, changes the file and fails here.
#include "game_file_trees.h"

#include "formats/sgf_save.h"
#include "store/game_file.h"
#include "store/game_file_save.h"
#include "store/result_csv.h"
#include "store/result_files.h"
#include "store/result_list_view.h"
#include "store/search_history.h"
#include "store/safe_file.h"
#include "store/settings.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

class SaveFixture : public StoreTest {
public:
    SaveFixture()
    {
        createDefaultGroups(groups);
        // The groups are created first because the game list is opened with them.
        openGameList(games, groups, 1);
        MEMBER_INFO black;
        black.name = u"黒田";
        GAME_ID_INFO entry;
        entry.gameName = u"第1局";
        // The member is added before the game, since the entry stores the member's number.
        entry.blackMember = addMember(members, black);
        game = addGame(games, groups, entry);
        board.createMainRecord();
        add(*board.mainRecord, stone(KIFU_BLACK, 1, 3, 3));
    }
    // Leaves no sink behind for the next test if an ASSERT ends this one early.
    ~SaveFixture() override { setFileSink(nullptr); }

    // Something new in every store file, so the next save writes other bytes.
    void change(int round)
    {
        add(*board.mainRecord, stone(round % 2 ? KIFU_WHITE : KIFU_BLACK, round + 1, 4 + round, 10));
        settings.maxMovesPerMail = static_cast<int16_t>(round + 2);
        GROUP_INFO group;
        group.name = u"グループ" + std::u16string(1, static_cast<char16_t>(u'0' + round));
        addGroup(groups, group);
        MEMBER_INFO member;
        member.name = u"打ち手" + std::u16string(1, static_cast<char16_t>(u'0' + round));
        addMember(members, member);
        GAME_ID_INFO entry;
        entry.gameName = u"対局" + std::u16string(1, static_cast<char16_t>(u'0' + round));
        addGame(games, groups, entry);
        const std::u16string mark(1, static_cast<char16_t>(u'0' + round));
        addResultGroup(resultGroups, u"記録" + mark);
        RESULT_ENTRY result;
        result.gameName = u"対局" + mark;
        addResultEntry(resultList, result);
        addSearchKey(history, u"定石" + mark);
    }

    // Looks the entry up on each call, so no reference is held while change adds more games.
    const GAME_ID_INFO& gameEntry() { return *getGameInfo(games, game, false); }

    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    SETTINGS_INFO settings;
    // Starts with one group because a table without groups is not saved, and the test needs a file
    // from the first save.
    RESULT_GROUP_TABLE resultGroups{{RESULT_GROUP{0, 0, u"記録"}}};
    RESULT_LIST resultList;
    SEARCH_HISTORY history{{u"三々"}};
    CIgoBoardBase board;
    int game = 0;
};

// One kind of file: how to save it and where it ends up. The results of the save calls are
// dropped, as the test judges by the bytes on disk.
struct StoreWrite {
    const char* file;
    std::function<void(SaveFixture&)> save;
    // A function and not a fixed text, because some paths depend on the fixture's game or on the
    // data folder of the running test.
    std::function<std::u16string(SaveFixture&)> path;
    const char16_t* previousCopySuffix = nullptr;  // where the save keeps the copy before
};

// Lets the test library print the file name in its messages in place of the raw bytes of the
// struct.
void PrintTo(const StoreWrite& write, std::ostream* out) { *out << write.file; }

// A writer is covered only if it has a row here. The SGF copy is the one row with a suffix: its
// save keeps the version before under the same path with $ added.
const StoreWrite kStoreWrites[] = {
    {"Settings.dat", [](SaveFixture& f) { saveSettings(f.settings); },
     [](SaveFixture&) { return dataFolderPath() + u"Settings.dat"; }},
    {"group list", [](SaveFixture& f) { saveGroupList(f.groups); },
     [](SaveFixture&) { return dataFolderPath() + u"GroupIdList.dat"; }},
    {"member list", [](SaveFixture& f) { saveMemberLists(f.members); }, [](SaveFixture&) { return memberFilePath(0); }},
    {"game list", [](SaveFixture& f) { saveChangedGameLists(f.games); },
     [](SaveFixture& f) { return gameListFilePath(f.games.folder, 0); }},
    {"game data file", [](SaveFixture& f) { writeGameFile(*f.board.mainRecord, gameFilePlace(f.games, f.game), &f.gameEntry()); },
     [](SaveFixture& f) { return gameFilePath(gameFilePlace(f.games, f.game)); }},
    {"SGF file",
     [](SaveFixture& f) { saveSgfFile(f.board, &f.gameEntry(), f.members, f.settings, dataFolderPath() + u"out.sgf", false); },
     [](SaveFixture&) { return dataFolderPath() + u"out.sgf"; }},
    {"SGF copy", [](SaveFixture& f) { writeSgfCopy(f.board, f.gameEntry(), f.members, 1, f.settings); },
     [](SaveFixture& f) { return sgfCopyPath(1, f.gameEntry()); }, u"$"},
    {"result groups", [](SaveFixture& f) { saveResultGroups(f.resultGroups); },
     [](SaveFixture&) { return resultGroupFilePath(); }},
    {"result list", [](SaveFixture& f) { saveResultList(0, f.resultList); },
     [](SaveFixture&) { return resultListFilePath(0); }},
    {"CSV export",
     [](SaveFixture& f) { exportResultCsv(dataFolderPath() + u"out.csv", u"記録", f.resultList, shownResultSlots(f.resultList)); },
     [](SaveFixture&) { return dataFolderPath() + u"out.csv"; }},
    {"search history", [](SaveFixture& f) { saveSearchHistory(f.history); },
     [](SaveFixture&) { return searchHistoryPath(); }},
};

}  // namespace

// The fixture is already a test class, so just the parameter interface is added to it.
class SafeSaveOfEveryFile : public SaveFixture, public testing::WithParamInterface<StoreWrite> {};

TEST_P(SafeSaveOfEveryFile, AWriteFailingHalfWayKeepsThePreviousFile)
{
    const StoreWrite& write = GetParam();
    write.save(*this);
    // Asked for after the first save, when the file is in place.
    const std::u16string path = write.path(*this);
    const std::vector<uint8_t> before = readAll(path);
    ASSERT_FALSE(before.empty()) << write.file << " was not written";

    // The same save with changed contents really writes other bytes...
    change(1);
    write.save(*this);
    const std::vector<uint8_t> saved = readAll(path);
    // If both saves wrote the same bytes, a later overwrite in place could not be noticed.
    ASSERT_NE(saved, before) << write.file;
    const std::u16string previousPath = write.previousCopySuffix ? path + write.previousCopySuffix : u"";
    if (!previousPath.empty()) {
        // After the second save, the copy must hold what the first save wrote.
        EXPECT_EQ(readAll(previousPath), before) << write.file;
    }

    // ...and a save that fails half-way leaves them as they were.
    change(2);
    HalfWaySink sink;
    setFileSink(&sink);
    write.save(*this);
    // Taken out at once, before the checks, since the sink is a local object.
    setFileSink(nullptr);
    // Without this check a writer that goes round the sink might seem to pass, or fail for an
    // unclear reason.
    EXPECT_GE(sink.calls, 1) << write.file << " was not saved through the safe write";
    EXPECT_EQ(readAll(path), saved) << write.file;
    if (!previousPath.empty()) {
        // The copy must still hold the first save and not the second. Renewing it before the new
        // file is complete would lose the older version although nothing was saved.
        EXPECT_EQ(readAll(previousPath), before) << write.file << " lost its previous copy";
    }
    EXPECT_FALSE(fileExists(temporaryPathFor(path))) << write.file;
}

INSTANTIATE_TEST_SUITE_P(Store, SafeSaveOfEveryFile, testing::ValuesIn(kStoreWrites),
                         [](const testing::TestParamInfo<StoreWrite>& param) {
                             std::string name;
                             // Test names may not contain blanks or dots, so these are dropped:
                             // Settings.dat becomes Settingsdat. Two rows that differ only in such
                             // characters would get the same name. The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (const char* c = param.param.file; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

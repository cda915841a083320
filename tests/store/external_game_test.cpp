/*
 * Opens a game straight from its SGF file in a synchronised folder and writes it back there, by
 * saveExternalGame or through the automatic save. EXTERNAL_GAME_READ carries what the opening
 * found, such as path and file time, to the write, which compares it with the disk; a successful
 * open therefore comes before a save. Tests put the user's replies into host.answers beforehand,
 * read the questions from host.messages and compare fingerprints or bytes to show which files were
 * written.
 */
#include "external_fixture.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "store/external_game.h"
#include "store/game_file_save.h"

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty string, so a deleted file never equals the record it
// held.
std::string bytesOf(const std::filesystem::path& path)
{
    std::ostringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

// Starts each test with two synchronised files, a.sgf as game 1 and b.sgf as game 2, in the order
// of the listing.
class ExternalGame : public ExternalFolderTest {
protected:
    ExternalGame()
    {
        put("a.sgf", original);
        put("b.sgf", sgfGame("B"));
        syncNow();
        // A copy, so tests can change the entry without touching the list.
        game = *getGameInfo(games, 1, false);
    }

    std::vector<std::u16string> messages() const
    {
        std::vector<std::u16string> out;
        for (const auto& m : host.messages) out.push_back(m.text);
        return out;
    }

    // Initialised before the constructor body runs, which already writes it to a.sgf.
    const std::string original = sgfGame("第一局");
    CIgoBoardBase board;
    SETTINGS_INFO settings;
    GAME_ID_INFO game;
    EXTERNAL_GAME_READ read;
};

}  // namespace

TEST_F(ExternalGame, IsReadFromItsFileWithoutStoringAnything)
{
    // Taken of the group's own folder in the data folder, where a stored game or list would
    // appear.
    const Fingerprint data = fingerprint(games.folder);
    ASSERT_TRUE(openExternalGame(board, groups, externalGroup, game, &members, read));
    EXPECT_EQ(board.mainRecord->getLastNumber(), 3);
    EXPECT_EQ(read.path, (folder() / "a.sgf").u16string());
    ASSERT_TRUE(read.timeRead);
    // The second of kBaseTime, 22:13:20, so the time comes from the file and not from the clock.
    EXPECT_EQ(read.timeRead->second, 20);
    EXPECT_EQ(fingerprint(games.folder), data) << "no game data file or list is written";
}

// The file name comes from a list file, which is outside input: only a plain file
// name of the folder is opened or written.
TEST_F(ExternalGame, NameThatIsNotAPlainFileNameIsRefused)
{
    std::filesystem::create_directory(folder() / "sub");
    // This file and outside.sgf really exist, so the names that lead to them must be refused for
    // their form and not because nothing is found.
    put("x.sgf", original, kBaseTime, folder() / "sub");
    put("outside.sgf", original, kBaseTime, root());
    for (const char16_t* name :
         {u"sub/x.sgf", u"../outside.sgf", u"..", u"C:outside.sgf", u"sub\\x.sgf", u"", u"notes.txt"}) {
        SCOPED_TRACE(utf16ToUtf8(name));
        host.messages.clear();
        GAME_ID_INFO bad = game;
        bad.mailSubject = name;
        const Fingerprint inside = fingerprint(folder() / "sub");
        const Fingerprint above = fingerprint(root());
        EXPECT_FALSE(openExternalGame(board, groups, externalGroup, bad, &members, read));
        // Called although the open failed, because the write has to check the name for itself.
        EXPECT_FALSE(saveExternalGame(board, groups, externalGroup, bad, members, settings, read));
        // One message from the open and one from the save.
        EXPECT_EQ(messages().size(), 2u);
        EXPECT_EQ(fingerprint(folder() / "sub"), inside);
        EXPECT_EQ(fingerprint(root()), above);
    }
}

TEST_F(ExternalGame, WriteBackChecksTheFileHasNotChangedSinceItWasRead)
{
    const std::u16string changedQuestion = formatText(loadTextCopy(18903), (folder() / "a.sgf").u16string());
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        std::vector<bool> answers;
        std::vector<std::u16string> questions;
        bool written;
    };
    // The touched file keeps its bytes, so a different time alone is enough to raise the question.
    // A deleted file raises the same question, and answering no leaves it deleted.
    const Case cases[] = {
        {"unchanged on disk", [] {}, {}, {}, true},
        {"changed by another program, keep it", [&] { put("a.sgf", sgfGame("他で変更"), kBaseTime + 5); },
         {false}, {changedQuestion}, false},
        {"changed by another program, overwrite", [&] { touch("a.sgf", kBaseTime + 5); }, {true},
         {changedQuestion}, true},
        {"deleted meanwhile, keep it deleted", [&] { std::filesystem::remove(folder() / "a.sgf"); }, {false},
         {changedQuestion}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores both the bytes and the time, so each case begins with the same file whatever
        // the last one wrote.
        put("a.sgf", original);
        ASSERT_TRUE(openExternalGame(board, groups, externalGroup, game, &members, read));
        c.meanwhile();
        // Taken after the outside change, which therefore belongs to the state that a refused
        // write must leave alone.
        const Fingerprint before = fingerprint(folder());
        host.messages.clear();
        host.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(saveExternalGame(board, groups, externalGroup, game, members, settings, read), c.written);
        EXPECT_EQ(messages(), c.questions);
        Fingerprint after = fingerprint(folder());
        if (c.written) {
            EXPECT_NE(after.at("a.sgf").first, before.at("a.sgf").first);
            // AP is the SGF property for the program that wrote a file. The text from sgfGame has
            // none, so finding it shows that this record was newly written.
            EXPECT_NE(after.at("a.sgf").first.find("AP[Morivo:"), std::string::npos);
            // With the game's file taken out of both fingerprints, the rest must match, which
            // would also reveal a temporary file left behind.
            after.erase("a.sgf");
            Fingerprint rest = before;
            rest.erase("a.sgf");
            EXPECT_EQ(after, rest) << "only the game's own file is written";
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(ExternalGame, SecondWriteBackDoesNotAskAgain)
{
    ASSERT_TRUE(openExternalGame(board, groups, externalGroup, game, &members, read));
    touch("a.sgf", kBaseTime - 100);  // the write must not depend on the clock going forward
    // The touch made the file differ from what was read, so the first write asks and needs this
    // answer.
    host.answers = {true};
    ASSERT_TRUE(saveExternalGame(board, groups, externalGroup, game, members, settings, read));
    host.messages.clear();
    // Passes without a question only if the first write put the file's new time into read.
    EXPECT_TRUE(saveExternalGame(board, groups, externalGroup, game, members, settings, read));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ExternalGame, FileInTheWayOfTheSafeWriteIsNotReplaced)
{
    // This is the name that the safe write uses for its temporary file next to a.sgf.
    put("a.sgf~new", "the user's own file");
    ASSERT_TRUE(openExternalGame(board, groups, externalGroup, game, &members, read));
    const Fingerprint before = fingerprint(folder());
    EXPECT_FALSE(saveExternalGame(board, groups, externalGroup, game, members, settings, read));
    // The single message reports the failure; the file has not changed since it was read, so no
    // question comes before it.
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(fingerprint(folder()), before);
}

TEST_F(ExternalGame, AutomaticSaveAsksThenWritesTheGameBack)
{
    ASSERT_TRUE(openExternalGame(board, groups, externalGroup, game, &members, read));
    games.currentGame = 1;
    // A count above zero marks the board as changed. It is set again before each attempt, so no
    // result depends on what the attempt before left in it.
    board.modificationCount = 1;
    GAME_SAVE_CONTEXT save{board, games, groups, members, settings};
    // Gives the automatic save a way to write to the folder's file instead of a game data file.
    save.saveExternalGame = externalGameWriter(board, groups, externalGroup, members, settings, read);

    // Protected as it came from the folder: refused, the file stays.
    const std::string before = bytesOf(folder() / "a.sgf");
    EXPECT_FALSE(autoSaveCurrentGame(save, true));
    EXPECT_EQ(bytesOf(folder() / "a.sgf"), before);

    // Synchronising set this flag. With it cleared, the save gets as far as asking.
    getGameInfo(games, 1, true)->protectedFlag = 0;
    board.modificationCount = 1;
    host.messages.clear();
    host.answers = {false};
    // A refused question gives the same result as the protected game: false, with the file as it
    // was.
    EXPECT_FALSE(autoSaveCurrentGame(save, true));
    EXPECT_EQ(messages(), std::vector<std::u16string>{kExternalRecordChangedQuestion});
    EXPECT_EQ(bytesOf(folder() / "a.sgf"), before);

    board.modificationCount = 1;
    host.answers = {true};
    EXPECT_TRUE(autoSaveCurrentGame(save, true));
    EXPECT_NE(bytesOf(folder() / "a.sgf"), before);
    EXPECT_FALSE(fileExists(gameDataFilePath(games.folder, 1))) << "no game data file for an external game";
    // The neighbouring record keeps its exact bytes.
    EXPECT_EQ(bytesOf(folder() / "b.sgf"), sgfGame("B"));
}

// The reader takes the first game of a file; writing back would lose the others.
TEST_F(ExternalGame, FileWithSeveralGamesAsksBeforeTheOthersAreLost)
{
    const std::u16string path = (folder() / "a.sgf").u16string();
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::u16string> questions;
    };
    // Parentheses inside a comment and nested variations belong to the same game, so the first
    // text counts as one. Only complete trees side by side count as more, and that number appears
    // in the question.
    const Case cases[] = {
        {"one game with brackets in its texts", "(;GM[1]GN[x]C[(a) (b)];B[pd](;W[dd])(;W[dp]))", {}},
        {"two games", "(;GM[1]GN[x];B[pd])\n(;GM[1]GN[y];B[dd])",
         {formatText(loadTextCopy(18911), 2, path)}},
        {"three games", "(;GN[x];B[pd])(;GN[y];B[dd])(;GN[z];B[dp])", {formatText(loadTextCopy(18911), 3, path)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("a.sgf", c.text);
        ASSERT_TRUE(openExternalGame(board, groups, externalGroup, game, &members, read));
        host.messages.clear();
        // Set for each case although the single game asks nothing; without a question the answer
        // plays no part.
        host.answers = {false};
        // The write succeeds exactly when there was nothing to ask, since every question is
        // answered with no.
        EXPECT_EQ(saveExternalGame(board, groups, externalGroup, game, members, settings, read), c.questions.empty());
        EXPECT_EQ(messages(), c.questions);
        if (!c.questions.empty()) {
            EXPECT_EQ(bytesOf(folder() / "a.sgf"), c.text);
        }
    }
}

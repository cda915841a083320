// Dialog 144's model and editGameSettings against a data store of its own.
#include "store/game_file.h"
#include "store/game_settings_edit.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests an open group 1, an empty main record and four members: one of the kind 自分, two
// opponents and one general player. The player checks depend on these kinds.
class GameSettings : public StoreTest {
protected:
    GameSettings()
    {
        dataFolderPath();
        createDefaultGroups(groups);
        openGameList(games, groups, 1);
        board.createMainRecord();
        me = add(u"自分", kMemberSelf);
        rival = add(u"相手", kMemberOpponent);
        rival2 = add(u"相手二", kMemberOpponent);
        other = add(u"一般", kMemberGeneral);
    }
    int add(const char16_t* name, int16_t kind)
    {
        MEMBER_INFO m;
        m.name = name;
        m.memberKind = kind;
        return addMember(members, m);
    }
    // Makes the dialog state for a new game with both players already chosen; an id of 0 leaves a
    // side without a player.
    GAME_SETTINGS_DIALOG fresh(int mode, int black, int white, const char16_t* name = u"対局")
    {
        GAME_SETTINGS_DIALOG d = newGameSettings({name}, 1, members, mode, false);
        choosePlayer(d, true, black);
        choosePlayer(d, false, white);
        return d;
    }

    SETTINGS_INFO settings;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    CIgoBoardBase board;
    // Declared after the objects it is given, because members are built in the order of their
    // declaration.
    CGameSettingsEditor editor{board, settings, groups, games, members};
    int me = 0, rival = 0, rival2 = 0, other = 0;
};

TEST_F(GameSettings, ChoiceListsPairTheTextsWithTheirValues)
{
    // Komi values are tenths of a point, so 65 is 6.5. The whole-point list runs from -250 to 90
    // in steps of 10, which makes 35 rows. The other list has the 35 half points from -245 to 95
    // and a row for no komi, 36 together.
    struct Case {
        const CHOICE_LIST& list;
        size_t size;
        CHOICE_ENTRY first, last;
    } cases[] = {
        {levelChoices(), 27, {9, u"九段"}, {-18, u"１８級"}},
        {handicapChoices(), 10, {0, u"無し"}, {9, u"９子"}},
        {komiChoices(false), 36, {-245, u"逆24.5目"}, {95, u"９.５目"}},
        {komiChoices(true), 35, {-250, u"逆25目"}, {90, u"９目"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.list.size(), c.size);
        EXPECT_EQ(c.list.front().value, c.first.value);
        EXPECT_EQ(c.list.front().text, c.first.text);
        EXPECT_EQ(c.list.back().value, c.last.value);
        EXPECT_EQ(c.list.back().text, c.last.text);
    }
    // Levels have no zero: the nine dan grades end at row 8, and row 9 goes on with -1, the first
    // of the 18 kyu grades.
    EXPECT_EQ(levelChoices()[8].text, u"初段");
    EXPECT_EQ(levelChoices()[9].value, -1);
    EXPECT_EQ(komiChoices(false)[choiceRow(komiChoices(false), 65)].text, u"６.５目");
    EXPECT_EQ(komiChoices(false)[choiceRow(komiChoices(false), 0)].text, u"無し");

    GAME_SETTINGS_DIALOG d = fresh(16, me, rival);
    d.wholePointKomi = true;
    // The dialog takes the value in tenths, not the row; 60 is stored as 6.0, and the view must
    // find the same row again.
    chooseKomi(d, komiChoices(true)[static_cast<size_t>(choiceRow(komiChoices(true), 60))].value);
    EXPECT_EQ(d.work.komi, 6.0f);
    EXPECT_EQ(komiChoices(true)[static_cast<size_t>(gameSettingsView(d).komiRow)].text, u"６目");
}

TEST_F(GameSettings, ConfirmChecksWriteTheirMessageIntoTheAlertLine)
{
    // Mail games need one player of the kind 自分 and one opponent, in either order. Normal play
    // accepts two different members of other kinds too, as the last row shows.
    struct Case {
        const char* name;
        int mode;
        // Places in the ids array below, not member ids.
        int black, white;
        const char16_t* gameName;
        const char16_t* alert;   // empty: confirmed
    } cases[] = {
        {"blank name", 16, 1, 2, u" \u3000 ", u"対局名を設定して下さい。"},
        {"same player, play", 16, 1, 1, u"a", u"対局者を正しく設定して下さい。"},
        {"same player, viewing", 256, 2, 2, u"a", u"対局者を正しく設定して下さい。"},
        {"no players", 256, 0, 0, u"a", u"対局者を正しく設定して下さい。"},
        {"mail, no white", 1, 1, 0, u"a", u"対局者を正しく設定して下さい。"},
        {"mail, self and self", 1, 1, -1, u"a", u"白番対局者のタイプが「対局者」ではありません。"},
        {"mail, general black", 1, 4, 2, u"a", u"黒番対局者のタイプが「自分」または「対局者」ではありません。"},
        {"mail, two opponents", 1, 2, 3, u"a", u"白番対局者のタイプが「自分」ではありません。"},
        {"mail, self and opponent", 1, 1, 2, u"a", u""},
        {"mail, opponent and self", 1, 2, 1, u"a", u""},
        {"play, general players", 16, 4, 3, u"a", u""},
    };
    // A place of 0 gives no player. The self-and-self row needs a second member of that kind,
    // because the same member on both sides would already fail the check for different players.
    const int ids[] = {0, me, rival, rival2, other};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1: a second member of the kind "自分".
        const int white = c.white < 0 ? add(u"自分二", kMemberSelf) : ids[c.white];
        // A new state for each row, so no alert is left over from the row before.
        GAME_SETTINGS_DIALOG d = fresh(c.mode, ids[c.black], white);
        // The result and the alert line must agree: confirmed exactly when the text is empty.
        EXPECT_EQ(confirmGameSettings(d, members, c.gameName, u""), std::u16string(c.alert).empty());
        EXPECT_EQ(d.alert, c.alert);
    }
}

TEST_F(GameSettings, TheViewFollowsKindHandicapAndProtection)
{
    GAME_SETTINGS_DIALOG mail = fresh(1, me, rival);
    GAME_SETTINGS_VIEW v = gameSettingsView(mail);
    EXPECT_EQ(v.kindButton, IDC_GS_MAIL);
    EXPECT_TRUE(v.subjectEnabled);
    EXPECT_EQ(v.placeLabel, u"メール件名：");
    // A game that is only being created cannot be protected yet.
    EXPECT_FALSE(v.protectEnabled);
    EXPECT_FALSE(v.cloudCheckEnabled);
    EXPECT_FALSE(v.handicapListEnabled);
    chooseKind(mail, IDC_GS_ENGLISH_MAIL);
    EXPECT_EQ(gameSettingsView(mail).kindButton, IDC_GS_ENGLISH_MAIL);
    chooseKind(mail, IDC_GS_WATCH);
    // English mail is a flag on top of the mail kind, so choosing another kind must clear it.
    EXPECT_EQ(mail.work.gameFlags & kGameFlagEnglishMail, 0);
    v = gameSettingsView(mail);
    EXPECT_EQ(v.kindButton, IDC_GS_WATCH);
    EXPECT_FALSE(v.subjectEnabled);
    EXPECT_EQ(v.placeLabel, u"対局場所：");

    // One handicap stone means free placement. The list shows row 1, but the handicap in the work
    // entry stays 0 while freeHandicap is set.
    chooseHandicapGame(mail, 1);
    v = gameSettingsView(mail);
    EXPECT_TRUE(v.handicapListEnabled);
    EXPECT_EQ(v.handicapRow, 1);
    EXPECT_TRUE(mail.freeHandicap);
    EXPECT_EQ(mail.work.handicap, 0);
    // Going back to an even game must also end free placement; the 65 becomes a komi of 6.5.
    chooseEvenGame(mail, 65);
    EXPECT_FALSE(gameSettingsView(mail).handicapListEnabled);
    EXPECT_FALSE(mail.freeHandicap);
    EXPECT_EQ(mail.work.komi, 6.5f);

    GAME_ID_INFO stored;
    stored.gameNumber = 3;
    stored.gameName = u"古い";
    // More stones than the list offers, which ends at 9, so the view has to describe them in words
    // as free placement.
    stored.handicap = 12;
    EXPECT_EQ(gameSettingsView(editedGameSettings(stored, members, 16, false, 0)).handicapText, u"自由12子");
}

TEST_F(GameSettings, AProtectedGameChangesOnlyItsProtectionUntilThatIsCleared)
{
    GAME_ID_INFO stored;
    stored.gameNumber = 2;
    stored.gameName = u"保護局";
    stored.protectedFlag = 1;
    stored.komi = 6.5f;
    GAME_SETTINGS_DIALOG d = editedGameSettings(stored, members, 16, false, 10);
    EXPECT_EQ(d.alert, u"この保護された棋譜の修正は無効です。");
    EXPECT_TRUE(gameSettingsView(d).protectEnabled);
    // While the game is protected, these choices must have no effect on what is stored later.
    chooseHandicap(d, 4);
    chooseKomi(d, 5);
    afterSettingsCommand(d);
    // The command handling must not wipe the alert, because the reason for it still holds.
    EXPECT_FALSE(d.alert.empty());
    EXPECT_FALSE(handicapChangeNeedsQuestion(d, 4));
    // Confirming works even while the game is locked, since the user may have changed the
    // protection. Here it is unchanged, so applying the dialog changes nothing, not even the name.
    ASSERT_TRUE(confirmGameSettings(d, members, u"改名", u""));
    GAME_ID_INFO entry = stored;
    EXPECT_FALSE(applyEditedSettings(d, entry).any);
    EXPECT_EQ(entry.komi, 6.5f);
    EXPECT_EQ(entry.gameName, u"保護局");

    // Clearing the protection unlocks the dialog at once, before anything is stored.
    chooseProtected(d, false);
    EXPECT_TRUE(d.alert.empty());
    // Chosen again, because the first attempt was ignored under the protection.
    chooseHandicap(d, 4);
    EXPECT_TRUE(handicapChangeNeedsQuestion(d, 5));
    ASSERT_TRUE(confirmGameSettings(d, members, u"改名", u""));
    const GAME_SETTINGS_CHANGES c = applyEditedSettings(d, entry);
    EXPECT_TRUE(c.any && c.renamed && c.handicap);
    EXPECT_EQ(entry.protectedFlag, 0);
    EXPECT_EQ(entry.handicap, 4);

    GAME_ID_INFO external = stored;
    external.protectedFlag = 0;
    external.gameFlags = kGameFlagExternalRecord;
    GAME_SETTINGS_DIALOG e = editedGameSettings(external, members, 256, false, 0);
    EXPECT_EQ(e.alert, u"この外部棋譜の修正は無効です。");
    // An external record is locked by its own flag, so clearing the protection does not open it
    // for changes.
    chooseProtected(e, false);
    EXPECT_TRUE(settingsLocked(e));
}

TEST_F(GameSettings, ANewHandicapGameIsAddedWithItsStonesAndStored)
{
    // Stands in for the dialog window: it looks at the state prepared by editGameSettings and
    // confirms it with a name, as a user would. The code after the dialog then runs as usual.
    class Dialog : public CGameSettingsEditor {
    public:
        using CGameSettingsEditor::CGameSettingsEditor;
        bool runGameSettingsDialog(GAME_SETTINGS_DIALOG& d) override
        {
            // The number is already settled when the dialog opens, before the game is in the list.
            EXPECT_EQ(d.work.gameNumber, 1);
            EXPECT_TRUE(d.handicapGame);
            return confirmGameSettings(d, members, u"四子局", u"");
        }
    } dialog{board, settings, groups, games, members};
    GAME_SETTINGS_REQUEST request;
    // Neither name is among the members, so both players must be added, with a notice for each.
    request.proposal = {u"", u"新人", u"先生", 4, 0};
    ASSERT_TRUE(dialog.editGameSettings(request));
    EXPECT_EQ(host.messages.size(), 2u) << "one notice for each new player";
    EXPECT_EQ(host.messages[0].text, u"対局者名に「新人」を追加しました。\r\n登録済みの名前がある場合は、その名前を選択し直して下さい。");

    ASSERT_EQ(games.currentGame, 1);
    EXPECT_EQ(board.handicapCount, 4);
    CKifuRecord stored(0, 0, 1, nullptr);
    GAME_ID_INFO identity;
    ASSERT_EQ(readGameFile(stored, gameFilePlace(1, 1), &identity), 1);
    // The stored record holds just the four handicap stones, before any move is played.
    EXPECT_EQ(stored.getEntryCount(), 4);
    EXPECT_EQ(identity.gameName, u"四子局");
    EXPECT_EQ(identity.handicap, 4);
    EXPECT_EQ(identity.blackName, u"新人");
    EXPECT_EQ(identity.gameType, kGameTypePlay);
}

TEST_F(GameSettings, AFullGameListRefusesTheNewGameWithAMessage)
{
    // Game 0 is already there, so filling starts at 1. Number 1999 lands in page 199, slot 9.
    for (int n = 1; n < kMaxGameNumbers; ++n) {
        GAME_LIST_PAGE& page = games.pages[static_cast<size_t>(n / kGameSlotsPerFile)];
        // Keeps the page from being read from disk over the slots set here.
        page.loaded = true;
        page.slots[static_cast<size_t>(n % kGameSlotsPerFile)] = GAME_ID_INFO{n, u"g"};
    }
    games.gameCount = kMaxGameNumbers;
    games.currentGame = 5;
    board.mainRecord->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 3, 3));
    GAME_SETTINGS_REQUEST request;
    // Both players are registered, so no notice about new names mixes with the one message
    // expected.
    request.proposal = {u"溢れる対局", u"自分", u"相手"};
    EXPECT_FALSE(editor.editGameSettings(request));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"対局リストが一杯のため、これ以上対局を追加出来ません。");
    EXPECT_EQ(games.currentGame, 5);
    // The refusal has to come before the board is cleared for the new game.
    EXPECT_EQ(board.mainRecord->getEntryCount(), 1) << "the game shown keeps its record";
}

TEST_F(GameSettings, FreePlacementIsStoredAsSuchAndStartsOnTheBoard)
{
    GAME_SETTINGS_REQUEST request;
    // The 1 asks for free placement. The entry keeps it as 1, while the board counts no handicap
    // stones because none has been placed yet.
    request.proposal = {u"置碁", u"自分", u"相手", 1, 0};
    request.sizeHint = 13;
    ASSERT_TRUE(editor.editGameSettings(request));
    EXPECT_TRUE(board.freePlacementActive);
    EXPECT_TRUE(board.isSmallBoard);
    EXPECT_EQ(getGameInfo(games, 1, false)->handicap, 1);
    EXPECT_EQ(board.handicapCount, 0);
}

TEST_F(GameSettings, ALeftoverTemporaryGameIsOfferedForRestoring)
{
    // A named game 0 with moves in its data file is what a game that was never given a place in
    // the list leaves behind.
    GAME_ID_INFO* scratch = getGameInfo(games, 0, true);
    scratch->gameName = u"途中の対局";
    scratch->blackMember = me;
    scratch->whiteMember = rival;
    CKifuRecord record(0, 0, 1, nullptr);
    record.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 3, 3));
    record.appendKifuRecord(makeKifuEntry(KIFU_WHITE, 2, 15, 15));
    ASSERT_GT(writeGameFile(record, gameFilePlace(games, 0), nullptr), 0u);

    host.answers = {false};
    GAME_SETTINGS_REQUEST request;
    request.proposal = {u"新しい", u"自分", u"相手"};
    ASSERT_TRUE(editor.editGameSettings(request));
    EXPECT_EQ(host.messages.back().text, u"古い対局が残っています。この対局(途中の対局)を復元しますか？");
    // After a no the new game starts with an empty record. The old one is not thrown away, so the
    // next request can offer it again.
    EXPECT_EQ(board.mainRecord->getEntryCount(), 0);

    host.answers = {true};
    ASSERT_TRUE(editor.editGameSettings(request));
    // Restoring wins over the proposal: the old name is kept, and the game moves from number 0 to
    // a number of its own.
    EXPECT_EQ(getGameInfo(games, games.currentGame, false)->gameName, u"途中の対局");
    EXPECT_EQ(board.mainRecord->getEntryCount(), 2);
    EXPECT_TRUE(getGameInfo(games, 0, false)->gameName.empty()) << "the scratch game is free again";
    EXPECT_EQ(leftoverTemporaryGame(games), nullptr);
}

TEST_F(GameSettings, EditingTheShownGameRenamesItAndAChangedHandicapClearsItsMoves)
{
    GAME_SETTINGS_REQUEST request;
    request.proposal = {u"一局目", u"自分", u"相手"};
    ASSERT_TRUE(editor.editGameSettings(request));
    request.proposal.name = u"二局目";
    ASSERT_TRUE(editor.editGameSettings(request));
    // These two moves belong to the second game, which is the current one by now.
    ASSERT_TRUE(board.playMove(3, 3));
    ASSERT_TRUE(board.playMove(15, 15));

    class Edit : public CGameSettingsEditor {
    public:
        using CGameSettingsEditor::CGameSettingsEditor;
        bool asked = false;
        bool runGameSettingsDialog(GAME_SETTINGS_DIALOG& d) override
        {
            // Must come before the choice below: it compares 3 with the handicap still in the
            // dialog, and afterwards there would be no difference to ask about.
            asked = handicapChangeNeedsQuestion(d, 3);
            chooseHandicapGame(d, 3);
            return confirmGameSettings(d, members, u"一局目", u"");
        }
    } edit{board, settings, groups, games, members};
    GAME_SETTINGS_REQUEST change;
    // With newGame off, the request is for the existing game with this number.
    change.newGame = false;
    change.gameNumber = games.currentGame;
    ASSERT_TRUE(edit.editGameSettings(change));
    EXPECT_TRUE(edit.asked);
    // The name is taken by the first game, so renaming makes it unique just as adding does.
    EXPECT_EQ(getGameInfo(games, 2, false)->gameName, u"一局目(1)");
    EXPECT_EQ(board.mainRecord->getEntryCount(), 3) << "only the three new stones";
    EXPECT_EQ(host.messages.back().text, u"対局の置き石数を変更した場合は、対局をクリアしてから打ち直して下さい。");
}

}  // namespace

TEST_F(GameSettings, CloudUseOfAMailGameInMailMode)
{
    GAME_ID_INFO stored;
    stored.gameNumber = 3;
    stored.gameName = u"雲の対局";
    stored.gameType = kGameTypeMailGo;
    stored.cloudFlags = 0x0003;  // format version 3 in the low byte stays untouched
    GAME_SETTINGS_DIALOG d = editedGameSettings(stored, members, 1, false, 0);
    GAME_SETTINGS_VIEW v = gameSettingsView(d);
    EXPECT_TRUE(v.cloudCheckEnabled);
    // The button depends on the check box, not only on whether the cloud is allowed for this game.
    EXPECT_FALSE(v.cloudButtonEnabled);
    EXPECT_FALSE(v.cloudChecked);

    // The result tells the caller to open the cloud dialog.
    EXPECT_TRUE(chooseCloudUse(d, true));  // no file yet: the cloud dialog opens
    d.work.cloudFileId = 65536;            // the cloud dialog chose one
    cloudEntryChosen(d);
    // Taking a file adds 0x0100 and 0x0200 to 0x0003.
    EXPECT_EQ(d.work.cloudFlags, 0x0303);
    v = gameSettingsView(d);
    EXPECT_TRUE(v.cloudChecked);
    EXPECT_TRUE(v.cloudButtonEnabled);
    // The file was chosen in this dialog and is not yet in the stored entry.
    EXPECT_EQ(cloudEntryOfDialogOnly(d), 65536);

    // Switching off clears only 0x0200. The file and 0x0100 stay, so the choice is not lost.
    EXPECT_FALSE(chooseCloudUse(d, false));
    EXPECT_EQ(d.work.cloudFlags, 0x0103);
    // Without a file 0x0100 goes as well, and only the format version is left.
    d.work.cloudFileId = 0;  // the cloud dialog was told to stop
    cloudEntryChosen(d);
    EXPECT_EQ(d.work.cloudFlags, 0x0003);

    // Not in mail Go mode, or not a mail game: no cloud.
    EXPECT_FALSE(gameSettingsView(editedGameSettings(stored, members, 16, false, 0)).cloudCheckEnabled);
    // The dialog above worked on its own copy, so stored changes only here. Now the mode fits but
    // the game type does not.
    stored.gameType = kGameTypePlay;
    EXPECT_FALSE(gameSettingsView(editedGameSettings(stored, members, 1, false, 0)).cloudCheckEnabled);
}

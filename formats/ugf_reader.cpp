/*
 * Loads a UGF or UGI text, has it parsed into plain data and transfers that data to a board and
 * its game entry. readUgfText loads the file and hands the text to readUgfRecord, which creates
 * the main record, fills the entry, appends the moves and then sets the board's own game fields.
 * Some of those fields are copied from the entry, so the entry has to be filled first. A header
 * field the text does not give leaves the entry's earlier value in place.
 */
#include "formats/ugf_reader.h"

#include "formats/record_text.h"
#include "formats/sgf_game_fields.h"
#include "formats/sgf_token.h"
#include "formats/ugf_parse.h"

namespace {

// An empty name leaves both the member number and the entry's name as they were.
void setPlayer(const std::u16string& name, MEMBER_TABLE* members, int32_t& member, std::u16string& entryName)
{
    if (name.empty()) return;
    member = memberNumberForName(members, name, true);
    entryName = name;
}

void fillGameEntry(const UGF_GAME& u, GAME_ID_INFO& game, MEMBER_TABLE* members, const SGF_READ_OPTIONS& options)
{
    if (u.date) {
        const SGF_DATE d = parseSgfDate(*u.date);
        game.startDate.year = static_cast<int16_t>(d.year);
        game.startDate.month = static_cast<int16_t>(d.month);
        game.startDate.day = static_cast<uint8_t>(d.day);
    }
    if (u.handicap) game.handicap = static_cast<int16_t>(*u.handicap);
    if (u.komi) game.komi = static_cast<float>(*u.komi);
    setPlayer(u.blackName, members, game.blackMember, game.blackName);
    setPlayer(u.whiteName, members, game.whiteMember, game.whiteName);
    // The margin is taken only together with a winner: with result 0, neither field of the entry
    // changes.
    if (u.result != 0) {
        game.result = static_cast<int16_t>(u.result);
        if (u.margin) game.margin = *u.margin;
    }
    if (!options.keepGameName) {
        const std::u16string name = ugfGameName(u);
        if (!name.empty()) game.gameName = name;
    }
    SGF_TEXT_SLOTS slots;
    if (u.blackRank) slots.store(SGF_TEXT_SLOTS::BR, *u.blackRank);
    if (u.whiteRank) slots.store(SGF_TEXT_SLOTS::WR, *u.whiteRank);
    if (u.place) slots.store(SGF_TEXT_SLOTS::PC, *u.place);
    if (const std::u16string texts = slots.playerTexts(); !texts.empty()) game.playerTexts = texts;
}

}  // namespace

void readUgfRecord(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                   const SGF_READ_OPTIONS& options, std::u16string_view text)
{
    board.createMainRecord();
    const UGF_GAME u = parseUgfText(text);
    fillGameEntry(u, game, members, options);

    CKifuRecord& main = *board.mainRecord;
    for (const UGF_MOVE& m : u.moves) main.appendKifuRecord(makeKifuEntry(m.kind, m.number, m.x, m.y));
    main.handicapCount = u.handicapStones;
    // Two or more handicap stones shift the numbering by one: 4 stones give -1, while 0 or 1 give
    // 0. The board gets the same offset below.
    main.numberOffset = u.handicapStones >= 2 ? -1 : 0;
    board.handicapCount = u.handicapStones;
    board.numberOffset = main.numberOffset;
    // Read from the entry, not from u, so a handicap or komi the entry already had still counts
    // when the text gives none.
    board.gameHandicapCount = game.handicap;
    board.gameKomi = game.komi;
    board.gameHasResult = game.result > 0;
    board.setBoardSize(false);
    board.setGamePlayersInfo();
    // Stands after the last move, so the next move played follows it.
    board.showEnd(false);
    ++board.modificationCount;
    board.refreshGameEntry();
    board.updateRecordButtons();
}

bool readUgfText(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                 const SGF_READ_OPTIONS& options, const std::u16string& path)
{
    const std::optional<std::u16string> text = loadRecordText(&path, true);
    if (!text) return false;
    readUgfRecord(board, game, members, options, *text);
    return true;
}

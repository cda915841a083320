/*
 * Collects the header fields from a game entry, has the SGF writer build the whole file in memory
 * from them and the record tree, and then hands the bytes to the safe file writer.
 */
#include "formats/sgf_save.h"

#include "store/safe_file.h"

#include <span>

namespace {

// The member list's name wins over the one in the entry; the fallback serves when there is no
// member number or the member has no name.
std::u16string playerName(MEMBER_TABLE& members, int number, const std::u16string& fallback)
{
    std::u16string name = number > 0 ? memberName(members, number) : std::u16string();
    return name.empty() ? fallback : name;
}

}  // namespace

SGF_GAME_HEADER sgfHeaderOf(const GAME_ID_INFO& game, MEMBER_TABLE& members)
{
    SGF_GAME_HEADER h;
    h.name = game.gameName;
    h.black = playerName(members, game.blackMember, game.blackName);
    h.white = playerName(members, game.whiteMember, game.whiteName);
    h.gameComment = game.mailSubject;
    h.handicap = game.handicap;
    h.komi = game.komi;
    h.year = game.startDate.year;
    h.month = game.startDate.month;
    h.day = game.startDate.day;
    h.gameType = game.gameType;
    h.gameFlags = game.gameFlags;
    h.result = game.result;
    h.margin = game.margin;
    // The tag is the second byte of gameOptions, shifted as unsigned so that the sign bit cannot
    // spread. From 0x4001 the tag is 0x40, and the low byte 1 below means a small board.
    h.tag = (static_cast<uint32_t>(game.gameOptions) >> 8) & 0xFF;
    h.smallBoard = (game.gameOptions & 0xFF) == 1;
    h.formatVersion = game.cloudFlags & 0xFF;
    return h;
}

std::string sgfFileBytes(const CIgoBoardBase& board, const GAME_ID_INFO& game, MEMBER_TABLE& members,
                         const SETTINGS_INFO& settings, bool forMail)
{
    SGF_WRITE_OPTIONS options;
    // A setting outside the known range falls back to Shift JIS.
    options.charset = settings.sgfEncoding >= SGF_CHARSET_SHIFT_JIS && settings.sgfEncoding <= SGF_CHARSET_UTF16
                          ? settings.sgfEncoding
                          : SGF_CHARSET_SHIFT_JIS;
    options.forMail = forMail;
    options.omitComments = forMail && settings.omitComments != 0;
    // Without a main record the writer gets this empty one, which must live until the call below
    // returns.
    const CKifuRecord empty(0, 0, 1, nullptr);
    const CKifuRecord& main = board.mainRecord ? *board.mainRecord : empty;
    return buildSgfFile(sgfHeaderOf(game, members), main, board.handicapCount, options);
}

bool saveSgfFile(const CIgoBoardBase& board, const GAME_ID_INFO* game, MEMBER_TABLE& members,
                 const SETTINGS_INFO& settings, const std::u16string& path, bool forMail)
{
    if (!game) return false;
    const std::string bytes = sgfFileBytes(board, *game, members, settings, forMail);
    return writeFileSafely(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

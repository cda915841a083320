/*
 * Lists a game entry and its record tree as plain text. dumpSgfGame writes one line for the entry
 * and hands the main record to dumpSgfRecord, which writes a line per record entry and calls
 * itself for the child behind a link. The helpers above them turn single fields into short words,
 * mostly named after SGF properties. Nothing is kept between calls; the text is built up and
 * returned.
 */
#include "formats/sgf_dump.h"

#include "formats/sgf_game_fields.h"
#include "platform/utf.h"

#include <cstdio>

namespace {

// %g gives up to six significant digits without trailing zeros, so 6.5 prints as "6.5" and 7.0 as
// "7".
std::string number(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// Escaping CR, LF, quotes and backslashes keeps a comment inside its quotes and on its entry's
// line. Working byte by byte is enough, since the bytes of a multi-byte UTF-8 character are all
// 0x80 or above and match none of the cases.
std::string quoted(std::u16string_view text)
{
    std::string out = "\"";
    for (const char c : utf16ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out.push_back(c);
        }
    }
    return out + "\"";
}

const char* kindName(const KIFU_REC& e)
{
    switch (e.kind) {
    case KIFU_PASS: return "PASS";
    case KIFU_BLACK: return "B";
    case KIFU_WHITE: return "W";
    case KIFU_LINK: return "LINK";
    case KIFU_MARK: return "MARK";
    case KIFU_SETUP_BLACK: return "AB";
    case KIFU_SETUP_WHITE: return "AW";
    default: return "?";
    }
}

std::string pointText(const KIFU_REC& e)
{
    // Passes, links and coordinates beyond 18 have no point to show and share the text "tt".
    // Otherwise column and row count from 0: x 3 and y 15 give "dp".
    if (e.kind == KIFU_PASS || e.kind == KIFU_LINK || e.x > 18 || e.y > 18) return "tt";
    return {static_cast<char>('a' + e.x), static_cast<char>('a' + e.y)};
}

std::string markText(const KIFU_REC& e)
{
    switch (e.markType) {
    case MARK_TYPE_CIRCLE: return "CR";
    case MARK_TYPE_SQUARE: return "SQ";
    case MARK_TYPE_TRIANGLE: return "TR";
    case MARK_TYPE_CROSS: return "MA";
    // The remainder keeps the label within the alphabet: code 1 gives "B", and so does code 27.
    case MARK_TYPE_CAPITAL_LETTER: return std::string("LB:") + static_cast<char>('A' + e.labelCode % 26);
    case MARK_TYPE_SMALL_LETTER: return std::string("LB:") + static_cast<char>('a' + e.labelCode % 26);
    case MARK_TYPE_SIGN_LABEL: return "SIGN+";
    case MARK_TYPE_SIGN_LABEL_SMALL: return "SIGN-";
    default: return "NONE";
    }
}

// The member list's name wins; the name in the entry itself is used when there is no list, no
// positive member number or an empty result.
std::string playerName(MEMBER_TABLE* members, int memberNumber, const std::u16string& fallback)
{
    std::u16string name = members && memberNumber > 0 ? memberName(*members, memberNumber) : std::u16string();
    return utf16ToUtf8(name.empty() ? fallback : name);
}

}  // namespace

std::string dumpSgfRecord(const CKifuRecord& record, int indent)
{
    std::string out;
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC& e = *record.entryAt(i);
        // The fixed columns are index, kind, number and point, as in "12 B 10 dp"; the optional
        // parts follow only when they are set.
        out += std::string(static_cast<std::size_t>(indent), ' ') + std::to_string(e.index) + " " + kindName(e) + " " +
               std::to_string(e.number) + " " + pointText(e);
        if (e.kind == KIFU_LINK) {
            out += e.linkType == LINK_REFERENCE ? " reference" : " branch";
            out += " #" + std::to_string(e.branchNumber);
            // On a link, markType is shown as an answer value, not as the kind of a board mark.
            if (e.markType != 0) out += " answer=" + std::to_string(e.markType);
        }
        if (e.kind == KIFU_MARK) out += " " + markText(e);
        if (e.elapsed != 0) out += " elapsed=" + std::to_string(e.elapsed);
        // A negative commentIndex means the entry has no comment, so it must not reach getComment.
        if (const char16_t* text = e.commentIndex >= 0 ? record.getComment(e.commentIndex) : nullptr)
            out += " comment=" +
                   quoted(std::u16string_view(text, static_cast<std::size_t>(record.getCommentLength(e.commentIndex))));
        out += "\n";
        // The link's own line is already finished here, so the child's lines follow it directly. A
        // link without a child slot, or whose slot is empty, keeps just its line.
        if (e.kind == KIFU_LINK)
            if (const CKifuRecord* child = e.childSlot > 0 ? record.childAt(e.childSlot) : nullptr)
                out += dumpSgfRecord(*child, indent + 2);
    }
    return out;
}

// Names go through playerName, so a null members falls back to the names in the entry. Result and
// margin share one field, separated by "/", and an unset date prints its zeros.
std::string dumpSgfGame(const GAME_ID_INFO& game, MEMBER_TABLE* members, const CKifuRecord& mainRecord)
{
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", game.startDate.year, game.startDate.month, game.startDate.day);
    std::string out = "game name=" + utf16ToUtf8(game.gameName) +
                      " black=" + playerName(members, game.blackMember, game.blackName) +
                      " white=" + playerName(members, game.whiteMember, game.whiteName) +
                      " size=" + (isSmallBoardGame(game) ? "13" : "19") + " handicap=" + std::to_string(game.handicap) +
                      " komi=" + number(game.komi) + " result=" + std::to_string(game.result) + "/" +
                      number(game.margin) + " date=" + date + " type=" + std::to_string(game.gameType) +
                      " flags=" + std::to_string(game.gameFlags) + " tag=" + std::to_string(tagByteOf(game)) + "\n";
    return out + dumpSgfRecord(mainRecord);
}

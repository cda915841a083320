/*
 * Moves root properties from SGF tokens into a game entry. applyGameProperty handles the tokens
 * that map straight to numeric fields, while texts wait in SGF_TEXT_SLOTS until the whole root has
 * been read, because the game name and player texts combine several of them. The board size and
 * the tag share gameOptions, in its lowest and second byte, so each writer masks out just its own
 * bits. memberNumberForName links a player's name to the member list.
 */
#include "formats/sgf_game_fields.h"

#include "platform/platform.h"

#include <algorithm>

namespace {

bool startsWith(std::u16string_view text, std::u16string_view start) { return text.substr(0, start.size()) == start; }

char16_t upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Replaces bits 8 to 15 of gameOptions and leaves the rest, including the board size in the low
// byte. Only the upper four bits of tag are kept: 0x35 is stored as 0x3000, and tagByteOf then
// returns 0x30.
void setTagByte(GAME_ID_INFO& game, int tag)
{
    game.gameOptions = static_cast<int32_t>((static_cast<uint32_t>(game.gameOptions) & ~0xFF00u) |
                                            ((static_cast<uint32_t>(tag) & 0xF0u) << 8));
}

// "B+3.5" sets a black win with margin 3.5, and "W+Resign" a white win with the resignation
// margin, as one letter after the sign decides. When the start is not "B+" or "W+", result keeps
// its earlier value, but margin is still written.
void applyResult(std::u16string_view v, GAME_ID_INFO& game)
{
    if (v == u"0") {
        game.result = kResultDraw;
        return;
    }
    const char16_t first = upper(v[0]);
    if (v.size() >= 2 && v[1] == u'+' && (first == u'B' || first == u'W'))
        game.result = first == u'B' ? kResultBlackWins : kResultWhiteWins;
    // substr throws when its start lies past the end, so a one-character value needs this guard.
    const std::u16string_view rest = v.size() > 2 ? v.substr(2) : std::u16string_view();
    const char16_t third = rest.empty() ? 0 : upper(rest[0]);
    if (third == u'R') game.margin = kMarginResignation;
    else if (third == u'T') game.margin = kMarginOnTime;
    else game.margin = static_cast<float>(parseSgfNumber(rest));
}

// "Morivo:Type=%d,Flag=%d,Tag=%d,FV=%d"; reading stops at the first field that is not there.
void applyApplicationTag(std::u16string_view v, GAME_ID_INFO& game, bool& keepFirstEntry)
{
    v.remove_prefix(std::u16string_view(u"Morivo:").size());
    const std::u16string_view fields[] = {u"Type=", u"Flag=", u"Tag=", u"FV="};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // Going on from the next comma skips whatever is left of the previous number. For
            // "Morivo:Type=1,Flag=16,Tag=48" the first three fields are applied; then no comma is
            // found and the low byte of cloudFlags stays as it was.
            const std::size_t comma = v.find(u',');
            if (comma == std::u16string_view::npos) return;
            v.remove_prefix(comma + 1);
        }
        if (!startsWith(v, fields[i])) return;
        v.remove_prefix(fields[i].size());
        const int n = parseSgfInteger(v);
        switch (i) {
        // A type outside 0 to 2 is stored as 0.
        case 0: game.gameType = static_cast<int16_t>(n >= 0 && n <= 2 ? n : 0); break;
        case 1:
            game.gameFlags = static_cast<int16_t>(n);
            // The flag is only ever raised here, so the caller must start it at false.
            if (n & kGameFlagKeepFirstEntry) keepFirstEntry = true;
            break;
        case 2: setTagByte(game, n); break;
        default: game.cloudFlags = static_cast<int32_t>((static_cast<uint32_t>(game.cloudFlags) & ~0xFFu) | (n & 0xFF)); break;
        }
    }
}

}  // namespace

void SGF_TEXT_SLOTS::store(Slot slot, std::u16string_view value)
{
    const int length = static_cast<int>(value.size());
    // Each text costs its length plus one, and a replaced text's share is not given back. An empty
    // pool of 16384 takes a text of 16383 units but not one of 16384; a dropped text leaves the
    // slot's earlier one in place.
    if (poolUsed + length + 1 > kSgfTextPoolSize) return;
    poolUsed += length + 1;
    text[slot] = std::u16string(value);
}

std::u16string SGF_TEXT_SLOTS::gameName(bool ownFile) const
{
    std::u16string name;
    const auto add = [&name](const std::optional<std::u16string>& part) {
        if (!part) return;
        if (!name.empty()) name += u",";
        name += *part;
    };
    // An EV that is present but empty still counts, and keeps GC out of the name. With EV "Cup",
    // no GN and RO "3" the result is "Cup,3".
    add(text[EV] || ownFile ? text[EV] : text[GC]);
    add(text[GN]);
    add(text[RO]);
    return name;
}

// Missing ranks keep their commas so that the position tells which text is which: WR "5d" alone
// gives ",[5d],".
std::u16string SGF_TEXT_SLOTS::playerTexts() const
{
    if (!text[BR] && !text[WR] && !text[PC]) return {};
    std::u16string out;
    out += text[BR] ? u"[" + *text[BR] + u"]," : u",";
    out += text[WR] ? u"[" + *text[WR] + u"]," : u",";
    if (text[PC]) out += u"[" + *text[PC] + u"]";
    return out;
}

int textSlotOf(int tokenCode)
{
    switch (tokenCode) {
    case kSgfEV: return SGF_TEXT_SLOTS::EV;
    case kSgfGC: return SGF_TEXT_SLOTS::GC;
    case kSgfGN: return SGF_TEXT_SLOTS::GN;
    case kSgfRO: return SGF_TEXT_SLOTS::RO;
    case kSgfBR: return SGF_TEXT_SLOTS::BR;
    case kSgfWR: return SGF_TEXT_SLOTS::WR;
    case kSgfPC: return SGF_TEXT_SLOTS::PC;
    default: return -1;
    }
}

bool isOwnApplicationTag(std::u16string_view value) { return startsWith(value, u"Morivo:"); }

int tagByteOf(const GAME_ID_INFO& game) { return (static_cast<uint32_t>(game.gameOptions) >> 8) & 0xFF; }

bool isSmallBoardGame(const GAME_ID_INFO& game) { return (game.gameOptions & 0xFF) != 0; }

// True means the token was recognised, not that the entry changed: a size other than 13 or another
// program's AP also returns true.
bool applyGameProperty(const SgfTokenizer& token, GAME_ID_INFO& game, bool& keepFirstEntry)
{
    const std::u16string_view v = token.value;
    switch (token.code) {
    case kSgfSZ:
        if (parseSgfInteger(v) == 13) game.gameOptions = (game.gameOptions & ~0xFF) | 1;
        return true;
    // Clamping first keeps an oversized handicap at the limit of the 16-bit field instead of
    // letting the cast wrap it.
    case kSgfHA: game.handicap = static_cast<int16_t>(std::clamp(parseSgfInteger(v), -32768, 32767)); return true;
    case kSgfKM: game.komi = static_cast<float>(parseSgfNumber(v)); return true;
    case kSgfRE: applyResult(v, game); return true;
    case kSgfAP:
        // The offset 7 is the length of "Morivo:", which the first test has already found there.
        if (isOwnApplicationTag(v) && startsWith(v.substr(7), u"Type=")) applyApplicationTag(v, game, keepFirstEntry);
        return true;
    case kSgfDT: {
        const SGF_DATE d = parseSgfDate(v);
        game.startDate.year = static_cast<int16_t>(d.year);
        game.startDate.month = static_cast<int16_t>(d.month);
        game.startDate.day = static_cast<uint8_t>(d.day);
        return true;
    }
    default: return false;
    }
}

int memberNumberForName(MEMBER_TABLE* members, const std::u16string& name, bool add)
{
    if (!members || name.empty()) return 0;
    // Looking the name up before adding lets games with the same player share one member number.
    if (const MEMBER_INFO* found = findMemberByName(*members, name)) return found->memberNumber;
    if (!add) return 0;
    MEMBER_INFO member;
    member.memberKind = kMemberGeneral;
    member.name = name;
    const DATE_TIME today = platform().localNow();
    member.registered.year = static_cast<int16_t>(today.year);
    member.registered.month = static_cast<int16_t>(today.month);
    member.registered.day = static_cast<uint8_t>(today.day);
    const int number = addMember(*members, member);
    // A result of zero or less from addMember is reported as 0, the same value as for no member.
    return number > 0 ? number : 0;
}

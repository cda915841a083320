/*
 * Builds a UGF_GAME from a record text, or just its title for scanUgfTitle. The line reader
 * supplies a token for each meaningful line, and readLine sends it to a function that takes the
 * line's remaining values from the same reader. ParseState carries the reader, the game and the
 * move numbering between lines. Order matters: a coordinate type affects only the moves read after
 * it, and handicap stones are recognised only before play begins.
 */
#include "formats/ugf_parse.h"

#include "formats/ugf_lines.h"
#include "record/kifu_record.h"

#include <algorithm>

namespace {

constexpr uint8_t kPass = KIFU_PASS;
constexpr uint8_t kBlack = KIFU_BLACK;
constexpr uint8_t kWhite = KIFU_WHITE;
// A record holds at most this many entries; later moves would be refused anyway.
constexpr size_t kEntryLimit = kMaxEntries;
// The header texts share one pool of code units, as in the SGF reader.
constexpr size_t kTextPool = 16384;
constexpr size_t kProposedNameLimit = 255;

struct ParseState {
    UGF_READER reader;
    UGF_GAME game;
    size_t poolUsed = 0;
    int number = 0;  // number of the last move read
    bool playing = false;  // a move other than a handicap stone has been read
};

// Each text costs its length plus one unit, so five characters use 6 of the 16384. A text that
// does not fit leaves its slot unchanged, and a shorter one may still fit later. Player names and
// the date are stored without passing through here.
void putText(ParseState& s, std::optional<std::u16string>& slot, std::u16string text)
{
    if (s.poolUsed + text.size() + 1 > kTextPool) return;
    s.poolUsed += text.size() + 1;
    slot = std::move(text);
}

// The next value of the line, trimmed; nullopt when the line has no more.
std::optional<std::u16string> nextValue(UGF_READER& reader)
{
    if (!nextUgfField(reader)) return std::nullopt;
    return trimUgfValue(reader.field);
}

// Skips empty values, so "TITLE=,A,B" fills the first two title parts with "A" and "B".
std::optional<std::u16string> nextNonEmptyValue(UGF_READER& reader)
{
    while (auto value = nextValue(reader))
        if (!value->empty()) return value;
    return std::nullopt;
}

void readTitle(ParseState& s)
{
    for (auto& part : s.game.title) {
        auto value = nextNonEmptyValue(s.reader);
        if (!value) return;
        putText(s, part, std::move(*value));
    }
}

// The rank is the value right after the name. With an empty name the line is ignored, rank
// included.
void readPlayer(ParseState& s, std::u16string& name, std::optional<std::u16string>& rank)
{
    auto value = nextValue(s.reader);
    if (!value || value->empty()) return;
    name = std::move(*value);
    auto rankText = nextValue(s.reader);
    if (rankText && !rankText->empty()) putText(s, rank, std::move(*rankText));
}

// Clamping comes before the conversion so that a huge number cannot overflow the int: "12" gives 9
// and "-1" gives 0. A line without a second value leaves the komi as it was.
void readHandicap(ParseState& s)
{
    auto value = nextValue(s.reader);
    if (!value) return;
    // 0 none, 1 free placement, 2 to 9 stones: nothing else has a meaning.
    s.game.handicap = static_cast<int>(std::clamp(leadingDecimal(*value), 0.0, 9.0));
    if (auto komi = nextValue(s.reader)) s.game.komi = leadingDecimal(*komi);
}

// The winner's letter must be a capital, and without it the margin is not read either. "T" and "C"
// become the codes 2000 and 1000, from the range that the SGF writer prints as "R"; anything else
// is read as a number.
void readWinner(ParseState& s)
{
    auto value = nextValue(s.reader);
    if (!value || value->empty()) return;
    if ((*value)[0] == u'B') s.game.result = 1;
    else if ((*value)[0] == u'W') s.game.result = 2;
    else return;
    auto margin = nextValue(s.reader);
    if (!margin) return;
    if (!margin->empty() && (*margin)[0] == u'T') s.game.margin = 2000.0f;
    else if (!margin->empty() && (*margin)[0] == u'C') s.game.margin = 1000.0f;
    else s.game.margin = static_cast<float>(leadingDecimal(*margin));
}

// The setting lives in the reader, where readPoint uses it to turn the rows over. Values other
// than these two leave it alone.
void readCoordinateType(ParseState& s)
{
    auto value = nextValue(s.reader);
    if (!value) return;
    upperAscii(*value);
    if (*value == u"JPN") s.reader.igsCoordinates = false;
    else if (*value == u"IGS") s.reader.igsCoordinates = true;
}

// A move off the grid is kept as a pass, so it still takes its turn. When the list is full the
// move is dropped without notice.
void addMove(ParseState& s, uint8_t kind, int number)
{
    if (s.game.moves.size() >= kEntryLimit) return;
    UGF_MOVE move;
    move.kind = s.reader.moveOnBoard ? kind : kPass;
    move.number = static_cast<int16_t>(number);
    if (s.reader.moveOnBoard) {
        move.x = static_cast<uint8_t>(s.reader.moveX);
        move.y = static_cast<uint8_t>(s.reader.moveY);
    }
    s.game.moves.push_back(move);
}

// The file's own move number serves only to spot handicap stones, which are black with number 0;
// other moves are counted here. All handicap stones share number 1, so White is expected next with
// number 2.
void readMove(ParseState& s, int token)
{
    const bool black = token == UGF_BLACK_MOVE;
    if (black && s.reader.moveNumber == 0 && !s.playing) {
        // A handicap stone off the grid cannot be placed at all.
        if (!s.reader.moveOnBoard || s.game.moves.size() >= kEntryLimit) return;
        ++s.game.handicapStones;
        s.number = 1;
        addMove(s, kBlack, 1);
        return;
    }
    if (s.number >= 32767) return;
    s.playing = true;
    // Colours follow from move numbers: a move out of turn gets the other
    // side's pass before it, so every later move keeps its colour.
    const bool blackTurn = (s.number + 1) % 2 == 1;
    // After Black's move 5 another black move first adds a pass as 6 and then becomes 7. Likewise,
    // a game that White starts without handicap stones opens with a pass as 1.
    if (black != blackTurn && s.game.moves.size() < kEntryLimit) {
        ++s.number;
        s.game.moves.push_back(UGF_MOVE{kPass, static_cast<int16_t>(s.number), kNoPoint, kNoPoint});
    }
    ++s.number;
    addMove(s, black ? kBlack : kWhite, s.number);
}

void readLine(ParseState& s, int token)
{
    switch (token) {
    case UGF_TITLE: readTitle(s); break;
    case UGF_DATE:
        if (auto value = nextValue(s.reader)) s.game.date = std::move(*value);
        break;
    case UGF_HDCP: readHandicap(s); break;
    case UGF_PLAYER_BLACK: readPlayer(s, s.game.blackName, s.game.blackRank); break;
    case UGF_PLAYER_WHITE: readPlayer(s, s.game.whiteName, s.game.whiteRank); break;
    case UGF_WINNER: readWinner(s); break;
    case UGF_PLACE:
        if (auto value = nextValue(s.reader); value && !value->empty()) putText(s, s.game.place, std::move(*value));
        break;
    case UGF_COORDINATE_TYPE: readCoordinateType(s); break;
    case UGF_BLACK_MOVE:
    case UGF_WHITE_MOVE: readMove(s, token); break;
    default: break;  // RULE and SIZE are read and not used
    }
}

// The first two parts are joined directly and the third after a comma: "A", "B", "C" gives "AB,C".
// The comma is left out when nothing stands before it.
std::u16string joinTitle(const std::optional<std::u16string> (&title)[3])
{
    std::u16string name;
    if (title[0]) name += *title[0];
    if (title[1]) name += *title[1];
    if (title[2]) {
        if (!name.empty()) name += u',';
        name += *title[2];
    }
    return name;
}

}  // namespace

// Reads as far as the number goes and ignores the rest: " -7.5x" gives -7.5, and a text without
// digits gives 0. Only plain spaces may come first, and exponents are not understood.
double leadingDecimal(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    double value = 0;
    // Digits are dropped once the value reaches 1e9, so "12345678901" gives 1234567890. Callers
    // that need a small range must still clamp the result.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (value < 1e9) value = value * 10 + (text[i] - u'0');
    if (i < text.size() && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10)
            value += (text[i] - u'0') * scale;
    }
    return negative ? -value : value;
}

// A text without usable lines gives a game with its default values, not an error.
UGF_GAME parseUgfText(std::u16string_view text)
{
    ParseState s;
    startUgfReader(s.reader, text);
    for (int token = nextUgfToken(s.reader); token != UGF_END; token = nextUgfToken(s.reader))
        readLine(s, token);
    return std::move(s.game);
}

std::u16string ugfGameName(const UGF_GAME& game)
{
    return joinTitle(game.title);
}

std::u16string scanUgfTitle(std::u16string_view text)
{
    ParseState s;
    startUgfReader(s.reader, text);
    for (int token = nextUgfToken(s.reader); token != UGF_END; token = nextUgfToken(s.reader)) {
        // Other tokens are skipped, but the first TITLE line settles the result, even when its
        // values are empty. Without one, the reader runs on to its end and the name is empty.
        if (token != UGF_TITLE) continue;
        readTitle(s);
        std::u16string name = joinTitle(s.game.title);
        if (name.size() > kProposedNameLimit) {
            name.resize(kProposedNameLimit);
            // Never leave half a surrogate pair at the cut.
            if (name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();
        }
        return name;
    }
    return {};
}

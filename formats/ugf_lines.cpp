/*
 * Turns a record text into tokens by taking one line at a time and splitting off its first field.
 * Until the "[DATA]" line that field is looked up as a header key; after it, lines are read as
 * moves. Results stay in the UGF_READER, so the caller must fetch the remaining values of a header
 * line with nextUgfField before asking for the next token. The reader holds views into the text,
 * which must outlive it.
 */
#include "formats/ugf_lines.h"

namespace {

constexpr int kGridMax = 18;

struct KeyCode {
    std::u16string_view key;
    int code;
};

// Keys are compared after upper-casing, so entries here must be in capitals. Two spellings may
// share one code, as PLAYERB and BMEMB1 do.
constexpr KeyCode kHeaderKeys[] = {
    {u"TITLE", UGF_TITLE},
    {u"DATE", UGF_DATE},
    {u"RULE", UGF_RULE},
    {u"SIZE", UGF_SIZE},
    {u"HDCP", UGF_HDCP},
    {u"PLAYERB", UGF_PLAYER_BLACK},
    {u"BMEMB1", UGF_PLAYER_BLACK},
    {u"PLAYERW", UGF_PLAYER_WHITE},
    {u"WMEMB1", UGF_PLAYER_WHITE},
    {u"WINNER", UGF_WINNER},
    {u"PLACE", UGF_PLACE},
    {u"COORDINATETYPE", UGF_COORDINATE_TYPE},
};

int headerKeyCode(const std::u16string& key)
{
    for (const KeyCode& k : kHeaderKeys)
        if (key == k.key) return k.code;
    return UGF_END;
}

// Reads leading digits only: "12x" gives 12, and no digit at all gives -1. Once the value reaches
// six digits further ones are ignored, so "12345678" gives 123456 and the int cannot overflow.
int parseMoveNumber(std::u16string_view text)
{
    int value = -1;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') break;
        value = (value < 0 ? 0 : value);
        if (value < 100000) value = value * 10 + (c - u'0');
    }
    return value;
}

// Expects capitals. "DC" gives x 3 and y 2, or y 16 with IGS coordinates, which count rows from
// the other edge. For an invalid point moveX and moveY keep their old values, so check moveOnBoard
// first.
void readPoint(UGF_READER& reader)
{
    const std::u16string& f = reader.field;
    reader.moveOnBoard = false;
    if (f.size() != 2) return;
    const int x = f[0] - u'A';
    int y = f[1] - u'A';
    if (x < 0 || x > kGridMax || y < 0 || y > kGridMax) return;
    if (reader.igsCoordinates) y = kGridMax - y;
    reader.moveX = x;
    reader.moveY = y;
    reader.moveOnBoard = true;
}

// A data line whose first field has been read and ended with ','.
int readMoveLine(UGF_READER& reader)
{
    upperAscii(reader.field);
    readPoint(reader);
    if (!nextUgfField(reader)) return UGF_END;
    upperAscii(reader.field);
    // Only the first letter counts, so "B1" is Black. Any other letter, or a missing field, gives
    // UGF_END, which nextUgfToken passes on as the end of reading.
    const char16_t colour = reader.field.empty() ? 0 : reader.field[0];
    if (colour != u'B' && colour != u'W') return UGF_END;
    reader.moveNumber = nextUgfField(reader) ? parseMoveNumber(reader.field) : -1;
    return colour == u'B' ? UGF_BLACK_MOVE : UGF_WHITE_MOVE;
}

bool isSection(std::u16string_view line, std::u16string_view name)
{
    std::u16string upper = trimUgfValue(line);
    upperAscii(upper);
    return upper == name;
}

}  // namespace

void upperAscii(std::u16string& text)
{
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
}

std::u16string trimUgfValue(std::u16string_view text)
{
    size_t n = text.size();
    while (n > 0 && (text[n - 1] == u' ' || text[n - 1] == u'\u3000')) --n;
    return std::u16string(text.substr(0, n));
}

void startUgfReader(UGF_READER& reader, std::u16string_view text)
{
    // The coordinate setting survives the reset, so it may be chosen before the reader is started.
    const bool igs = reader.igsCoordinates;
    reader = UGF_READER{};
    reader.text = text;
    reader.igsCoordinates = igs;
}

bool nextUgfLine(UGF_READER& reader)
{
    if (reader.next >= reader.text.size()) {
        reader.line = {};
        reader.lineDone = true;
        return false;
    }
    const size_t start = reader.next;
    size_t end = reader.text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = reader.text.size();
    reader.line = reader.text.substr(start, end - start);
    // For a last line without a line feed this lies one past the text's size, which the >= test
    // above allows for.
    reader.next = end + 1;
    reader.linePos = 0;
    reader.lineDone = false;
    return true;
}

// "A=1,2" yields "A", "1" and "2" with ends '=', ',' and 0. After a trailing comma one empty field
// still follows; lineDone tells that apart from a finished line. On false the old field text
// remains.
bool nextUgfField(UGF_READER& reader)
{
    if (reader.lineDone) return false;
    const std::u16string_view rest = reader.line.substr(reader.linePos);
    const size_t stop = rest.find_first_of(u"=,");
    if (stop == std::u16string_view::npos) {
        reader.field.assign(rest);
        reader.fieldEnd = 0;
        reader.linePos = reader.line.size();
        reader.lineDone = true;
    } else {
        reader.field.assign(rest.substr(0, stop));
        reader.fieldEnd = rest[stop];
        reader.linePos += stop + 1;
    }
    return true;
}

int nextUgfToken(UGF_READER& reader)
{
    while (nextUgfLine(reader)) {
        if (!reader.line.empty() && reader.line[0] == u'[') {
            // In the data section any section line ends the record.
            if (reader.inData) return UGF_END;
            if (isSection(reader.line, u"[DATA]")) reader.inData = true;
            continue;
        }
        if (!nextUgfField(reader)) continue;
        if (reader.inData) {
            if (reader.fieldEnd == u',') return readMoveLine(reader);
            continue;
        }
        if (reader.fieldEnd != u'=') continue;
        std::u16string key = trimUgfValue(reader.field);
        upperAscii(key);
        const int code = headerKeyCode(key);
        // Unknown keys are passed over here, because returning their UGF_END would stop the caller
        // early.
        if (code != UGF_END) return code;
    }
    return UGF_END;
}

/*
 * Splits SGF text into tokens and parses the points, dates and numbers inside values. nextSgfToken
 * is called repeatedly; each call moves pos forward and leaves its result in code, value, x, y,
 * label and bracketTag for the caller to read before the next call. lastListCode carries a list
 * property from one call to the next, so that each further "[...]" becomes a token of its own.
 * Unknown names and invalid values are passed over without being reported.
 */
#include "formats/sgf_token.h"

#include "record/elapsed.h"

#include <limits>

namespace {

struct PropertyName {
    char16_t first, second;  // second 0 for one-letter names
    int code;
};

constexpr PropertyName kProperties[] = {
    {u'F', u'F', kSgfFF}, {u'G', u'M', kSgfGM}, {u'S', u'Z', kSgfSZ}, {u'H', u'A', kSgfHA},
    {u'K', u'M', kSgfKM}, {u'R', u'E', kSgfRE}, {u'A', u'P', kSgfAP}, {u'A', u'B', kSgfAB},
    {u'A', u'W', kSgfAW}, {u'W', 0, kSgfW},     {u'B', 0, kSgfB},     {u'C', 0, kSgfC},
    {u'E', u'V', kSgfEV}, {u'G', u'C', kSgfGC}, {u'G', u'N', kSgfGN}, {u'P', u'B', kSgfPB},
    {u'P', u'W', kSgfPW}, {u'D', u'T', kSgfDT}, {u'R', u'O', kSgfRO}, {u'B', u'R', kSgfBR},
    {u'W', u'R', kSgfWR}, {u'P', u'C', kSgfPC}, {u'M', u'A', kSgfMA}, {u'T', u'R', kSgfTR},
    {u'C', u'R', kSgfCR}, {u'S', u'Q', kSgfSQ}, {u'L', u'B', kSgfLB},
};

// Means "go on reading" inside the tokenizer; nextSgfToken loops on it and does not return it.
constexpr int kUnknownProperty = -100;

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
char16_t upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Codes by first letter and second letter (0 for none, else 1-26), filled once from
// kProperties: the tokenizer looks a name up for every property it meets.
struct PropertyTable {
    int codes[26][27];
    PropertyTable()
    {
        for (auto& row : codes)
            for (int& c : row) c = kUnknownProperty;
        // WR goes to row 22, column 18; W alone goes to row 22, column 0.
        for (const PropertyName& p : kProperties) codes[p.first - u'A'][p.second ? p.second - u'A' + 1 : 0] = p.code;
    }
};

// The name must consist of letters, as both index the table directly. Case does not matter, and
// names longer than two letters are unknown as a whole.
int propertyCode(std::u16string_view name)
{
    if (name.empty() || name.size() > 2) return kUnknownProperty;
    static const PropertyTable table;
    const char16_t a = upper(name[0]);
    const char16_t b = name.size() == 2 ? upper(name[1]) : 0;
    return table.codes[a - u'A'][b ? b - u'A' + 1 : 0];
}

bool isListProperty(int code)
{
    // Relies on the mark codes from MA to LB being consecutive.
    return code == kSgfAB || code == kSgfAW || (code >= kSgfMA && code <= kSgfLB);
}

bool isPointProperty(int code)
{
    // Stops at SQ because an LB value holds a label after its point and is checked separately.
    return code == kSgfAB || code == kSgfAW || code == kSgfW || code == kSgfB || (code >= kSgfMA && code <= kSgfSQ);
}

int letterCoordinate(char16_t c)
{
    const char16_t u = upper(c);
    // T gives 19, one past the last line of a 19-line board, so "tt" still parses and the caller
    // decides what it means.
    return (u >= u'A' && u <= u'T') ? u - u'A' : -1;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits from text[i] on, saturating well inside int.
long long readDigits(std::u16string_view text, std::size_t& i)
{
    // Once n reaches 1,000,000,000 further digits are passed over but not added, so i still ends
    // behind the whole number. The result is at most 9,999,999,999, which needs the long long.
    long long n = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (n < 1000000000LL) n = n * 10 + (text[i] - u'0');
    return n;
}

}  // namespace

void SgfTokenizer::skipBlanks()
{
    while (!atEnd()) {
        const char16_t c = text[pos];
        // Control characters count as blanks only in the standard dialect. A zero character is not
        // skipped in either, so that nextSgfToken can report it.
        const bool blank = c == u' ' || (dialect == SgfDialect::Standard && c != 0 && c < 0x20);
        if (!blank) return;
        ++pos;
    }
}

// Reads "[...]" from pos (which is at "[") into value; false at the end of text.
// A value without escapes is a view of the text; only an escape makes a copy.
bool SgfTokenizer::readValue()
{
    const char16_t* const chars = text.data();
    const std::size_t size = text.size();
    const bool escapes = dialect == SgfDialect::Standard;
    const std::size_t start = pos + 1;
    // Start of the stretch not yet copied. For "a\]b" the escape copies "a" and "]" and moves run
    // to "b", which is added at the closing bracket.
    std::size_t run = start;
    bool copied = false;
    for (std::size_t i = start; i < size; ++i) {
        const char16_t c = chars[i];
        if (c != u']' && c != u'\\') continue;
        if (c == u']') {
            if (copied) {
                escaped_.append(chars + run, i - run);
                // The view points into escaped_, so it holds only until a later value with an
                // escape is read.
                value = escaped_;
            } else {
                value = text.substr(start, i - start);
            }
            pos = i + 1;
            return true;
        }
        // In the own dialect a backslash is ordinary text and stays in the value.
        if (escapes && i + 1 < size) {
            if (!copied) escaped_.clear();
            copied = true;
            escaped_.append(chars + run, i - run);
            // A backslash before a line feed removes both, which joins the two lines.
            if (chars[i + 1] != u'\n') escaped_.push_back(chars[i + 1]);
            ++i;
            run = i + 1;
        }
    }
    value = {};
    // Moves to the end so that the next call reports the end of text, too.
    pos = size;
    return false;
}

// Skips an unrecognised stretch: through the next value, or through a ";".
// Returns the code of a bracket met first, or kUnknownProperty to go on.
int SgfTokenizer::skipUnknown()
{
    // The list is over; a "[" after this stretch must not be read as one more of its values.
    lastListCode = kSgfEndOfText;
    while (!atEnd()) {
        const char16_t c = text[pos];
        if (c == 0) return kSgfZero;
        if (c == u'[') return readValue() ? kUnknownProperty : kSgfEndOfText;
        ++pos;
        if (c == u';') return kUnknownProperty;
        if (c == u')') return kSgfClose;
        if (c == u'(') {
            bracketTag = 0;
            return kSgfOpen;
        }
    }
    return kSgfEndOfText;
}

// Checks the value just read against what the property needs; the code when valid.
int SgfTokenizer::acceptValue(int propertyCode)
{
    // Has to come before the point check, which would reject an empty value.
    if ((propertyCode == kSgfB || propertyCode == kSgfW) && value.empty()) {
        x = y = kSgfPassCoordinate;  // B[] and W[] are passes
        return propertyCode;
    }
    if (isPointProperty(propertyCode)) return parseSgfPoint(value, x, y) ? propertyCode : kUnknownProperty;
    if (propertyCode == kSgfLB) {
        // The value must be a point, a colon and one character, as in "dd:A"; "dd:12" has five
        // characters and is passed over.
        if (value.size() != 4 || value[2] != u':' || !parseSgfPoint(value.substr(0, 2), x, y))
            return kUnknownProperty;
        label = value[3];
        return propertyCode;
    }
    return value.empty() ? kUnknownProperty : propertyCode;
}

int SgfTokenizer::nextSgfToken()
{
    for (;;) {
        skipBlanks();
        if (atEnd()) return code = kSgfEndOfText;
        const char16_t c = text[pos];
        if (c == 0) return code = kSgfZero;
        if (c == u'(') {
            ++pos;
            lastListCode = kSgfEndOfText;
            bracketTag = 0;
            if (!atEnd()) {
                const char16_t tag = text[pos];
                // A character directly after "(" is taken as a tag, such as the R of "(R;", unless
                // it is a blank or has a meaning of its own in SGF.
                if (tag > u' ' && tag != u';' && tag != u'(' && tag != u')' && tag != u'[') {
                    bracketTag = tag;
                    ++pos;
                }
            }
            return code = kSgfOpen;
        }
        if (c == u')' || c == u';') {
            ++pos;
            lastListCode = kSgfEndOfText;
            return code = (c == u')') ? kSgfClose : kSgfNode;
        }
        int result = kUnknownProperty;
        if (c == u'[') {
            if (!readValue()) return code = kSgfEndOfText;
            // A value with no list in progress is read and dropped.
            if (lastListCode != kSgfEndOfText) result = acceptValue(lastListCode);
        } else if (isLetter(c)) {
            const std::size_t start = pos;
            while (!atEnd() && isLetter(text[pos])) ++pos;
            const int property = propertyCode(text.substr(start, pos - start));
            if (dialect == SgfDialect::Standard) skipBlanks();
            if (atEnd() || text[pos] != u'[') {
                result = skipUnknown();
            } else {
                if (!readValue()) return code = kSgfEndOfText;
                // Set before the value is checked, so one bad point does not end the list:
                // AB[zz][dd] still gives a stone at 3,3.
                lastListCode = isListProperty(property) ? property : kSgfEndOfText;
                if (property != kUnknownProperty) result = acceptValue(property);
            }
        } else {
            result = skipUnknown();
        }
        if (result != kUnknownProperty) return code = result;
    }
}

// On false, x and y keep their earlier values.
bool parseSgfPoint(std::u16string_view value, int& x, int& y)
{
    if (value.size() != 2) return false;
    const int col = letterCoordinate(value[0]);
    const int row = letterCoordinate(value[1]);
    if (col < 0 || row < 0) return false;
    x = col;
    y = row;
    return true;
}

SGF_DATE parseSgfDate(std::u16string_view value)
{
    SGF_DATE date;
    std::size_t i = 0;
    while (i < value.size() && !isDigit(value[i])) ++i;
    if (i >= value.size()) return date;
    const long long year = readDigits(value, i);
    long long parts[2] = {0, 0};
    for (long long& part : parts) {
        while (i < value.size() && value[i] != u'-' && value[i] != u'/' && value[i] != u'.') ++i;
        if (i >= value.size()) break;
        ++i;
        part = readDigits(value, i);
    }
    // Each part is judged alone: a month of 13 becomes 0 while the year and day stay. Missing
    // parts are 0 as well.
    date.year = year <= 9999 ? static_cast<int>(year) : 0;
    date.month = parts[0] <= 12 ? static_cast<int>(parts[0]) : 0;
    date.day = parts[1] <= 31 ? static_cast<int>(parts[1]) : 0;
    return date;
}

// Takes a prefix such as "<75>" off the comment. Without a complete prefix the comment is
// unchanged and the result is 0.
int16_t parseElapsedPrefix(std::u16string& comment)
{
    if (comment.size() < 3 || comment[0] != u'<' || !isDigit(comment[1])) return 0;
    std::size_t i = 1;
    const long long seconds = readDigits(comment, i);
    if (i >= comment.size() || comment[i] != u'>') return 0;
    comment.erase(0, i + 1);
    return elapsedToStoredTruncated(seconds);
}

double parseSgfNumber(std::u16string_view value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) negative = value[i++] == u'-';
    // Text that does not start like a number gives 0; anything after the number is ignored, so
    // "6.5k" gives 6.5.
    if (i >= value.size() || !(isDigit(value[i]) || value[i] == u'.')) return 0;
    double n = 0;
    for (; i < value.size() && isDigit(value[i]); ++i)
        if (n < 1e12) n = n * 10 + (value[i] - u'0');
    if (i < value.size() && value[i] == u'.') {
        double scale = 0.1;
        for (++i; i < value.size() && isDigit(value[i]); ++i, scale /= 10) n += (value[i] - u'0') * scale;
    }
    return negative ? -n : n;
}

int parseSgfInteger(std::u16string_view value)
{
    const double n = parseSgfNumber(value);
    // Limits come before the cast, because converting a double outside the range of int is
    // undefined. 3000000000 gives 2147483647, and 2.9 is cut to 2.
    if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

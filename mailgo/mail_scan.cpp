/*
 * Cuts a mail text into lines and tokens and decides which line names a game. Lines, tokens and
 * pattern pieces are views, so the text or pattern they were cut from must outlive them. The kind
 * of a heading and the name in it rest on the same keyword test and pattern matcher, so the two
 * answers agree. Nothing is kept between calls; a caller reading tokens holds its place in pos.
 */
#include "mailgo/mail_scan.h"

#include "mailgo/mail_keywords.h"

namespace {

bool isStar(char16_t c)
{
    return c == u'*' || c == u'＊';
}

// Commas, tabs and line ends part tokens in either mode; blanksAllowed frees only the two kinds of
// space, so "Ann Lee" stays whole.
bool isSeparator(char16_t c, bool blanksAllowed)
{
    switch (c) {
    case u',': case u'，': case u'\t': case u'、': case u'\r': case u'\n':
        return true;
    case u' ': case u'　':
        return !blanksAllowed;
    default:
        return false;
    }
}

// The literal pieces of a pattern and the stars before each of them.
struct PatternPiece {
    size_t starsBefore = 0;
    std::u16string_view literal;
};

// "a**b*" gives {0, "a"} and {2, "b"} with trailingStars 1; a pattern of stars alone gives no
// piece.
std::vector<PatternPiece> patternPieces(std::u16string_view pattern, size_t& trailingStars)
{
    std::vector<PatternPiece> pieces;
    size_t i = 0;
    size_t stars = 0;
    while (i < pattern.size()) {
        if (isStar(pattern[i])) {
            ++stars;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < pattern.size() && !isStar(pattern[j])) ++j;
        pieces.push_back({stars, pattern.substr(i, j - i)});
        stars = 0;
        i = j;
    }
    trailingStars = stars;
    return pieces;
}

// The first character stays even if it is a blank, so a name of blanks shrinks to one blank.
std::u16string trimTrailingBlanks(std::u16string name)
{
    while (name.size() > 1 && (name.back() == u' ' || name.back() == u'　')) name.pop_back();
    return name;
}

// Length of the heading keyword that starts the line, or 0.
size_t headingKeywordLength(std::u16string_view line, const MAIL_HEADING_RULES& rules)
{
    if (startsWithWord(line, rules.localKeyword)) return rules.localKeyword.size();
    for (std::u16string_view word : {std::u16string_view(u"【対局】"), std::u16string_view(u"[GAME]")})
        if (startsWithWord(line, word)) return word.size();
    return 0;
}

}  // namespace

std::vector<std::u16string_view> splitMailLines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        lines.push_back(text.substr(start, end - start));
        // CR and LF are tested in turn, so a CR LF pair ends one line, not two.
        if (end < text.size() && text[end] == u'\r') ++end;
        if (end < text.size() && text[end] == u'\n') ++end;
        start = end;
    }
    return lines;
}

bool isMailBlank(char16_t c)
{
    return c == u' ' || c == u'　' || c == u'\t';
}

// With blanksAllowed, "Ann Lee , Bob" gives "Ann Lee" with end 7, endMark "," and pos 10, at the
// "B". A run of separators is skipped as one, so "a,,b" has no empty field between; a separator at
// pos itself gives an empty token.
MAIL_TOKEN nextMailToken(std::u16string_view line, size_t& pos, bool blanksAllowed)
{
    MAIL_TOKEN token;
    while (pos < line.size() && isMailBlank(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && !isSeparator(line[pos], blanksAllowed)) ++pos;
    size_t end = pos;
    if (blanksAllowed)
        while (end > start && isMailBlank(line[end - 1])) --end;
    token.text = line.substr(start, end - start);
    token.end = end;
    while (pos < line.size()) {
        const char16_t c = line[pos];
        if (c == u',' || c == u'，' || c == u'、') token.endMark = c;
        else if (!isMailBlank(c) && c != u'\r' && c != u'\n') break;
        ++pos;
    }
    token.endsLine = pos >= line.size();
    return token;
}

// An empty word matches nothing, so an empty local keyword cannot make every line a heading.
bool startsWithWord(std::u16string_view line, std::u16string_view word)
{
    return !word.empty() && line.substr(0, word.size()) == word;
}

bool matchTitlePattern(std::u16string_view line, std::u16string_view pattern)
{
    size_t trailingStars = 0;
    const std::vector<PatternPiece> pieces = patternPieces(pattern, trailingStars);
    if (pieces.empty()) return false;
    // The leftmost place for each piece leaves the most room for the rest.
    size_t from = 0;
    for (const PatternPiece& piece : pieces) {
        // Each star costs one character: "Game*No" finds "Game" in "Game 5 No", then searches for
        // "No" from index 5. "GameNo" fails, as its "No" starts at 4.
        const size_t at = line.find(piece.literal, from + piece.starsBefore);
        if (at == std::u16string_view::npos) return false;
        from = at + piece.literal.size();
    }
    return line.size() - from >= trailingStars;
}

MAIL_HEADING_RULES mailHeadingRules(std::u16string_view titlePattern)
{
    return {mailKeywords(false).gameHeading, std::u16string(titlePattern)};
}

MailHeadingKind mailHeadingKind(std::u16string_view line, const MAIL_HEADING_RULES& rules)
{
    // The keyword is tested first, so a line that fits both ways loses its keyword when the name
    // is read.
    if (headingKeywordLength(line, rules) > 0) return MailHeadingKind::Keyword;
    if (matchTitlePattern(line, rules.pattern)) return MailHeadingKind::Pattern;
    return MailHeadingKind::None;
}

std::u16string mailHeadingName(std::u16string_view line, const MAIL_HEADING_RULES& rules)
{
    size_t pos = headingKeywordLength(line, rules);
    if (pos == 0 && !matchTitlePattern(line, rules.pattern)) return {};
    for (size_t skipped = 0; pos > 0 && pos < line.size() && skipped < kMailHeadingBlanksMax &&
                             (line[pos] == u' ' || line[pos] == u'　');
         ++skipped)
        ++pos;
    // The cut to the longest name comes before the trim, so blanks left at the cut go too.
    return trimTrailingBlanks(std::u16string(line.substr(pos, kMailGameNameMax)));
}

bool looksLikeSgf(std::u16string_view text)
{
    auto skipSpace = [&](size_t p) {
        while (p < text.size() && (isMailBlank(text[p]) || text[p] == u'\r' || text[p] == u'\n' ||
                                   text[p] == 0xFEFF))
            ++p;
        return p;
    };
    size_t p = skipSpace(0);
    // The size test also covers an empty or blank text, where skipSpace stops at the end.
    if (p >= text.size() || text[p] != u'(') return false;
    p = skipSpace(p + 1);
    return p < text.size() && text[p] == u';';
}

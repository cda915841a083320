/*
 * Turns the lines of a mail into a header, a study heading and a list of moves, without touching
 * any game. readMailHeader finds the heading and leaves in nextLine where reading goes on;
 * readStudyHeading judges a single line, and readMoveLines reads from a given line onwards. The
 * helpers pass a position along, each moving it past what it has read. Failures are not shown here
 * but kept as message ids in the lines, for the code that stores them to report.
 */
#include "mailgo/mail_parse.h"

#include "mailgo/mail_comment.h"
#include "mailgo/mail_keywords.h"
#include "mailgo/mail_numbers.h"

#include <cstdlib>

namespace {

// The interface language's word is tried first. length is set only on a match, to the size of the
// word that was found, so the caller can go on behind it.
bool startsWithEither(std::u16string_view line, const std::u16string& local, std::u16string_view english,
                      size_t& length)
{
    if (startsWithWord(line, local)) {
        length = local.size();
        return true;
    }
    if (startsWithWord(line, english)) {
        length = english.size();
        return true;
    }
    return false;
}

// A decimal such as "6.5", "-0.5" or "０.５"; 0 when there is none.
double readDecimal(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text) {
        // strtod knows only ASCII, so full-width digits, points and minus signs are folded first.
        // The first other character ends the number, and with nothing collected strtod yields 0.
        if (c >= u'０' && c <= u'９') c = static_cast<char16_t>(u'0' + (c - u'０'));
        else if (c == u'．') c = u'.';
        else if (c == u'－' || c == u'−') c = u'-';
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+')) break;
        ascii += static_cast<char>(c);
        if (ascii.size() > 16) break;
    }
    return std::strtod(ascii.c_str(), nullptr);
}

// Handles the sign itself, since readMailNumber accepts digits only. Text without a number gives
// 0, so a missing handicap reads as none.
int readInteger(std::u16string_view text)
{
    size_t pos = 0;
    const bool negative = !text.empty() && (text[0] == u'-' || text[0] == u'－');
    if (negative) ++pos;
    const int value = readMailNumber(text, pos, kMailMoveNumberMax);
    if (value < 0) return 0;
    return negative ? -value : value;
}

// The fields are told apart only by their order: white, black, handicap, komi and, after a comma,
// the board size. Each token starts where the one before it left pos.
MAIL_SETTINGS_LINE readSettings(std::u16string_view line, size_t pos)
{
    MAIL_SETTINGS_LINE s;
    s.white = nextMailToken(line, pos, true).text;
    s.black = nextMailToken(line, pos, true).text;
    s.handicap = readInteger(nextMailToken(line, pos).text);
    const MAIL_TOKEN komi = nextMailToken(line, pos);
    s.komi = readDecimal(komi.text);
    // 19 stands unless a size follows the komi and reads as 13; any other number leaves it at 19.
    s.boardSize = 19;
    if (komi.endMark == u',' && !komi.endsLine) {
        size_t p = 0;
        const MAIL_TOKEN size = nextMailToken(line, pos);
        if (readMailNumber(size.text, p, kMailCoordinateMax) == 13) s.boardSize = 13;
    }
    return s;
}

std::u16string quote(std::u16string_view line)
{
    return std::u16string(line.substr(0, kMailQuotedLineMax));
}

// The comment that starts at pos of lines[index], joined over its continuation lines;
// index moves to its last line.
std::u16string readComment(const std::vector<std::u16string_view>& lines, size_t& index, size_t pos)
{
    std::u16string comment;
    std::u16string piece(lines[index].substr(pos));
    for (;;) {
        const MailCommentMarker marker = takeMailCommentMarker(piece);
        // Continuation lines are consumed even when the comment is full; if index stayed behind,
        // they would be read as move lines.
        if (comment.size() < kMailCommentMax) comment += piece;
        if (marker == MailCommentMarker::LineBreak && comment.size() < kMailCommentMax) comment += u"\r\n";
        if (marker == MailCommentMarker::None || index + 1 >= lines.size()) break;
        piece = lines[++index];
    }
    // A piece is added whole as long as there was room before it, so the sum can pass the limit
    // and is cut here.
    if (comment.size() > kMailCommentMax) comment.resize(kMailCommentMax);
    return comment;
}

// The number at the start of a move line; pos moves to the position.
int readLineNumber(std::u16string_view line, size_t& pos, bool japaneseInterface, bool& handicapStone)
{
    while (pos < line.size() && isMailBlank(line[pos])) ++pos;
    std::u16string_view rest = line.substr(pos);
    if (japaneseInterface && startsWithWord(rest, u"第")) {
        ++pos;
        // rest serves only to test for words, while pos is what the caller goes on with, so both
        // must pass the 第.
        rest.remove_prefix(1);
    }
    if (startsWithWord(rest, u"SB")) {
        handicapStone = true;
        pos += 2;
        // A handicap stone has no move number; its position follows directly after SB.
        return 0;
    }
    if (startsWithWord(rest, u"MOVE")) pos += 4;
    const MAIL_TOKEN token = nextMailToken(line, pos);
    size_t p = 0;
    return readMailNumber(token.text, p, kMailMoveNumberMax);
}

// The point or pass of a move line; pos moves to where a comment may start.
int readPosition(std::u16string_view line, size_t& pos, MAIL_RECEIVED_LINE& out, const MAIL_KEYWORDS& local,
                 const MAIL_KEYWORDS& english)
{
    const MAIL_TOKEN column = nextMailToken(line, pos);
    if (column.text.empty()) return 14028;
    if (column.text == local.pass || column.text == english.pass) {
        out.pass = true;
        // A pass has no point. Both coordinates get the same fixed value, so a repeated pass
        // compares equal to the stored one.
        out.x = out.y = 255;
        pos = column.end;
        return 0;
    }
    // A column that ends the line leaves no row to read, so the position as a whole is reported.
    if (column.endsLine) return 14028;
    size_t p = 0;
    const int x = readMailNumber(column.text, p, kMailCoordinateMax);
    // Mail coordinates count from 1, so 0 is refused along with text that is no number. "4,16"
    // ends up as x = 3, y = 15.
    if (x < 1) return 14029;
    const MAIL_TOKEN row = nextMailToken(line, pos);
    p = 0;
    const int y = row.text.empty() ? -1 : readMailNumber(row.text, p, kMailCoordinateMax);
    if (y < 1) return 14030;
    out.x = x - 1;
    out.y = y - 1;
    pos = row.end;
    return 0;
}

}  // namespace

// Lines before the first heading are skipped, so a mail may open with other text. Without a
// heading, found stays false and nothing else is filled in.
MAIL_HEADER readMailHeader(const std::vector<std::u16string_view>& lines, const MAIL_HEADING_RULES& rules)
{
    MAIL_HEADER header;
    size_t i = 0;
    while (i < lines.size() && mailHeadingKind(lines[i], rules) == MailHeadingKind::None) ++i;
    if (i >= lines.size()) return header;
    header.found = true;
    header.gameName = mailHeadingName(lines[i], rules);
    // Already points behind the heading; a settings line, which is optional, moves it one further.
    header.nextLine = ++i;
    if (i < lines.size()) {
        size_t length = 0;
        if (startsWithEither(lines[i], mailKeywords(false).settings, u"[SETTINGS]", length)) {
            header.settings = readSettings(lines[i], length);
            header.nextLine = i + 1;
        }
    }
    return header;
}

// A line without an opening bracket is no heading and returns the defaults. A bracket with an
// unknown word is Invalid, which openStudyLine refuses with a message.
MAIL_STUDY readStudyHeading(std::u16string_view line)
{
    MAIL_STUDY study;
    if (!startsWithWord(line, u"【") && !startsWithWord(line, u"[")) return study;
    const MAIL_KEYWORDS local = mailKeywords(false);
    size_t length = 0;
    if (startsWithEither(line, local.branch, u"[BRANCH]", length)) study.kind = MailStudyKind::Branch;
    else if (startsWithEither(line, local.reference, u"[REFERENCE]", length)) study.kind = MailStudyKind::Reference;
    else {
        study.heading = MailStudyHeading::Invalid;
        return study;
    }
    study.heading = MailStudyHeading::Valid;
    while (length < line.size() && isMailBlank(line[length])) ++length;
    // A missing number gives -1 while the heading stays Valid; openStudyLine turns it down.
    study.number = readMailNumber(line, length, kMailMoveNumberMax);
    return study;
}

// Reads until the first line that fails. That line is kept as the last element with its errorId,
// so the moves before it can still be taken in.
std::vector<MAIL_RECEIVED_LINE> readMoveLines(const std::vector<std::u16string_view>& lines, size_t from,
                                              bool japaneseInterface)
{
    const MAIL_KEYWORDS local = mailKeywords(false);
    const MAIL_KEYWORDS english = mailKeywords(true);
    std::vector<MAIL_RECEIVED_LINE> result;
    for (size_t i = from; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i];
        size_t pos = 0;
        // A move needs a number and a position, so a line that ends with its first token cannot be
        // one and is passed over without an error.
        if (nextMailToken(line, pos).endsLine) continue;
        MAIL_RECEIVED_LINE& out = result.emplace_back();
        out.quoted = quote(line);
        // The test above has moved pos, so the line is read again from its start.
        pos = 0;
        out.number = readLineNumber(line, pos, japaneseInterface, out.handicapStone);
        if (out.number < 0) {
            out.errorId = 14026;
            break;
        }
        out.errorId = readPosition(line, pos, out, local, english);
        if (out.errorId != 0) break;
        while (pos < line.size() && isMailBlank(line[pos])) ++pos;
        if (pos < line.size()) {
            out.hasComment = true;
            // Moves i to the comment's last line, so the loop goes on with the line after it.
            out.comment = readComment(lines, i, pos);
        }
    }
    return result;
}

#include "mailgo/mail_comment.h"

namespace {

bool isBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

bool endsWith(std::u16string_view text, std::u16string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A text that a reader would take for a continuation marker.
bool looksContinued(std::u16string_view text)
{
    return endsWith(text, u"\\") || endsWith(text, u"\\r");
}

// Moves past one line break (CR LF, CR or LF) at pos.
size_t skipBreak(std::u16string_view text, size_t pos)
{
    if (pos < text.size() && text[pos] == u'\r') ++pos;
    else if (pos < text.size() && text[pos] == u'\n') return pos + 1;
    if (pos < text.size() && text[pos] == u'\n') ++pos;
    return pos;
}

std::u16string continuationLines(std::u16string_view rest)
{
    std::u16string out;
    size_t lineStart = 0;  // in out
    size_t onLine = 0;
    size_t pos = 0;
    while (pos < rest.size()) {
        if (isBreak(rest[pos])) {
            out += u"\\r\r\n";
            pos = skipBreak(rest, pos);
            lineStart = out.size();
            onLine = 0;
            continue;
        }
        if (onLine == kMailCommentLineWidth) {
            out += u"\\\r\n";
            lineStart = out.size();
            onLine = 0;
        }
        out += rest[pos++];
        ++onLine;
    }
    // A last line that ends like a marker gets a real one and an empty line after it.
    if (looksContinued(std::u16string_view(out).substr(lineStart)))
        out += u"\\\r\n";
    return out;
}

}  // namespace

MAIL_COMMENT_TEXT splitMailComment(std::u16string_view comment)
{
    MAIL_COMMENT_TEXT result;
    const bool hasBreak = comment.find_first_of(u"\r\n") != std::u16string_view::npos;
    if (comment.size() <= kMailCommentFirstLine && !hasBreak && !looksContinued(comment)) {
        result.onMoveLine = comment;
        return result;
    }
    result.split = true;
    size_t n = 0;
    while (n < comment.size() && n < kMailCommentFirstLine && !isBreak(comment[n])) ++n;
    result.onMoveLine = comment.substr(0, n);
    size_t rest = n;
    if (n < comment.size() && isBreak(comment[n])) {
        result.onMoveLine += u"\\r";
        rest = skipBreak(comment, n);
    } else {
        // Either 32 characters were taken or the comment ended in what reads as a marker.
        result.onMoveLine += u"\\";
    }
    result.continuation = continuationLines(comment.substr(rest));
    return result;
}

MailCommentMarker takeMailCommentMarker(std::u16string& line)
{
    if (endsWith(line, u"\\r")) {
        line.resize(line.size() - 2);
        return MailCommentMarker::LineBreak;
    }
    if (endsWith(line, u"\\")) {
        line.pop_back();
        return MailCommentMarker::Join;
    }
    return MailCommentMarker::None;
}

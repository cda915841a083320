/*
 * Converts texts between the comment store's form, with CR LF line breaks, and the forms used
 * inside SGF values, one function for each direction and dialect.
 */
#include "formats/sgf_text.h"

#include "store/file_names.h"

namespace {

void appendEscaped(std::u16string& out, char16_t c)
{
    if (c == u']' || c == u'\\') out.push_back(u'\\');
    out.push_back(c);
}

}  // namespace

std::u16string sgfCommentValue(std::u16string_view comment, SgfTextForm form)
{
    std::u16string out;
    out.reserve(comment.size());
    for (const char16_t c : comment) {
        // In the plain form CR LF becomes two backslashes, which commentFromOwnValue turns back
        // into CR and LF.
        if (form == SgfTextForm::Escaped) appendEscaped(out, c);
        else out.push_back(c == u'\r' || c == u'\n' ? u'\\' : c);
    }
    return out;
}

std::u16string sgfSimpleValue(std::u16string_view text, SgfTextForm form)
{
    if (form == SgfTextForm::Plain) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    for (const char16_t c : text) appendEscaped(out, c);
    return out;
}

std::u16string commentFromOwnValue(std::u16string_view value)
{
    std::u16string out(value);
    // Starts with CR, so a pair of backslashes gives CR LF and four give two line breaks. The
    // length stays the same, which allows replacing in place.
    bool nextIsReturn = true;
    for (char16_t& c : out) {
        if (c != u'\\') continue;
        c = nextIsReturn ? u'\r' : u'\n';
        nextIsReturn = !nextIsReturn;
    }
    return out;
}

std::u16string commentFromStandardValue(std::u16string_view value)
{
    std::u16string out;
    // Each line break grows by one character, so the reserve covers eight breaks without another
    // allocation.
    out.reserve(value.size() + 8);
    // Whole lines at a time: most comments are a line or two.
    for (std::size_t start = 0;;) {
        const std::size_t end = value.find(u'\n', start);
        if (end == std::u16string_view::npos) {
            out.append(value.substr(start));
            return out;
        }
        out.append(value.substr(start, end - start));
        out.append(u"\r\n");
        start = end + 1;
    }
}

std::u16string simpleTextFromStandardValue(std::u16string_view value)
{
    std::u16string out(value);
    for (char16_t& c : out)
        if (c == u'\n') c = u' ';
    return out;
}

// Returns a view into the caller's text, valid only as long as that text is.
std::u16string_view trimTrailingBlanks(std::u16string_view text)
{
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\u3000')) text.remove_suffix(1);
    return text;
}

std::u16string makeSgfFileName(std::u16string_view name)
{
    return makeFileSafeName(name);
}

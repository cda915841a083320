/*
 * Expands printf-style formats over typed arguments into UTF-16. formatTextArgs walks the format
 * once, collects each conversion in a Spec and takes arguments strictly from left to right. Text
 * and characters are padded here, while numbers go to snprintf with a format rebuilt from the
 * Spec, so the caller's format never reaches the C library directly. A missing or unsuitable
 * argument yields empty text or zero instead of a wrong read.
 */
#include "platform/format.h"

#include <cstdio>
#include <vector>

namespace {

// A width or precision of -1 means that none was given, which differs from an explicit 0: "%.0f"
// prints no decimals, "%f" the usual six.
struct Spec {
    bool left = false, zero = false, plus = false, space = false, alt = false;
    int width = -1;
    int precision = -1;
    char16_t conversion = 0;
};

// Pads with blanks only and never shortens. Width 5 with "ab" adds three blanks, in front or, with
// the left flag, behind.
void pad(std::u16string& out, std::u16string_view body, const Spec& spec)
{
    const int fill = spec.width > static_cast<int>(body.size()) ? spec.width - static_cast<int>(body.size()) : 0;
    if (spec.left) {
        out.append(body);
        out.append(fill, u' ');
        return;
    }
    out.append(fill, u' ');
    out.append(body);
}

// Numbers go through the C library in ASCII, then widen: digits, signs and
// exponents are all ASCII, so this is exact.
std::u16string widen(const char* s)
{
    std::u16string r;
    for (; *s; ++s)
        r.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
    return r;
}

// Builds the C format anew with a length that fits the value passed: "ll" for integers, nothing
// for doubles. Left, width 8, precision 2 and f give "%-8.2f".
std::string cFormat(const Spec& spec, const char* length)
{
    std::string f = "%";
    if (spec.left) f += '-';
    if (spec.zero) f += '0';
    if (spec.plus) f += '+';
    if (spec.space) f += ' ';
    if (spec.alt) f += '#';
    if (spec.width >= 0) f += std::to_string(spec.width);
    if (spec.precision >= 0) f += '.' + std::to_string(spec.precision);
    f += length;
    f += static_cast<char>(spec.conversion);
    return f;
}

void formatNumber(std::u16string& out, const Spec& spec, const FormatArg* arg)
{
    // A text cannot stand for a number, so nothing is written, not even the padding. The argument
    // has been used up all the same.
    if (!arg || arg->kind == FormatArg::Kind::Text)
        return;
    // Widths beyond this are not a real use; they only cost memory.
    Spec s = spec;
    if (s.width > 512) s.width = 512;
    if (s.precision > 64) s.precision = 64;
    // Large enough for the limits above: the longest double has 309 digits before the point, and a
    // sign, the point and 64 decimals make 375, while the width adds at most up to 512.
    std::vector<char> buf(700);
    const bool floating = s.conversion == u'f' || s.conversion == u'e' || s.conversion == u'g' ||
                          s.conversion == u'E' || s.conversion == u'G';
    if (floating) {
        const double v = arg->kind == FormatArg::Kind::Double ? arg->d : static_cast<double>(arg->i);
        std::snprintf(buf.data(), buf.size(), cFormat(s, "").c_str(), v);
    } else {
        // A double given to an integer conversion loses its fraction: 2.9 prints as 2.
        long long v = arg->kind == FormatArg::Kind::Double ? static_cast<long long>(arg->d) : arg->i;
        if (s.conversion == u'i') s.conversion = u'd';
        if (s.conversion == u'u' || s.conversion == u'x' || s.conversion == u'X')
            std::snprintf(buf.data(), buf.size(), cFormat(s, "ll").c_str(), static_cast<unsigned long long>(v));
        else
            std::snprintf(buf.data(), buf.size(), cFormat(s, "ll").c_str(), v);
    }
    out += widen(buf.data());
}

// Leaves i on the first character that is not a digit and returns 0 if there was none, so "%.f"
// means precision 0.
int readNumber(std::u16string_view f, size_t& i)
{
    int n = 0;
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
        // Stops growing at six digits, so n cannot overflow, while the remaining digits are still
        // skipped.
        if (n < 100000) n = n * 10 + (f[i] - u'0');
        ++i;
    }
    return n;
}

}  // namespace

std::u16string formatTextArgs(std::u16string_view f, std::initializer_list<FormatArg> args)
{
    std::u16string out;
    const FormatArg* next = args.begin();
    // Gives null once the arguments run out; the conversions below must allow for that.
    auto take = [&]() -> const FormatArg* { return next != args.end() ? next++ : nullptr; };
    auto takeInt = [&]() {
        const FormatArg* a = take();
        // An argument of another kind counts as 0 but is still consumed, which keeps the later
        // ones in step.
        return a && a->kind == FormatArg::Kind::Int ? static_cast<int>(a->i) : 0;
    };

    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u'%') {
            out.push_back(f[i]);
            continue;
        }
        // A lone percent sign at the end of the format is dropped.
        if (++i >= f.size()) break;
        if (f[i] == u'%') {
            out.push_back(u'%');
            continue;
        }
        Spec spec;
        // Zeros before the width are read as flags, so "%05d" sets zero and then width 5.
        for (; i < f.size(); ++i) {
            const char16_t c = f[i];
            if (c == u'-') spec.left = true;
            else if (c == u'0') spec.zero = true;
            else if (c == u'+') spec.plus = true;
            else if (c == u' ') spec.space = true;
            else if (c == u'#') spec.alt = true;
            else break;
        }
        // Stars take their arguments before the value does: "%*.*f" uses width, precision and
        // number in that order.
        if (i < f.size() && f[i] == u'*') {
            spec.width = takeInt();
            // As in C, a negative width means left-aligned: -6 becomes width 6 with the left flag.
            if (spec.width < 0) { spec.left = true; spec.width = -spec.width; }
            ++i;
        } else if (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
            spec.width = readNumber(f, i);
        }
        if (i < f.size() && f[i] == u'.') {
            ++i;
            if (i < f.size() && f[i] == u'*') {
                // A negative value stays negative and so counts as no precision.
                spec.precision = takeInt();
                ++i;
            } else {
                spec.precision = readNumber(f, i);
            }
        }
        while (i < f.size() && (f[i] == u'h' || f[i] == u'l' || f[i] == u'z' || f[i] == u'L' || f[i] == u'I'))
            ++i;
        // A format that breaks off inside a conversion ends here, and the text built so far is
        // returned.
        if (i >= f.size()) break;
        spec.conversion = f[i];
        switch (spec.conversion) {
        case u's': {
            const FormatArg* a = take();
            std::u16string_view text = a && a->kind == FormatArg::Kind::Text ? a->s : std::u16string_view();
            // Precision cuts the text before the width pads it: "%-6.3s" with "abcdef" gives "abc"
            // and three blanks.
            if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < text.size())
                text = text.substr(0, spec.precision);
            pad(out, text, spec);
            break;
        }
        case u'c': {
            const FormatArg* a = take();
            char16_t ch = a && a->kind == FormatArg::Kind::Int ? static_cast<char16_t>(a->i) : 0;
            if (a && a->kind == FormatArg::Kind::Text && !a->s.empty()) ch = a->s[0];
            std::u16string one;
            // A zero code unit is left out, so no zero character gets into the text; the width
            // still applies.
            if (ch) one.push_back(ch);
            pad(out, one, spec);
            break;
        }
        case u'd': case u'i': case u'u': case u'x': case u'X':
        case u'f': case u'e': case u'g': case u'E': case u'G':
            formatNumber(out, spec, take());
            break;
        // No value argument is taken here, so the next conversion still finds its own.
        default:
            // Unknown conversion: keep it as written.
            out.push_back(u'%');
            out.push_back(spec.conversion);
            break;
        }
    }
    return out;
}

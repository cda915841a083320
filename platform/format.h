// printf-style formatting of UTF-16 texts from the string table ("%3d", "%0.1f",
// "%s"), the same on both builds. Arguments are checked by type, not trusted:
// a conversion without a matching argument formats as nothing.
//
// Conversions: d i u x X c s f e g %  with flags "-0+ #", width, precision and
// '*' for either; length modifiers (h l ll z) are accepted and ignored.
// %s takes char16_t strings; %c takes a char16_t or an integer code unit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

struct FormatArg {
    enum class Kind { Int, Double, Text };
    Kind kind = Kind::Int;
    long long i = 0;
    double d = 0;
    std::u16string_view s;

    FormatArg(std::u16string_view v) : kind(Kind::Text), s(v) {}
    FormatArg(const std::u16string& v) : kind(Kind::Text), s(v) {}
    FormatArg(const char16_t* v) : kind(Kind::Text), s(v ? std::u16string_view(v) : std::u16string_view()) {}
    FormatArg(char16_t v) : kind(Kind::Int), i(v) {}
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(float v) : kind(Kind::Double), d(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
};

std::u16string formatTextArgs(std::u16string_view format, std::initializer_list<FormatArg> args);

template <class... A>
std::u16string formatText(std::u16string_view format, const A&... args)
{
    return formatTextArgs(format, {FormatArg(args)...});
}

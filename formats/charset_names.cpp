/*
 * Maps a charset name to a code page number in two steps: the name is reduced to lower case
 * without separators, then compared with a fixed table of aliases. Table and reduction have to
 * agree, because a key written with a capital or a separator could never match. The lookup keeps
 * no state.
 */
#include "formats/charset_names.h"

#include <string>

namespace {

struct CHARSET_NAME {
    const char* name;  // normalized: lower case, without separators
    int codePage;
};

// Many names share one number, so "cp932" and "windows31j" both give 932; a new alias is simply
// another row. The scan is linear and the first match wins.
constexpr CHARSET_NAME kCharsetNames[] = {
    {"utf8", 65001},
    {"shiftjis", 932}, {"sjis", 932}, {"xsjis", 932}, {"windows31j", 932}, {"cp932", 932},
    {"mskanji", 932}, {"windows932", 932}, {"csshiftjis", 932},
    {"eucjp", 20932}, {"xeucjp", 20932}, {"ujis", 20932}, {"cseucpkdfmtjapanese", 20932},
    {"iso2022jp", 50220}, {"csiso2022jp", 50220}, {"jis", 50220},
    {"gb2312", 936}, {"gbk", 936}, {"cp936", 936}, {"windows936", 936}, {"xgbk", 936}, {"euccn", 936},
    {"xeuccn", 936}, {"csgb2312", 936}, {"chinese", 936},
    {"gb18030", 54936},
    {"euckr", 949}, {"cp949", 949}, {"windows949", 949}, {"uhc", 949}, {"ksc5601", 949},
    {"ksc56011987", 949}, {"korean", 949}, {"cseuckr", 949}, {"johab", 1361},
    {"big5", 950}, {"cp950", 950}, {"windows950", 950}, {"xxbig5", 950}, {"csbig5", 950}, {"big5hkscs", 950},
    {"iso88591", 28591}, {"latin1", 28591}, {"l1", 28591}, {"isoir100", 28591}, {"cp819", 28591},
    {"ibm819", 28591}, {"csisolatin1", 28591},
    {"iso88592", 28592}, {"latin2", 28592}, {"iso88593", 28593}, {"latin3", 28593},
    {"iso88594", 28594}, {"latin4", 28594}, {"iso88595", 28595}, {"cyrillic", 28595},
    {"iso88596", 28596}, {"arabic", 28596}, {"iso88597", 28597}, {"greek", 28597},
    {"iso88598", 28598}, {"hebrew", 28598}, {"iso88599", 28599}, {"latin5", 28599},
    {"iso885913", 28603}, {"latin7", 28603}, {"iso885915", 28605}, {"latin9", 28605},
    {"windows1250", 1250}, {"cp1250", 1250}, {"windows1251", 1251}, {"cp1251", 1251},
    {"windows1252", 1252}, {"cp1252", 1252}, {"xansi", 1252},
    {"windows1253", 1253}, {"cp1253", 1253}, {"windows1254", 1254}, {"cp1254", 1254},
    {"windows1255", 1255}, {"cp1255", 1255}, {"windows1256", 1256}, {"cp1256", 1256},
    {"windows1257", 1257}, {"cp1257", 1257}, {"windows1258", 1258}, {"cp1258", 1258},
    {"windows874", 874}, {"cp874", 874}, {"tis620", 874},
    {"koi8r", 20866}, {"koi8u", 21866}, {"ibm866", 866}, {"cp866", 866},
    {"ibm437", 437}, {"cp437", 437}, {"ibm850", 850}, {"cp850", 850},
    {"usascii", 20127}, {"ascii", 20127}, {"macintosh", 10000}, {"macroman", 10000},
};

// These four are dropped wherever they stand. Other punctuation stays in the key:
// "iso_8859-1:1987" becomes "iso88591:1987" and matches no row.
bool isSeparator(char c) { return c == '-' || c == '_' || c == ' ' || c == '.'; }

}  // namespace

// "Shift_JIS" becomes "shiftjis" and gives 932. An empty name, or one of separators only, leaves
// an empty key, which equals no row.
int codePageOfCharsetName(std::string_view name)
{
    std::string key;
    for (char c : name) {
        if (isSeparator(c)) continue;
        // Only ASCII capitals are shifted, so the result does not depend on the locale.
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    }
    for (const CHARSET_NAME& entry : kCharsetNames)
        if (key == entry.name) return entry.codePage;
    return kUnknownCharset;
}

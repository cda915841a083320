/*
 * Writes chosen results as a tab-separated table in UTF-16. exportResultCsv passes the work down
 * to resultCsvBytes, which encodes the text that resultCsvText builds from fields prepared by
 * csvField. The caller's slot list decides which results appear and in which order.
 */
#include "store/result_csv.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "store/choice_texts.h"
#include "store/result_list_view.h"
#include "store/result_text.h"
#include "store/results_texts.h"
#include "store/safe_file.h"

namespace {

constexpr char16_t kColumnTitles[] = u"対局日\t終局日\t黒番\t白番\t手合割\t勝敗\t対局名\t対局場所\t感想\n";

}  // namespace

std::u16string csvField(std::u16string_view text, bool fromPeople)
{
    std::u16string field;
    // A spreadsheet may take a text that starts with one of these characters as a formula; the
    // apostrophe makes =A1 into '=A1. Texts the program makes itself pass false and are not
    // altered.
    if (fromPeople && !text.empty() &&
        (text[0] == u'=' || text[0] == u'+' || text[0] == u'-' || text[0] == u'@'))
        field = u"'";
    field += text;
    if (field.find_first_of(u"\t\"\r\n") == std::u16string::npos)
        return field;
    std::u16string quoted = u"\"";
    // Inside a quoted field a quotation mark is doubled, so a"b becomes "a""b".
    for (char16_t c : field) {
        if (c == u'"')
            quoted += u'"';
        quoted += c;
    }
    return quoted + u"\"";
}

std::u16string resultCsvText(std::u16string_view groupName, const RESULT_LIST& list, const std::vector<int>& slots)
{
    std::u16string text = csvField(groupName, true) + u"\n" + kColumnTitles;
    for (int slot : slots) {
        // Slot numbers outside the list and empty slots give no row.
        if (slot < 0 || static_cast<size_t>(slot) >= list.slots.size() || !list.slots[slot])
            continue;
        const RESULT_ENTRY& e = *list.slots[slot];
        // The nine fields must stay in the order of kColumnTitles. A tab follows each one, the
        // last included.
        for (const std::u16string& field :
             {formatResultDate(e.startDate), formatResultDate(e.endDate), csvField(blackName(e), true),
              csvField(whiteName(e), true), csvField(termsText(e.handicap, e.komi), false),
              csvField(formatResultText(e.winner, e.margin), false), csvField(e.gameName, true),
              csvField(e.place, true), csvField(e.comment, true)})
            text += field + u"\t";
        text += u"\r\n";
    }
    return text;
}

std::vector<uint8_t> resultCsvBytes(std::u16string_view groupName, const RESULT_LIST& list,
                                    const std::vector<int>& slots)
{
    const std::u16string text = resultCsvText(groupName, list, slots);
    // The byte order mark of little-endian UTF-16; the loop below must therefore write the low
    // byte first. A text of three units takes 2 + 3 * 2 = 8 bytes.
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    bytes.reserve(2 + text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

bool exportResultCsv(const std::u16string& path, std::u16string_view groupName, const RESULT_LIST& list,
                     const std::vector<int>& slots)
{
    return writeFileSafely(path, resultCsvBytes(groupName, list, slots));
}

std::u16string csvDoneText(const std::u16string& path)
{
    return formatText(loadTextCopy(kTextCsvDone), path);
}

std::vector<FILE_FILTER> csvFileFilters()
{
    return {{formatText(loadTextCopy(kTextCsvFilter), u"csv"), formatText(u"*.%s", u"csv")},
            {loadTextCopy(kTextAllFilesFilter), u"*.*"}};
}

// Result files and the search history of any content: never a crash, and whatever
// reads back writes out to the same bytes when read and written again.
#include "platform/host/host_platform.h"
#include "store/result_csv.h"
#include "store/result_file_codec.h"
#include "store/result_list_view.h"
#include "store/search_history.h"

#include <cstdlib>

namespace {

template <class Table, class Decode, class Encode>
void roundTrip(std::span<const uint8_t> bytes, Decode decode, Encode encode)
{
    Table table;
    if (decode(bytes, table) != ResultFileStatus::Read)
        return;
    const std::vector<uint8_t> once = encode(table);
    Table again;
    if (decode(once, again) != ResultFileStatus::Read || encode(again) != once)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HostPlatform host;
    setPlatform(&host);
    const std::span<const uint8_t> bytes(data, size);
    roundTrip<RESULT_GROUP_TABLE>(bytes, decodeResultGroups, encodeResultGroups);
    roundTrip<RESULT_LIST>(bytes, decodeResultList, encodeResultList);

    // Whatever entries a list holds, its rows, totals and export can be made.
    RESULT_LIST list;
    decodeResultList(bytes, list);
    const std::vector<int> shown = shownResultSlots(list);
    resultTotals(list, shown);
    resultCsvBytes(u"G", list, shown);

    std::vector<std::u16string> keys;
    if (decodeSearchHistory(bytes, keys) == HistoryRead::Read) {
        std::vector<std::u16string> again;
        if (decodeSearchHistory(encodeSearchHistory(keys), again) != HistoryRead::Read || again != keys)
            std::abort();
    }
    return 0;
}

/*
 * Lists the SGF files of one folder under two limits, a file count and a budget for the names.
 * scanExternalFolder hands the platform a callback that filters by extension, charges each kept
 * name to the budget and returns false to stop at a limit. The platform's ending and the limit the
 * callback noted together give the listing's end value, which tells a whole listing from a cut
 * one. The items are sorted last, after a cut as well.
 */
#include "store/external_scan.h"

#include "platform/platform.h"

#include <algorithm>

namespace {

// The pool the names would take up: when a block cannot hold a name and its
// terminating zero, the next block starts.
class NamePoolBudget {
public:
    // Charges one name and its terminating zero, or returns false when no block can take them. Two
    // names of 9999 units need 10000 each; the second does not fit in the 6384 left, so it opens
    // block two.
    bool take(size_t units)
    {
        const size_t need = units + 1;
        if (need > kNamePoolBlockUnits) return false;
        if (blocks_ == 0 || used_ + need > kNamePoolBlockUnits) {
            if (blocks_ == kNamePoolBlocks) return false;
            ++blocks_;
            used_ = 0;
        }
        used_ += need;
        return true;
    }

private:
    int blocks_ = 0;
    size_t used_ = 0;
};

bool sameLetter(char16_t c, char16_t lower)
{
    return c == lower || c == lower - (u'a' - u'A');
}

}  // namespace

bool isSgfFileName(std::u16string_view name)
{
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos) return false;
    const std::u16string_view ext = name.substr(dot + 1);
    return ext.size() == 3 && sameLetter(ext[0], u's') && sameLetter(ext[1], u'g') && sameLetter(ext[2], u'f');
}

PACKED_TIME packedTimeOf(const DATE_TIME& utc)
{
    return PACKED_TIME{static_cast<int16_t>(utc.year), static_cast<int16_t>(utc.month), static_cast<uint8_t>(utc.day),
                       static_cast<uint8_t>(utc.hour), static_cast<uint8_t>(utc.minute),
                       static_cast<uint8_t>(utc.second)};
}

void sortByName(std::vector<EXTERNAL_ITEM>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const EXTERNAL_ITEM& a, const EXTERNAL_ITEM& b) { return a.name < b.name; });
}

EXTERNAL_LISTING scanExternalFolder(const std::u16string& folder)
{
    EXTERNAL_LISTING listing;
    if (folder.empty()) return listing;
    NamePoolBudget pool;
    // Holds the limit that made the callback stop; it is read only when the platform reports
    // Stopped.
    ExternalScanEnd cut = ExternalScanEnd::Complete;
    const FolderListing end = platform().listFolderFiles(folder, [&](const FOLDER_FILE& file) {
        if (!isSgfFileName(file.name)) return true;
        // One file past the limit tells a folder of exactly the limit from a larger one.
        if (listing.items.size() == kMaxExternalFiles) {
            cut = ExternalScanEnd::FileLimit;
            return false;
        }
        if (!pool.take(file.name.size())) {
            cut = ExternalScanEnd::PoolFull;
            return false;
        }
        listing.items.push_back(EXTERNAL_ITEM{0, file.name, packedTimeOf(file.lastWriteUtc)});
        return true;
    });
    switch (end) {
    case FolderListing::Complete: listing.end = ExternalScanEnd::Complete; break;
    case FolderListing::Stopped: listing.end = cut; break;
    case FolderListing::Interrupted: listing.end = ExternalScanEnd::Interrupted; break;
    case FolderListing::Unreadable: listing.end = ExternalScanEnd::Unreadable; break;
    }
    sortByName(listing.items);
    return listing;
}

// The string table is spread over one file per window group; an id given twice would
// silently lose one of its texts (the host map keeps the first, the resource compiler fails).
#include <gtest/gtest.h>

#include <map>

TEST(StringTable, NoIdIsGivenTwice)
{
    struct Entry {
        int id;
        const char16_t* text;
    };
#define STR(id, text) {id, u"" text},
    static const Entry entries[] = {
#include "resources/strings.inc"
    };
#undef STR
    std::map<int, int> seen;
    for (const Entry& entry : entries)
        EXPECT_EQ(++seen[entry.id], 1) << "string " << entry.id << " is defined more than once";
    EXPECT_GT(seen.size(), 100u);
}

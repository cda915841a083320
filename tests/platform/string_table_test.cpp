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

// Dialog templates are numbered across the window groups' id files too; two templates
// under one number would leave one dialog showing the other's controls.
#include <filesystem>
#include <fstream>
#include <regex>

TEST(DialogIds, NoDialogNumberIsGivenTwice)
{
    const std::filesystem::path resources = std::filesystem::path(MORIVO_TEST_DATA) / ".." / ".." / "resources";
    std::vector<std::filesystem::path> files = {resources / "resource.h"};
    for (const auto& entry : std::filesystem::directory_iterator(resources / "ids")) files.push_back(entry.path());
    const std::regex define(R"(^#define\s+(IDD_\w+)\s+(\d+))");
    std::map<int, std::string> seen;
    for (const auto& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, define)) continue;
            const int number = std::stoi(m[2]);
            const auto [it, added] = seen.emplace(number, m[1]);
            EXPECT_TRUE(added) << m[1] << " and " << it->second << " are both dialog " << number;
        }
    }
    EXPECT_GT(seen.size(), 10u);
}

// The ".sgf" association over an in-memory classes root.
#include "shell/sgf_association.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Keys with their default values; a key may exist without one. failOn makes one write fail.
class FakeRegistry : public IClassesRegistry {
public:
    // An entry in the map means that the key exists; an empty optional means that it has no
    // default value. Names are matched exactly here, while the Windows registry ignores case.
    std::map<std::u16string, std::optional<std::u16string>> keys;
    std::u16string failOn;
    // Names of the successful writes in order, which lets a test check what was written last.
    std::vector<std::u16string> writes;

    bool keyExists(std::u16string_view key) override { return keys.contains(std::u16string(key)); }
    std::optional<std::u16string> readDefault(std::u16string_view key) override
    {
        const auto it = keys.find(std::u16string(key));
        // A missing key and a key without a default value both read as nullopt; keyExists tells
        // them apart.
        return it == keys.end() ? std::nullopt : it->second;
    }
    bool writeDefault(std::u16string_view key, std::u16string_view value) override
    {
        // Refuses before anything is logged or any parent is created, so a failed write leaves no
        // trace.
        if (key == failOn) return false;
        writes.emplace_back(key);
        // Opening a key creates its parents.
        std::u16string path(key);
        // For "sgf_Morivo\shell\open\command" this adds "sgf_Morivo", "sgf_Morivo\shell" and
        // "sgf_Morivo\shell\open". try_emplace leaves the value of a parent that already exists.
        for (size_t at = path.find(u'\\'); at != std::u16string::npos; at = path.find(u'\\', at + 1))
            keys.try_emplace(path.substr(0, at));
        keys[path] = std::u16string(value);
        return true;
    }
    bool deleteDefault(std::u16string_view key) override
    {
        // Clears the value but keeps the key, so subkeys and keyExists are unaffected.
        keys[std::u16string(key)].reset();
        return true;
    }
    bool isEmpty(std::u16string_view key) override
    {
        // The trailing backslash limits the match to real subkeys; ".sgfx" does not count as being
        // below ".sgf".
        const std::u16string prefix = std::u16string(key) + u"\\";
        for (const auto& [name, value] : keys)
            if (name.starts_with(prefix)) return false;
        return !readDefault(key);
    }
    bool deleteTree(std::u16string_view key) override
    {
        const std::u16string prefix = std::u16string(key) + u"\\";
        // Removes the key itself and all keys below it, but not a sibling whose name merely begins
        // the same way.
        std::erase_if(keys, [&](const auto& k) { return k.first == key || k.first.starts_with(prefix); });
        return true;
    }
};

constexpr std::u16string_view kProgram = u"C:\\Programs\\Morivo\\Morivo.exe";

TEST(SgfAssociation, RegisteringWritesTheClassBeforeTheExtensionAndChecksAsOurs)
{
    FakeRegistry registry;
    EXPECT_EQ(checkSgfAssociation(registry, kProgram), 0);
    EXPECT_EQ(registerSgfAssociation(registry, kProgram), 2);
    // The extension is written last, so ".sgf" never names a class that is still incomplete.
    EXPECT_EQ(registry.writes.back(), u".sgf");
    EXPECT_EQ(registry.keys[u"sgf_Morivo"], u"sgf_Morivo");
    EXPECT_EQ(registry.keys[u"sgf_Morivo\\DefaultIcon"], u"C:\\Programs\\Morivo\\Morivo.exe,1");
    EXPECT_EQ(registry.keys[u"sgf_Morivo\\shell\\open\\command"], u"\"C:\\Programs\\Morivo\\Morivo.exe\" %1");
    EXPECT_EQ(checkSgfAssociation(registry, kProgram), 2);
    // The class is ours but its command names another path, which gives 1. The other results are 0
    // for no association, 2 for ours from this path and -1 for another program.
    EXPECT_EQ(checkSgfAssociation(registry, u"D:\\Other\\Morivo.exe"), 1);
}

TEST(SgfAssociation, AFailedWriteStopsBeforeTheExtensionPointsAnywhere)
{
    FakeRegistry registry;
    registry.failOn = u"sgf_Morivo\\shell\\open\\command";
    EXPECT_EQ(registerSgfAssociation(registry, kProgram), 0);
    EXPECT_FALSE(registry.keyExists(u".sgf"));
    // The last argument is the present state and the result is the state afterwards; a
    // registration that failed still reports false.
    EXPECT_FALSE(toggleSgfAssociation(registry, kProgram, false));
}

TEST(SgfAssociation, ToggleReplacesAnotherProgramAndRemovesOnlyWhatIsOurs)
{
    FakeRegistry registry;
    registry.keys[u".sgf"] = u"OtherGo.sgf";
    registry.keys[u".sgf\\OpenWithProgids"] = std::nullopt;
    EXPECT_EQ(checkSgfAssociation(registry, kProgram), -1);
    EXPECT_TRUE(toggleSgfAssociation(registry, kProgram, false));
    EXPECT_EQ(registry.keys[u".sgf"], u"sgf_Morivo");

    EXPECT_FALSE(toggleSgfAssociation(registry, kProgram, true));
    EXPECT_FALSE(registry.keyExists(u"sgf_Morivo"));
    // The other program's subkey keeps ".sgf"; only our default value went.
    EXPECT_TRUE(registry.keyExists(u".sgf\\OpenWithProgids"));
    EXPECT_EQ(registry.readDefault(u".sgf"), std::nullopt);

    // While ".sgf" names another program, removal leaves it alone.
    registry.keys[u".sgf"] = u"OtherGo.sgf";
    removeSgfAssociation(registry);
    EXPECT_EQ(registry.keys[u".sgf"], u"OtherGo.sgf");

    // With nothing else in it, ".sgf" goes too.
    FakeRegistry alone;
    registerSgfAssociation(alone, kProgram);
    removeSgfAssociation(alone);
    EXPECT_TRUE(alone.keys.empty());
}

// State 1 is not treated as registered: toggling from false writes the class again with the path
// of this program, which turns 1 into 2.
TEST(SgfAssociation, ARegistrationFromAnotherFolderIsRegisteredAgainFromHere)
{
    FakeRegistry registry;
    registerSgfAssociation(registry, u"D:\\Old\\Morivo.exe");
    EXPECT_EQ(checkSgfAssociation(registry, kProgram), 1);
    EXPECT_TRUE(toggleSgfAssociation(registry, kProgram, false));
    EXPECT_EQ(checkSgfAssociation(registry, kProgram), 2);
}

}  // namespace

// The ".sgf" file type: whether this program is its handler, registering it and
// taking the registration back, over the per-user classes root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Keys are paths below the classes root ("sgf_Morivo\\DefaultIcon"); values are strings.
class IClassesRegistry {
public:
    virtual ~IClassesRegistry() = default;
    virtual bool keyExists(std::u16string_view key) = 0;
    // The default value; nothing when the key or the value cannot be read.
    virtual std::optional<std::u16string> readDefault(std::u16string_view key) = 0;
    // Opens or creates the key and writes its default value.
    virtual bool writeDefault(std::u16string_view key, std::u16string_view value) = 0;
    virtual bool deleteDefault(std::u16string_view key) = 0;
    // True when the key holds neither subkeys nor values.
    virtual bool isEmpty(std::u16string_view key) = 0;
    // Deletes a key with all it holds; true when it is gone afterwards.
    virtual bool deleteTree(std::u16string_view key) = 0;
};

inline constexpr std::u16string_view kSgfExtensionKey = u".sgf";
inline constexpr std::u16string_view kSgfClassName = u"sgf_Morivo";

// -1 another program's; 0 not registered; 1 registered from another program file;
// 2 registered to programPath.
int checkSgfAssociation(IClassesRegistry& registry, std::u16string_view programPath);
// 2 on success, 0 at the first failure. The class keys come first, so ".sgf" never
// names a class that is not there.
int registerSgfAssociation(IClassesRegistry& registry, std::u16string_view programPath);
// Removes the class; ".sgf" loses its default only while it names the class, and goes
// only when nothing else is left in it.
void removeSgfAssociation(IClassesRegistry& registry);
// Command 32909: registers or removes by the current state, then checks again. The
// new state (true when the check finds this program).
bool toggleSgfAssociation(IClassesRegistry& registry, std::u16string_view programPath, bool associated);

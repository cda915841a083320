/*
 * Ties the .sgf extension to a class key and undoes that, through a registry interface supplied by
 * the caller. The extension's default value names the class, and the class holds the icon and the
 * open command. Ownership is judged by the icon path, not by the command. Toggling ends with a
 * fresh check, so its result reflects what the registry holds rather than what a write reported.
 */
#include "shell/sgf_association.h"

namespace {

std::u16string classKey(std::u16string_view sub)
{
    std::u16string key(kSgfClassName);
    if (!sub.empty()) key.append(u"\\").append(sub);
    return key;
}

}  // namespace

int checkSgfAssociation(IClassesRegistry& registry, std::u16string_view programPath)
{
    if (!registry.keyExists(kSgfExtensionKey)) return 0;
    const auto type = registry.readDefault(kSgfExtensionKey);
    // An extension key whose default value cannot be read also counts as another program's.
    if (!type || *type != kSgfClassName) return -1;
    if (!registry.keyExists(kSgfClassName) || !registry.keyExists(classKey(u"DefaultIcon"))) return 0;
    const auto icon = registry.readDefault(classKey(u"DefaultIcon"));
    // A prefix test, because the stored icon is the path followed by ",1". An empty path would
    // match every icon, so it is ruled out first.
    if (!icon || programPath.empty() || !std::u16string_view(*icon).starts_with(programPath)) return 1;
    return 2;
}

int registerSgfAssociation(IClassesRegistry& registry, std::u16string_view programPath)
{
    const std::u16string path(programPath);
    const std::u16string icon = path + u",1";
    const std::u16string command = u"\"" + path + u"\" %1";
    // The chain stops at the first failed write, and keys already written stay.
    const bool written = registry.writeDefault(kSgfClassName, kSgfClassName) &&
                         registry.writeDefault(classKey(u"DefaultIcon"), icon) &&
                         registry.writeDefault(classKey(u"shell\\open\\command"), command) &&
                         registry.writeDefault(kSgfExtensionKey, kSgfClassName);
    return written ? 2 : 0;
}

void removeSgfAssociation(IClassesRegistry& registry)
{
    if (registry.keyExists(kSgfExtensionKey)) {
        const auto type = registry.readDefault(kSgfExtensionKey);
        if (type && *type == kSgfClassName) registry.deleteDefault(kSgfExtensionKey);
        // Tested after the default is gone, so a key that held nothing else is removed too.
        if (registry.isEmpty(kSgfExtensionKey)) registry.deleteTree(kSgfExtensionKey);
    }
    if (registry.keyExists(kSgfClassName)) registry.deleteTree(kSgfClassName);
}

bool toggleSgfAssociation(IClassesRegistry& registry, std::u16string_view programPath, bool associated)
{
    if (associated) removeSgfAssociation(registry);
    else registerSgfAssociation(registry, programPath);
    return checkSgfAssociation(registry, programPath) == 2;
}

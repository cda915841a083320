/*
 * Holds a fixed set of texts in memory, filled from the string table through loadTextCopy, which
 * needs an installed backend. Until the preload, and again after freeing, lookups go to the table
 * each time.
 */
#include "platform/text_cache.h"

#include "platform/texts.h"

#include <array>

namespace {

struct FixedText {
    int id;
    const char16_t* languageFree;
};

constexpr std::array<FixedText, 10> kCachedIds = {{
    {10002, u"White"},
    {10003, u"Black"},
    {10000, u"ＭＳ Ｐゴシック"},
    {10001, u"ＭＳ Ｐゴシック"},
    {14019, u"[GAME]"},
    {14000, u"[SETTINGS]"},
    {13004, u"[BRANCH]"},
    {14002, u"[REFERENCE]"},
    {14003, u"PASS"},
    {14004, u"MOVE %s %s%s%s"},
}};

std::array<CACHED_TEXT, kCachedIds.size()> g_cache;
bool g_loaded = false;

const CACHED_TEXT* find(int id)
{
    for (const CACHED_TEXT& entry : g_cache)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace

void preloadTextCache()
{
    // An id missing from the table is cached as an empty text, so its notice appears here and not
    // at each later lookup.
    for (size_t i = 0; i < kCachedIds.size(); ++i)
        g_cache[i] = {kCachedIds[i].id, loadTextCopy(kCachedIds[i].id), kCachedIds[i].languageFree};
    g_loaded = true;
}

void freeTextCache()
{
    g_cache = {};
    g_loaded = false;
}

std::u16string cachedText(int id)
{
    if (g_loaded)
        if (const CACHED_TEXT* entry = find(id)) return entry->text;
    return loadTextCopy(id);
}

std::u16string cachedLanguageFreeText(int id)
{
    // Reads the constant table, so it works without a preload.
    for (const FixedText& fixed : kCachedIds)
        if (fixed.id == id) return fixed.languageFree;
    return {};
}

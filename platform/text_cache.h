// Texts needed on every move (colour names, font names, move-mail keywords), fetched
// once at start. Each has a language-independent twin for English move mails.
#pragma once

#include <string>

struct CACHED_TEXT {
    int id;
    std::u16string text;          // from the string table of the interface language
    std::u16string languageFree;  // the fixed form, the same in every language
};

// Fetches the cached texts from the string table (again when called again, e.g.
// after a language change).
void preloadTextCache();
void freeTextCache();
// The cached text for id; an id outside the cache, or a cache not loaded, is fetched
// from the string table.
std::u16string cachedText(int id);
// The fixed form for id; empty for an id outside the cache.
std::u16string cachedLanguageFreeText(int id);

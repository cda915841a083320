// "LanguageList.txt" beside the program: which resource library serves a language.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

constexpr size_t kMaxLanguageLibraryName = 127;
constexpr int kJapanesePrimaryLanguage = 0x11;

// UTF-16 when the bytes start with a little-endian byte-order mark, else the system's
// ANSI code page (through the platform).
std::u16string languageListText(std::span<const uint8_t> bytes);

// The library of the first entry whose numbers hold the locale's primary language (its
// low 8 bits) or 0. Entries whose name is not a plain file name are passed over.
std::optional<std::u16string> findLanguageLibrary(std::u16string_view list, int localeId);

// The locale the interface is chosen by: the command line's, else the system's language.
int interfaceLocale(bool hasLocale, int locale, int systemLanguage);
bool needsLanguageLibrary(int localeId);

// The text of one record brought in by the import: a file, the clipboard, or record
// text handed over directly (contents dropped on the window). Loaded once, before
// anything is prepared, so a file that cannot be read changes nothing.
#pragma once

#include "formats/record_text.h"

#include <cstddef>
#include <string>
#include <string_view>

enum class ImportLoad { Loaded, UnknownFormat, Unreadable, TooLarge, NoText };

struct IMPORT_TEXT {
    std::u16string text;   // decoded, TAB and CR gone, line feeds kept
    RecordFileFormat format = RecordFileFormat::Sgf;
};

// Largest record file the import takes in; a larger one is refused, not read cut.
constexpr size_t kMaxImportFileSize = 64u << 20;

ImportLoad loadImportFile(const std::u16string& path, IMPORT_TEXT& out);
// The clipboard's text from its first "(" on.
ImportLoad loadImportClipboard(IMPORT_TEXT& out);
// Text handed over directly, treated as the clipboard's would be.
ImportLoad loadImportText(std::u16string_view text, IMPORT_TEXT& out);

// Contents dropped on the window: UTF-16 after a byte order mark (FF FE, or FE FF
// swapped), else the system's ANSI code page. Empty when nothing is left.
std::u16string decodeDroppedContents(std::string_view bytes);

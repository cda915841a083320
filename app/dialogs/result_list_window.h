// The result log on the window: dialog 185 "対局記録リスト" (command 32907) and
// the entry dialog 186 "対局記録". What they decide is in store/result_*.h.
#pragma once

#include <string>

#include <windows.h>

class CIgoBoard;

void openResultList(CIgoBoard& board);

// The CSV file's path; GUI tests replace it. False when cancelled.
using CsvPathPicker = bool (*)(HWND owner, std::u16string& path);
extern CsvPathPicker g_askCsvPath;

void registerResultListCommands(CIgoBoard& board);

// Draws a planned page on a printer's device context (or any other) with plain pens,
// brushes and text: no bitmaps, so no page-sized memory image and no blending, which
// printer contexts may not do.
#pragma once

#include "shell/print_plan.h"

#include <string>

#include <windows.h>

void drawPrintPage(HDC dc, const PRINT_PLAN& plan, const std::wstring& fontFace);
// The printer's own measure of a text in the list font.
TEXT_EXTENT measurePrintText(HDC dc, const std::wstring& fontFace, const std::u16string& text, int height, bool bold);

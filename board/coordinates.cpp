#include "board/coordinates.h"

namespace {
COORDINATE_SETTINGS g_settings;
int g_maxIndex = 18;
}  // namespace

void setCoordinateSettings(const COORDINATE_SETTINGS& s) { g_settings = s; }
const COORDINATE_SETTINGS& coordinateSettings() { return g_settings; }
void setGlobalMaxIndex(int m) { g_maxIndex = m; }
int globalMaxIndex() { return g_maxIndex; }
const char16_t* columnLabel(int) { return u""; }
const char16_t* columnLabelPadded(int) { return u""; }
const char16_t* rowLabel(int) { return u""; }
const char16_t* rowLabelPadded(int) { return u""; }
std::u16string formatMoveText(int, int, int) { return {}; }

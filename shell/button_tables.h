// The static button tables of the two bars, per mode, and the images the bars use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum ButtonKind : uint8_t {
    kButtonHidden = 0,
    kButtonBitmap = 1,
    kButtonText = 2,
    kButtonTemplate = 3,   // keeps the caption of the dialog template
    kButtonTableEnd = 255,
};

struct BUTTON_ENTRY {
    uint8_t kind = kButtonHidden;
    uint8_t unused = 0;
    uint16_t controlId = 0;
    uint16_t command = 0;        // 0: the control id
    uint16_t imageOrText = 0;    // bitmap id (kind 1) or string id (kind 2)
    uint16_t disabledImage = 0;  // 0: none
    uint16_t tooltip = 0;        // string id, 0: none
};
static_assert(sizeof(BUTTON_ENTRY) == 12);

inline int commandOf(const BUTTON_ENTRY& entry)
{
    return entry.command != 0 ? entry.command : entry.controlId;
}

// A table ends at its first entry of kind 255 or more.
using BUTTON_TABLE = std::span<const BUTTON_ENTRY>;

// The main bar's table for a mode; modes without a set of their own get play and record's.
BUTTON_TABLE mainBarTable(int mode);
// The reduced main bar of the review board.
BUTTON_TABLE reviewMainBarTable();
// The record bar: one set for all modes of the main board, the no-game set for the review board.
BUTTON_TABLE recordBarTable(bool reviewBoard);
// Entries before the end marker.
size_t buttonCount(BUTTON_TABLE table);

// Bitmaps the bars load (the generator draws one per id).
enum BarImage : uint16_t {
    kImageModeMailCurrent = 210,
    kImageModePlayCurrent = 211,
    kImageModeViewCurrent = 212,
    kImageSearch = 227,
    kImagePause = 229,
    kImagePlay = 230,
    kImageStop = 231,
    kImageBack = 232,
    kImageStart = 233,
    kImageEnd = 234,
    kImageForward = 235,
    kImageGameList = 239,
    kImageModeView = 243,
    kImageModePlay = 244,
    kImageModeMail = 245,
    kImageNumbersOff = 246,
    kImageNumbersOn = 247,
    kImageBranchNumbersOff = 248,
    kImageBranchNumbersOn = 249,
    kImageFinishedDisabled = 272,
    kImageModeMenuDisabled = 273,
    kImageOpenDisabled = 275,
    kImageEditGameDisabled = 277,
    kImageReceiveDisabled = 278,
    kImageSendDisabled = 279,
    kImageNewGameDisabled = 280,
    kImagePasteDisabled = 281,
    kImageRecordSearch = 287,
    // Images the bars need beyond those named above.
    kImageReceive = 601,
    kImageOpen = 602,
    kImageSend = 603,
    kImagePaste = 604,
    kImageNewGame = 605,
    kImageEditGame = 606,
    kImageModeMenu = 607,
    kImageFinished = 608,
    kImageFileMenu = 609,
    kImagePrint = 610,
    kImageGroupMenu = 611,
    kImageFunctionSettings = 612,
    kImageDisplaySettings = 613,
    kImageHelpMenu = 614,
};

// Every bitmap id above that the bar generator draws; the animation pictures
// (pause, play, stop) come with the board window's images.
std::span<const uint16_t> barImageIds();

// The mode buttons' image: the current-mode picture while their mode is shown.
int modeButtonImage(int command, bool current);

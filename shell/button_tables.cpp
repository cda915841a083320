/*
 * Holds the button sets of the main and record bars as compile-time tables and picks one by
 * working mode or board kind. Table order is button order, and a kEnd entry closes each set. The
 * full main sets list the same control ids in the same order, so a mode change alters only what a
 * place shows and does. The image ids are listed separately, for barImageIds.
 */
#include "shell/button_tables.h"

#include "board/working_mode.h"
#include "resources/resource.h"

#include <array>

namespace {

// A command is given where one control serves several purposes: IDB_MODE_EXTRAS carries
// IDM_MAIL_RECEIVE in the mail set and IDM_OPEN_FILE in others.
constexpr BUTTON_ENTRY bitmap(uint16_t control, uint16_t image, uint16_t disabled, uint16_t tip, uint16_t command = 0)
{
    return BUTTON_ENTRY{kButtonBitmap, 0, control, command, image, disabled, tip};
}

// Holds a place without image or tip, so that the buttons after it keep their index: print has
// index 10 in each full set.
constexpr BUTTON_ENTRY hidden(uint16_t control, uint16_t command = 0)
{
    return BUTTON_ENTRY{kButtonHidden, 0, control, command, 0, 0, 0};
}

constexpr BUTTON_ENTRY caption(uint16_t control, uint16_t tip)
{
    return BUTTON_ENTRY{kButtonTemplate, 0, control, 0, 0, 0, tip};
}

constexpr BUTTON_ENTRY kEnd{kButtonTableEnd, 0, 0, 0, 0, 0, 0};

// The three mode buttons lead every set.
#define MODE_BUTTONS                                                  \
    bitmap(IDM_MODE_MAIL, kImageModeMail, 0, 10020),                  \
        bitmap(IDM_MODE_PLAY, kImageModePlay, 0, 10021),              \
        bitmap(IDM_MODE_VIEW, kImageModeView, 0, 10022)

// The buttons every full set ends with.
#define COMMON_TAIL                                                   \
    bitmap(IDB_FILE_POPUP, kImageFileMenu, 0, 17033),                 \
        bitmap(IDM_PRINT, kImagePrint, 0, 17034),                     \
        bitmap(IDB_GROUP_POPUP, kImageGroupMenu, 0, 17035),           \
        bitmap(IDM_FUNCTION_SETTINGS, kImageFunctionSettings, 0, 17036), \
        bitmap(IDM_DISPLAY_SETTINGS, kImageDisplaySettings, 0, 17037),   \
        bitmap(IDB_HELP_POPUP, kImageHelpMenu, 0, 17038), kEnd

#define OPEN_FILE bitmap(IDB_MODE_EXTRAS, kImageOpen, kImageOpenDisabled, 17062, IDM_OPEN_FILE)
#define NEW_GAME bitmap(IDM_NEW_GAME, kImageNewGame, kImageNewGameDisabled, 17029)
#define EDIT_GAME bitmap(IDM_EDIT_GAME_INFO, kImageEditGame, kImageEditGameDisabled, 17030)
#define MODE_MENU bitmap(IDB_MODE_POPUP, kImageModeMenu, kImageModeMenuDisabled, 17031)
#define FINISHED bitmap(IDB_FINISHED_POPUP, kImageFinished, kImageFinishedDisabled, 17032)

// Three mode buttons, six of its own and six in the tail make 15. A button added to one full set
// needs a matching entry, hidden if need be, in the others.
constexpr std::array kMailGo = {
    MODE_BUTTONS,
    bitmap(IDB_MODE_EXTRAS, kImageReceive, kImageReceiveDisabled, 17027, IDM_MAIL_RECEIVE),
    bitmap(IDB_MODE_EXTRAS2, kImageSend, kImageSendDisabled, 17028, IDM_MAIL_SEND),
    NEW_GAME, EDIT_GAME, MODE_MENU, FINISHED, COMMON_TAIL};

constexpr std::array kMailGoFinished = {
    MODE_BUTTONS, OPEN_FILE, hidden(IDB_MODE_EXTRAS2, IDM_PASTE_RECORD), hidden(IDM_NEW_GAME),
    EDIT_GAME, hidden(IDB_MODE_POPUP), FINISHED, COMMON_TAIL};

constexpr std::array kPlay = {
    MODE_BUTTONS, OPEN_FILE, hidden(IDB_MODE_EXTRAS2, IDM_PASTE_RECORD), NEW_GAME,
    EDIT_GAME, MODE_MENU, FINISHED, COMMON_TAIL};

// A copy, so a change to the finished mail set also changes this one.
constexpr std::array kPlayFinished = kMailGoFinished;

// Paste is visible here, and the finished button's place becomes the record search: same control
// id, but with IDM_SEARCH as its command.
constexpr std::array kViewing = {
    MODE_BUTTONS, OPEN_FILE,
    bitmap(IDB_MODE_EXTRAS2, kImagePaste, kImagePasteDisabled, 17063, IDM_PASTE_RECORD), NEW_GAME,
    EDIT_GAME, MODE_MENU,
    bitmap(IDB_FINISHED_POPUP, kImageRecordSearch, kImageFinishedDisabled, 17066, IDM_SEARCH),
    COMMON_TAIL};

constexpr std::array kReviewMain = {
    MODE_BUTTONS, OPEN_FILE,
    bitmap(IDB_MODE_EXTRAS2, kImagePaste, kImagePasteDisabled, 17063, IDM_PASTE_RECORD),
    bitmap(IDM_EDIT_GAME_INFO, kImageSearch, 0, 17064, IDM_MAIL_RECEIVE), kEnd};

// Ends with kEnd, so it must come last in a table.
#define RECORD_BUTTONS_AFTER_REVIEW                                         \
    caption(IDM_TERRITORY, 17042), bitmap(IDM_MOVE_NUMBERS, kImageNumbersOff, 0, 17043),              \
        bitmap(IDM_BRANCH_NUMBERS_FROM_ONE, kImageBranchNumbersOff, 0, 17044), caption(IDM_PASS, 17045), \
        caption(IDM_EDIT_COMMENT, 17046), caption(IDM_TAKE_BACK, 17047),                                 \
        bitmap(IDM_SHOW_START, kImageStart, 0, 17048), bitmap(IDM_BACK, kImageBack, 0, 17049),           \
        bitmap(IDM_FORWARD, kImageForward, 0, 17050), bitmap(IDM_SHOW_END, kImageEnd, 0, 17051),         \
        bitmap(IDM_ANIMATION_PLAY, kImagePlay, 0, 17052), bitmap(IDM_ANIMATION_STOP, kImageStop, 0, 17053), kEnd

constexpr std::array kRecord = {bitmap(IDM_GAME_LIST, kImageGameList, 0, 17040), caption(IDM_REVIEW_BAR, 17041),
                                RECORD_BUTTONS_AFTER_REVIEW};

// The same 14 places as kRecord; only the review bar entry differs, being of the text kind.
// Despite its name, recordBarTable picks this set by the review board flag.
constexpr std::array kRecordNoGame = {bitmap(IDM_GAME_LIST, kImageGameList, 0, 17040),
                                      BUTTON_ENTRY{kButtonText, 0, IDM_REVIEW_BAR, 0, 11019, 0, 17041},
                                      RECORD_BUTTONS_AFTER_REVIEW};

// The size is written out and must grow with the list. With fewer than 39 ids the rest would fill
// with zeros, and barImageIds drops just the last entry.
constexpr std::array<uint16_t, 40> kImages = {
    kImageModeMailCurrent, kImageModePlayCurrent, kImageModeViewCurrent, kImageSearch, kImageBack, kImageStart, kImageEnd, kImageForward, kImageGameList, kImageModeView, kImageModePlay,
    kImageModeMail, kImageNumbersOff, kImageNumbersOn, kImageBranchNumbersOff, kImageBranchNumbersOn,
    kImageFinishedDisabled, kImageModeMenuDisabled, kImageOpenDisabled, kImageEditGameDisabled,
    kImageReceiveDisabled, kImageSendDisabled, kImageNewGameDisabled, kImagePasteDisabled, kImageRecordSearch,
    kImageReceive, kImageOpen, kImageSend, kImagePaste, kImageNewGame, kImageEditGame, kImageModeMenu,
    kImageFinished, kImageFileMenu, kImagePrint, kImageGroupMenu, kImageFunctionSettings, kImageDisplaySettings,
    kImageHelpMenu, 0};

}  // namespace

BUTTON_TABLE mainBarTable(int mode)
{
    switch (mode) {
    case kModeMailGo: return kMailGo;
    case kModeMailGoFinished: return kMailGoFinished;
    case kModePlayFinished: return kPlayFinished;
    case kModeViewing: return kViewing;
    // Play mode lands here, and so does a mode without a case of its own, such as go book or
    // search.
    default: return kPlay;
    }
}

BUTTON_TABLE reviewMainBarTable()
{
    return kReviewMain;
}

BUTTON_TABLE recordBarTable(bool reviewBoard)
{
    if (reviewBoard) return kRecordNoGame;
    return kRecord;
}

// The size bound ends the loop even in a table without kEnd. kMailGo has 16 entries and gives 15.
size_t buttonCount(BUTTON_TABLE table)
{
    size_t n = 0;
    while (n < table.size() && table[n].kind < kButtonTableEnd) ++n;
    return n;
}

std::span<const uint16_t> barImageIds()
{
    // Leaves out the closing 0. The span points into static data, so it stays valid after the
    // call.
    return std::span<const uint16_t>(kImages.data(), kImages.size() - 1);
}

int modeButtonImage(int command, bool current)
{
    switch (command) {
    case IDM_MODE_MAIL: return current ? kImageModeMailCurrent : kImageModeMail;
    case IDM_MODE_PLAY: return current ? kImageModePlayCurrent : kImageModePlay;
    case IDM_MODE_VIEW: return current ? kImageModeViewCurrent : kImageModeView;
    default: return 0;
    }
}

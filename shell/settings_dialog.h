// Dialogs 250, 251 and 252 (function and display settings) without their windows:
// the working copy, what each control shows and enables, what a click stores, the
// checks at OK and what the boards must redo afterwards.
#pragma once

#include "store/settings.h"

#include <string>
#include <vector>

enum : int {
    kMailFunctionDialog = 250,
    kFunctionDialog = 251,
    kDisplayDialog = 252,
};

// Controls whose meaning the model needs beyond the plain tables below.
enum : int {
    kTitlePatternBox = 1054,
    kTitlePatternEdit = 1036,
    kPasteGuidanceBox = 1058,
    kMovesInBodyBox = 1061,
    kMaxMovesList = 1025,
    kWarningHoursList = 1077,
    kReplaySpeedList = 1076,
    kNumberedMovesField = 1078,
    kCoordinatesHiddenBox = 32907,
    kSgfAssociationBox = 32909,
};

constexpr int kTitlePatternLength = 16;
// A list entry's text is formatted into 8 code units, its terminating zero included.
constexpr int kSettingsEntryUnits = 8;

// 250 in mail Go (mode 1 exactly), 252 for the display settings, else 251.
int settingsDialogFor(bool display, int mode);

struct SETTINGS_DIALOG {
    int dialog = kFunctionDialog;
    SETTINGS_INFO work;        // copied over the settings record at OK
    bool patternInUse = false; // the title pattern edit is taken at OK
    bool guidanceChecked = false; // 1058 keeps its check while 1061 disables it
};

SETTINGS_DIALOG openSettingsDialog(const SETTINGS_INFO& settings, int dialog);

struct SETTINGS_CONTROL {
    int id = 0;
    bool checked = false;
    bool enabled = true;
};
struct SETTINGS_LIST_ENTRY {
    std::u16string text;
    int value = 0;
};
struct SETTINGS_LIST {
    int id = 0;
    std::vector<SETTINGS_LIST_ENTRY> entries;
    int selected = -1;
};
// What the window shows: every check box and radio button of the dialog, its lists,
// the title pattern and the numbered-moves field.
struct SETTINGS_VIEW {
    std::vector<SETTINGS_CONTROL> buttons;
    std::vector<SETTINGS_LIST> lists;
    std::u16string titlePattern;
    bool titlePatternEnabled = false;
    std::u16string numberedMoves;
};
SETTINGS_VIEW settingsDialogView(const SETTINGS_DIALOG& d);
const SETTINGS_CONTROL* findControl(const SETTINGS_VIEW& view, int id);

// A check box or radio button of the dialog was clicked and now shows `checked`.
void clickSettingsButton(SETTINGS_DIALOG& d, int id, bool checked);
// A drop-down list entry with this value was chosen.
void chooseSettingsEntry(SETTINGS_DIALOG& d, int id, int value);

// OK with the texts of the pattern edit and the numbered-moves field. False (a
// beep, the dialog stays) for an empty pattern while the pattern is in use.
bool confirmSettingsDialog(SETTINGS_DIALOG& d, const std::u16string& pattern, const std::u16string& numberedMoves);

// What the boards redo after OK, from the coordinate settings before and after.
struct SETTINGS_REDRAW {
    bool layout = false;   // the hidden flag changed: both boards lay out again
    bool repaint = false;  // any coordinate setting changed: repaint, rebuild the move lists
};
SETTINGS_REDRAW settingsRedraw(const SETTINGS_INFO& before, const SETTINGS_INFO& after);

// The numbered-moves field read as an unsigned number: text that is no number gives
// 0, and the count is kept within kMaxNumberedMoves.
int parseNumberedMoves(const std::u16string& text);

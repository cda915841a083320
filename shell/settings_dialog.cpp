/*
 * Keeps a working copy of the settings behind a dialog, computes from it what the controls show,
 * and writes clicks and list choices back into it. Two constant tables tie control ids to fields
 * and to the dialogs they belong to; the view builder and the click handler both walk them, so one
 * row serves showing and storing. Clicks and choices change only the copy, and the typed texts are
 * taken over at confirmation. A view is a snapshot: after a click that affects other controls, a
 * new one has to be built.
 */
#include "shell/settings_dialog.h"

#include "board/working_mode.h"
#include "platform/format.h"
#include "platform/texts.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kTextSpeedEntry = 12501;  // an ideographic space, then "%0.1f秒"
constexpr int kTextNoWarning = 12502;   // "警告しない"

// A check box that stores 1 or 0 into one field (inverted: checked stores 0).
struct CHECK_FIELD {
    int id;
    int16_t SETTINGS_INFO::*field;
    bool inverted;
    int dialogs;  // bit 0: 250, bit 1: 251, bit 2: 252
};

constexpr int kIn250 = 1, kIn251 = 2, kIn252 = 4, kCommon = kIn250 | kIn251;

// For an inverted row, a stored hideUnsentWarning of 1 shows box 32910 cleared, and ticking the
// box stores 0.
constexpr std::array kChecks = {
    CHECK_FIELD{1074, &SETTINGS_INFO::autoMailIntake, false, kIn250},
    CHECK_FIELD{32910, &SETTINGS_INFO::hideUnsentWarning, true, kIn250},
    CHECK_FIELD{1059, &SETTINGS_INFO::sendAfterMove, false, kIn250},
    CHECK_FIELD{1094, &SETTINGS_INFO::askBeforeSendingStudy, false, kIn250},
    CHECK_FIELD{1046, &SETTINGS_INFO::omitComments, false, kIn250},
    CHECK_FIELD{1063, &SETTINGS_INFO::noAskBeforeAutoSave, true, kCommon},
    CHECK_FIELD{1073, &SETTINGS_INFO::saveSgfCopy, false, kCommon},
    CHECK_FIELD{1072, &SETTINGS_INFO::markBranchStates, false, kIn252},
    CHECK_FIELD{1177, &SETTINGS_INFO::markCommentedStones, false, kIn252},
    CHECK_FIELD{32908, &SETTINGS_INFO::showElapsedTimes, false, kIn252},
    CHECK_FIELD{kCoordinatesHiddenBox, &SETTINGS_INFO::coordinatesHidden, false, kIn252},
    CHECK_FIELD{32905, &SETTINGS_INFO::studyInOwnWindow, false, kIn252},
    CHECK_FIELD{32906, &SETTINGS_INFO::komiAsInteger, false, kIn252},
};

// A radio button that stores its value; `shownFor` is the highest stored value
// that still checks it (the first horizontal button stands for 0 and 1).
struct RADIO_FIELD {
    int id;
    int16_t SETTINGS_INFO::*field;
    int value;
    int dialogs;
    // True for buttons that are greyed out while the coordinates are hidden; their check still
    // shows the stored value.
    bool coordinate;
};

// columnLabels has no row for 0, so radioChecked lets button 1065 stand for it; rowLabels has a
// button of its own for 0.
constexpr std::array kRadios = {
    RADIO_FIELD{1174, &SETTINGS_INFO::sgfEncoding, 0, kCommon, false},
    RADIO_FIELD{1175, &SETTINGS_INFO::sgfEncoding, 1, kCommon, false},
    RADIO_FIELD{1176, &SETTINGS_INFO::sgfEncoding, 2, kCommon, false},
    RADIO_FIELD{1055, &SETTINGS_INFO::coordinateOrigin, 0, kIn252, true},
    RADIO_FIELD{1060, &SETTINGS_INFO::coordinateOrigin, 1, kIn252, true},
    RADIO_FIELD{1065, &SETTINGS_INFO::columnLabels, 1, kIn252, true},
    RADIO_FIELD{1066, &SETTINGS_INFO::columnLabels, 2, kIn252, true},
    RADIO_FIELD{1067, &SETTINGS_INFO::columnLabels, 3, kIn252, true},
    RADIO_FIELD{1071, &SETTINGS_INFO::rowLabels, 0, kIn252, true},
    RADIO_FIELD{1068, &SETTINGS_INFO::rowLabels, 1, kIn252, true},
    RADIO_FIELD{1069, &SETTINGS_INFO::rowLabels, 2, kIn252, true},
    RADIO_FIELD{1070, &SETTINGS_INFO::rowLabels, 3, kIn252, true},
};

// The fallback rows passed in settingsDialogView are indexes into these arrays, so inserting a
// value near the front changes which entry is shown for an unlisted setting.
constexpr std::array kMaxMoves = {5, 10, 20, 30, 40, 50, 100, 200, 500};
constexpr std::array kWarningHours = {0, 1, 2, 4, 6, 12, 24, 48};
// Tenths of a second: 15 is shown as 1.5.
constexpr std::array kSpeeds = {5, 10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100};

int dialogBit(int dialog)
{
    return dialog == kMailFunctionDialog ? kIn250 : dialog == kFunctionDialog ? kIn251 : kIn252;
}

// Cut to the entry buffer, so a longer translation or number cannot overrun it.
std::u16string entryText(std::u16string text)
{
    // One unit is kept for the terminating zero, so at most 7 remain. A speed entry such as 10.0
    // with its leading space and unit takes 6.
    if (text.size() > kSettingsEntryUnits - 1)
        text.resize(kSettingsEntryUnits - 1);
    return text;
}

bool radioChecked(const RADIO_FIELD& r, const SETTINGS_INFO& s)
{
    const int stored = s.*r.field;
    // The first column label button covers 0 as well as its own value 1, while a click on it
    // stores 1.
    if (r.id == 1065)
        return stored < 2;
    return stored == r.value;
}

template <size_t N>
SETTINGS_LIST valueList(int id, const std::array<int, N>& values, int stored, int fallbackRow,
                        const std::u16string& format)
{
    // A stored value missing from the array leaves the fallback row selected. With 15 moves per
    // mail the list shows row 2, which is 20, but the working copy keeps 15 until an entry is
    // chosen.
    SETTINGS_LIST list{id, {}, fallbackRow};
    for (int v : values) {
        // Taken before the push, so the current size is the index this entry is about to get.
        if (v == stored)
            list.selected = static_cast<int>(list.entries.size());
        list.entries.push_back({entryText(formatText(format, v)), v});
    }
    return list;
}

}  // namespace

int settingsDialogFor(bool display, int mode)
{
    if (display)
        return kDisplayDialog;
    return mode == kModeMailGo ? kMailFunctionDialog : kFunctionDialog;
}

// The guidance check is remembered only from a stored 1. A stored 2 opens with it cleared, so
// unticking the moves-in-body box then gives 0.
SETTINGS_DIALOG openSettingsDialog(const SETTINGS_INFO& settings, int dialog)
{
    // The copy owns its own strings, so the record's stay untouched until OK.
    return {dialog, settings, settings.mailTitlePattern.has_value(), settings.pasteGuidance == 1};
}

SETTINGS_VIEW settingsDialogView(const SETTINGS_DIALOG& d)
{
    const SETTINGS_INFO& s = d.work;
    const int bit = dialogBit(d.dialog);
    SETTINGS_VIEW v;
    for (const CHECK_FIELD& c : kChecks) {
        if (!(c.dialogs & bit))
            continue;
        const bool on = s.*c.field != 0;
        v.buttons.push_back({c.id, c.inverted ? !on : on, true});
    }
    for (const RADIO_FIELD& r : kRadios)
        if (r.dialogs & bit)
            v.buttons.push_back({r.id, radioChecked(r, s), !r.coordinate || s.coordinatesHidden == 0});
    if (d.dialog == kMailFunctionDialog) {
        // One field holds both boxes: 2 means moves in the body, 1 guidance, 0 neither. At 2 the
        // guidance box is disabled and shows the remembered check instead of the field.
        const bool inBody = s.pasteGuidance == 2;
        v.buttons.push_back({kMovesInBodyBox, inBody, true});
        v.buttons.push_back({kPasteGuidanceBox, d.guidanceChecked, !inBody});
        v.buttons.push_back({kTitlePatternBox, d.patternInUse, true});
        v.titlePatternEnabled = d.patternInUse;
        v.titlePattern = s.mailTitlePattern.value_or(u"");
        v.lists.push_back(valueList(kMaxMovesList, kMaxMoves, s.maxMovesPerMail, 2, u"%3d"));
        SETTINGS_LIST hours = valueList(kWarningHoursList, kWarningHours, s.noAnswerWarningHours, 0, u"%3d");
        // Only the text of row 0 is replaced; its value stays 0. This relies on kWarningHours
        // starting with 0.
        hours.entries[0].text = entryText(loadTextCopy(kTextNoWarning));
        v.lists.push_back(std::move(hours));
    }
    if (d.dialog == kDisplayDialog) {
        SETTINGS_LIST speeds{kReplaySpeedList, {}, 2};
        for (int speed : kSpeeds) {
            if (speed == s.replaySpeed)
                speeds.selected = static_cast<int>(speeds.entries.size());
            speeds.entries.push_back({entryText(formatText(loadTextCopy(kTextSpeedEntry), speed / 10.0)), speed});
        }
        v.lists.push_back(std::move(speeds));
        // Nothing is selected here, because the field's current content is passed separately as
        // numberedMoves.
        SETTINGS_LIST numbered{kNumberedMovesField, {}, -1};
        for (int n = 0; n <= 10; ++n)
            numbered.entries.push_back({formatText(u"%d", n), n});
        v.lists.push_back(std::move(numbered));
        // A negative stored count is shown as 0, since %u would print it as a huge number.
        v.numberedMoves = formatText(u"%u", std::max<int>(0, s.numberedMovesBeforeLast));
    }
    return v;
}

// The result points into the view's own vector, so the view must outlive it and its buttons must
// not change meanwhile. Null means that the dialog has no such button.
const SETTINGS_CONTROL* findControl(const SETTINGS_VIEW& view, int id)
{
    for (const SETTINGS_CONTROL& c : view.buttons)
        if (c.id == id)
            return &c;
    return nullptr;
}

void clickSettingsButton(SETTINGS_DIALOG& d, int id, bool checked)
{
    SETTINGS_INFO& s = d.work;
    const int bit = dialogBit(d.dialog);
    for (const CHECK_FIELD& c : kChecks)
        if (c.id == id && (c.dialogs & bit)) {
            // The comparison flips the state for inverted rows: checked and inverted gives 0,
            // unchecked and inverted gives 1.
            s.*c.field = static_cast<int16_t>(checked != c.inverted ? 1 : 0);
            return;
        }
    for (const RADIO_FIELD& r : kRadios)
        if (r.id == id && (r.dialogs & bit)) {
            // Only the button being switched on stores its value; a report that another one went
            // off must not overwrite the field.
            if (checked)
                s.*r.field = static_cast<int16_t>(r.value);
            return;
        }
    if (d.dialog != kMailFunctionDialog)
        return;
    switch (id) {
    case kPasteGuidanceBox:
        d.guidanceChecked = checked;
        // While the moves go in the body, the field has to stay 2, so the click is only
        // remembered.
        if (s.pasteGuidance != 2)
            s.pasteGuidance = checked ? 1 : 0;
        break;
    case kMovesInBodyBox:
        // Unticking brings back the remembered guidance: from 1, ticking gives 2 and unticking
        // gives 1 again.
        s.pasteGuidance = static_cast<int16_t>(checked ? 2 : d.guidanceChecked ? 1 : 0);
        break;
    case kTitlePatternBox:
        // Clearing the box turns the title test off; the pattern goes at OK.
        d.patternInUse = checked;
        break;
    default: break;
    }
}

// Takes the entry's value, not its row. Ids of other lists are ignored.
void chooseSettingsEntry(SETTINGS_DIALOG& d, int id, int value)
{
    switch (id) {
    case kMaxMovesList: d.work.maxMovesPerMail = static_cast<int16_t>(value); break;
    case kWarningHoursList: d.work.noAnswerWarningHours = static_cast<int16_t>(value); break;
    case kReplaySpeedList: d.work.replaySpeed = static_cast<int16_t>(value); break;
    default: break;
    }
}

int parseNumberedMoves(const std::u16string& text)
{
    // As an unsigned reading: leading blanks, digits up to the first other character.
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    long long n = 0;
    // Clamping at each digit keeps the sum small, so a very long number cannot overflow. "12a"
    // gives 12, and "-3" gives 0 because the sign already ends the reading.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        n = std::min<long long>(n * 10 + (text[i] - u'0'), kMaxNumberedMoves);
    return static_cast<int>(n);
}

bool confirmSettingsDialog(SETTINGS_DIALOG& d, const std::u16string& pattern, const std::u16string& numberedMoves)
{
    if (d.dialog == kDisplayDialog)
        d.work.numberedMovesBeforeLast = static_cast<int16_t>(parseNumberedMoves(numberedMoves));
    if (d.dialog == kMailFunctionDialog) {
        if (d.patternInUse) {
            // Refused before anything is stored, so the working copy is unchanged and the user can
            // go on editing.
            if (pattern.empty())
                return false;
            d.work.mailTitlePattern = pattern.substr(0, kTitlePatternLength);
        } else {
            // An absent pattern, rather than an empty one, is what makes the box open unticked
            // next time.
            d.work.mailTitlePattern.reset();
        }
    }
    return true;
}

SETTINGS_REDRAW settingsRedraw(const SETTINGS_INFO& before, const SETTINGS_INFO& after)
{
    SETTINGS_REDRAW r;
    r.layout = before.coordinatesHidden != after.coordinatesHidden;
    // Raw values are compared, so columnLabels going from 0 to 1 asks for a repaint although the
    // same button stands for both.
    r.repaint = r.layout || before.coordinateOrigin != after.coordinateOrigin ||
                before.columnLabels != after.columnLabels || before.rowLabels != after.rowLabels;
    return r;
}

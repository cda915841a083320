// Dialogs 250, 251 and 252: every control against its settings tag, the working
// copy, the OK rules and the redraw that follows.
#include "board/working_mode.h"
#include "platform/host/host_platform.h"
#include "shell/settings_dialog.h"

#include <gtest/gtest.h>

namespace {

// Opens a settings dialog on a stored record, clicks buttons or picks list entries, and compares
// the working copy `work` and the view with the rows of a table. A view is a snapshot: after a
// click the tests call settingsDialogView again to see the effect. The two typed texts, title
// pattern and numbered moves, reach the working copy only as arguments of confirmSettingsDialog,
// which may refuse them. A host platform object has to be alive while a dialog is open, and one
// test swaps it for a version with a longer text. The last test needs no dialog and compares two
// records directly.
SETTINGS_INFO storedSettings()
{
    SETTINGS_INFO s;
    applyStartupDefaults(s, true);
    // The title pattern test relies on this exact text: a refused OK must leave it in place, and
    // rows without a stored pattern reset it first.
    s.mailTitlePattern = u"第*局";
    s.reserved71 = u"kept";
    return s;
}

// Returns a pointer into `v.lists`, so the view must outlive it. Callers therefore keep the view
// in a named variable; a temporary would also bind to the const reference and leave the pointer
// dangling. The result is null when the dialog has no list with that id.
const SETTINGS_LIST* listOf(const SETTINGS_VIEW& v, int id)
{
    for (const SETTINGS_LIST& l : v.lists)
        if (l.id == id) return &l;
    return nullptr;
}

// The flag is decisive when true: even mail mode then gives the display dialog. When it is false
// the mode chooses, and a finished mail game gets the general function dialog, not the mail one.
TEST(SettingsDialog, TheCommandAndTheModeChooseTheDialog)
{
    EXPECT_EQ(settingsDialogFor(false, kModeMailGo), kMailFunctionDialog);
    EXPECT_EQ(settingsDialogFor(false, kModeMailGoFinished), kFunctionDialog);
    EXPECT_EQ(settingsDialogFor(false, kModePlay), kFunctionDialog);
    EXPECT_EQ(settingsDialogFor(true, kModeMailGo), kDisplayDialog);
}

// Each plain box and radio button: the dialogs it is in, what a click stores in
// which field, and what the box shows for that stored value.
TEST(SettingsDialog, EveryButtonStoresItsTagAndShowsItBack)
{
    ScopedHostPlatform host;
    const struct {
        int id;
        // A pointer to member lets one loop read the same field from the working copy, the stored
        // record and a freshly built record.
        int16_t SETTINGS_INFO::*field;
        bool checked;   // the click
        int stored;     // what the field holds after it
        std::vector<int> dialogs;
    } cases[] = {
        {1074, &SETTINGS_INFO::autoMailIntake, false, 0, {250}},
        {32910, &SETTINGS_INFO::hideUnsentWarning, true, 0, {250}},   // inverted
        {32910, &SETTINGS_INFO::hideUnsentWarning, false, 1, {250}},
        {1059, &SETTINGS_INFO::sendAfterMove, true, 1, {250}},
        {1094, &SETTINGS_INFO::askBeforeSendingStudy, true, 1, {250}},
        {1046, &SETTINGS_INFO::omitComments, false, 0, {250}},
        {1063, &SETTINGS_INFO::noAskBeforeAutoSave, true, 0, {250, 251}},  // inverted
        {1073, &SETTINGS_INFO::saveSgfCopy, false, 0, {250, 251}},
        {1175, &SETTINGS_INFO::sgfEncoding, true, 1, {250, 251}},
        {1176, &SETTINGS_INFO::sgfEncoding, true, 2, {250, 251}},
        {1072, &SETTINGS_INFO::markBranchStates, true, 1, {252}},
        {1177, &SETTINGS_INFO::markCommentedStones, false, 0, {252}},
        {32908, &SETTINGS_INFO::showElapsedTimes, true, 1, {252}},
        {32905, &SETTINGS_INFO::studyInOwnWindow, false, 0, {252}},
        {32906, &SETTINGS_INFO::komiAsInteger, false, 0, {252}},
        {1060, &SETTINGS_INFO::coordinateOrigin, true, 1, {252}},
        {1066, &SETTINGS_INFO::columnLabels, true, 2, {252}},
        {1067, &SETTINGS_INFO::columnLabels, true, 3, {252}},
        {1068, &SETTINGS_INFO::rowLabels, true, 1, {252}},
        {1070, &SETTINGS_INFO::rowLabels, true, 3, {252}},
        {32907, &SETTINGS_INFO::coordinatesHidden, true, 1, {252}},
    };
    for (const auto& c : cases) {
        // Each row runs against all three dialogs, so a control that turns up in a dialog where it
        // does not belong fails as well as a missing one.
        for (int dialog : {250, 251, 252}) {
            const SETTINGS_INFO stored = storedSettings();
            SETTINGS_DIALOG d = openSettingsDialog(stored, dialog);
            const bool inDialog = std::find(c.dialogs.begin(), c.dialogs.end(), dialog) != c.dialogs.end();
            EXPECT_EQ(findControl(settingsDialogView(d), c.id) != nullptr, inDialog) << c.id << " in " << dialog;
            // The click is sent even when the dialog lacks the control. The branch below then
            // requires the field to keep its stored value, so a stray id must not write through.
            clickSettingsButton(d, c.id, c.checked);
            if (!inDialog) {
                EXPECT_EQ(d.work.*c.field, stored.*c.field) << c.id << " in " << dialog;
                continue;
            }
            EXPECT_EQ(d.work.*c.field, c.stored) << c.id << " in " << dialog;
            EXPECT_EQ(stored.*c.field, storedSettings().*c.field) << "the record itself stays";
            // Reads the state back through a new view, which tests the opposite direction of the
            // mapping. For the inverted box 32910, checked stores 0, and a stored 0 must show as
            // checked again.
            EXPECT_EQ(findControl(settingsDialogView(d), c.id)->checked, c.checked) << c.id;
        }
    }
}

// Puts values straight into the record, without clicks, and so reaches states the click table does
// not cover. A column label value of 1, for instance, shows button 1065 checked, just as 0 does.
TEST(SettingsDialog, RadioButtonsShowTheStoredValue)
{
    ScopedHostPlatform host;
    const struct {
        int16_t SETTINGS_INFO::*field;
        int value;
        std::vector<int> checked;   // among the buttons of that field
        std::vector<int> buttons;
    } cases[] = {
        {&SETTINGS_INFO::coordinateOrigin, 0, {1055}, {1055, 1060}},
        {&SETTINGS_INFO::coordinateOrigin, 2, {}, {1055, 1060}},    // bottom right has no visible button
        {&SETTINGS_INFO::columnLabels, 0, {1065}, {1065, 1066, 1067}},
        {&SETTINGS_INFO::columnLabels, 1, {1065}, {1065, 1066, 1067}},
        {&SETTINGS_INFO::rowLabels, 0, {1071}, {1071, 1068, 1069, 1070}},
        {&SETTINGS_INFO::rowLabels, 2, {1069}, {1071, 1068, 1069, 1070}},
    };
    for (const auto& c : cases) {
        SETTINGS_INFO s = storedSettings();
        s.*c.field = static_cast<int16_t>(c.value);
        // The dialog is a temporary that is gone after this line; the checks below work on the
        // view alone.
        const SETTINGS_VIEW v = settingsDialogView(openSettingsDialog(s, kDisplayDialog));
        for (int id : c.buttons) {
            // Every button of the group is compared, not just the expected one, so two radio
            // buttons checked at once would fail.
            const bool expected = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
            EXPECT_EQ(findControl(v, id)->checked, expected) << id << " for " << c.value;
        }
    }
    // A stored origin of 2 survives OK when the buttons are not touched.
    SETTINGS_INFO s = storedSettings();
    s.coordinateOrigin = 2;
    SETTINGS_DIALOG d = openSettingsDialog(s, kDisplayDialog);
    // An empty title pattern is accepted here although the record holds one, because the display
    // dialog does not check that text. The mail dialog refuses the same input.
    ASSERT_TRUE(confirmSettingsDialog(d, u"", u"0"));
    EXPECT_EQ(d.work.coordinateOrigin, 2);
}

TEST(SettingsDialog, HidingTheCoordinatesDisablesTheNineButtons)
{
    ScopedHostPlatform host;
    SETTINGS_DIALOG d = openSettingsDialog(storedSettings(), kDisplayDialog);
    // The two origin buttons, the three for column labels and the four for row labels.
    const int buttons[] = {1055, 1060, 1065, 1066, 1067, 1068, 1069, 1070, 1071};
    // Hides first and shows again on the same dialog, so the second pass proves that disabling is
    // undone.
    for (bool hidden : {true, false}) {
        clickSettingsButton(d, kCoordinatesHiddenBox, hidden);
        const SETTINGS_VIEW v = settingsDialogView(d);
        for (int id : buttons) EXPECT_EQ(findControl(v, id)->enabled, !hidden) << id;
        // Box 32906 sets komiAsInteger, which has nothing to do with coordinates, and must stay
        // enabled in both passes.
        EXPECT_TRUE(findControl(v, 32906)->enabled);
    }
}

// One field carries two boxes: 0 is neither, 1 is the paste guidance, and 2 is the moves in the
// mail body, which outranks the guidance. The value 2 cannot say whether the guidance box was
// checked, so the dialog has to remember that separately.
TEST(SettingsDialog, TheMailBodyOptionOverridesThePasteGuidance)
{
    ScopedHostPlatform host;
    SETTINGS_INFO s = storedSettings();
    s.pasteGuidance = 2;
    SETTINGS_DIALOG d = openSettingsDialog(s, kMailFunctionDialog);
    SETTINGS_VIEW v = settingsDialogView(d);
    EXPECT_TRUE(findControl(v, kMovesInBodyBox)->checked);
    EXPECT_FALSE(findControl(v, kPasteGuidanceBox)->enabled);
    EXPECT_FALSE(findControl(v, kPasteGuidanceBox)->checked);

    clickSettingsButton(d, kMovesInBodyBox, false);
    // The dialog opened on 2 and the guidance box was never checked, so clearing the body box
    // falls back to 0.
    EXPECT_EQ(d.work.pasteGuidance, 0);
    EXPECT_TRUE(findControl(settingsDialogView(d), kPasteGuidanceBox)->enabled);
    clickSettingsButton(d, kPasteGuidanceBox, true);
    EXPECT_EQ(d.work.pasteGuidance, 1);
    clickSettingsButton(d, kMovesInBodyBox, true);
    EXPECT_EQ(d.work.pasteGuidance, 2);
    v = settingsDialogView(d);
    EXPECT_FALSE(findControl(v, kPasteGuidanceBox)->enabled);
    EXPECT_TRUE(findControl(v, kPasteGuidanceBox)->checked);  // keeps its check while disabled
    clickSettingsButton(d, kMovesInBodyBox, false);
    // Here the same click gives 1 instead of 0, because the guidance box was checked before the
    // body option covered it.
    EXPECT_EQ(d.work.pasteGuidance, 1);
}

// A stored value that the list does not offer selects a fallback row, but only for display. With 7
// moves per mail the row " 20" is selected, and after OK the field still holds 7; it changes only
// when an entry is chosen.
TEST(SettingsDialog, ListsSelectTheStoredValueOrTheirFallbackAndKeepIt)
{
    ScopedHostPlatform host;
    const struct {
        int dialog;
        int list;
        int16_t SETTINGS_INFO::*field;
        int stored;
        int row;            // selected
        std::u16string text; // of the selected row
    } cases[] = {
        {250, kMaxMovesList, &SETTINGS_INFO::maxMovesPerMail, 50, 5, u" 50"},
        {250, kMaxMovesList, &SETTINGS_INFO::maxMovesPerMail, 7, 2, u" 20"},   // not in the list
        {250, kWarningHoursList, &SETTINGS_INFO::noAnswerWarningHours, 24, 6, u" 24"},
        {250, kWarningHoursList, &SETTINGS_INFO::noAnswerWarningHours, 3, 0, u"警告しない"},
        {252, kReplaySpeedList, &SETTINGS_INFO::replaySpeed, 15, 2, u"　1.5秒"},
        {252, kReplaySpeedList, &SETTINGS_INFO::replaySpeed, 100, 13, u"　10.0秒"},
        {252, kReplaySpeedList, &SETTINGS_INFO::replaySpeed, 12, 2, u"　1.5秒"},
    };
    for (const auto& c : cases) {
        SETTINGS_INFO s = storedSettings();
        s.*c.field = static_cast<int16_t>(c.stored);
        SETTINGS_DIALOG d = openSettingsDialog(s, c.dialog);
        const SETTINGS_VIEW view = settingsDialogView(d);
        const SETTINGS_LIST* list = listOf(view, c.list);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->selected, c.row) << c.stored;
        EXPECT_EQ(list->entries[c.row].text, c.text) << c.stored;
        ASSERT_TRUE(confirmSettingsDialog(d, u"x", u"0"));
        EXPECT_EQ(d.work.*c.field, c.stored) << "kept unless an entry is picked";
        // The entry is passed by its value, not by its row number. `list` points into `view`, an
        // earlier snapshot, so it stays valid while the dialog changes.
        chooseSettingsEntry(d, c.list, list->entries.back().value);
        EXPECT_EQ(d.work.*c.field, list->entries.back().value);
    }
}

// A language library's longer speed text.
class LongSpeedText : public ScopedHostPlatform {
public:
    bool fetchString(int id, std::u16string& out) override
    {
        // The qualified call reaches the base version; an unqualified one would enter this
        // override again without end.
        if (id != 12501) return HostPlatform::fetchString(id, out);
        out = u"%0.1f seconds";
        return true;
    }
};

// With this format the entry for 1.5 seconds becomes "1.5 seconds", 11 units long, and only its
// first 7 units, "1.5 sec", remain.
TEST(SettingsDialog, ALongerEntryTextIsCutToItsBuffer)
{
    // Must exist before the dialog and its view are built, since the entry texts come from its
    // format string.
    LongSpeedText host;
    const SETTINGS_VIEW v = settingsDialogView(openSettingsDialog(storedSettings(), kDisplayDialog));
    const SETTINGS_LIST* speeds = listOf(v, kReplaySpeedList);
    // One unit of the buffer is not available to the text, hence the limit one below
    // kSettingsEntryUnits.
    for (const SETTINGS_LIST_ENTRY& e : speeds->entries) EXPECT_LE(e.text.size(), size_t{kSettingsEntryUnits - 1});
    EXPECT_EQ(speeds->entries[2].text, u"1.5 sec");
}

// The text counts only while box 1054 is checked. An empty text is then refused and the old
// pattern stays; a text of 20 digits is accepted and cut to its first 16. With the box clear, OK
// accepts whatever was typed and leaves no pattern.
TEST(SettingsDialog, TheTitlePatternIsCheckedAndCutAtOk)
{
    ScopedHostPlatform host;
    const struct {
        bool stored;          // a pattern exists when the dialog opens
        bool clickBox;        // 1054 clicked to this state (when set)
        bool boxState;
        std::u16string typed;
        bool accepted;
        std::optional<std::u16string> pattern;
    } cases[] = {
        {true, false, false, u"第*局目", true, u"第*局目"},
        {true, false, false, u"", false, u"第*局"},
        {true, false, false, u"12345678901234567890", true, u"1234567890123456"},
        {false, false, false, u"ignored", true, std::nullopt},
        {false, true, true, u"*戦", true, u"*戦"},
        {true, true, false, u"第*局", true, std::nullopt},  // clearing the box turns the test off
    };
    for (const auto& c : cases) {
        SETTINGS_INFO s = storedSettings();
        if (!c.stored) s.mailTitlePattern.reset();
        SETTINGS_DIALOG d = openSettingsDialog(s, kMailFunctionDialog);
        const SETTINGS_VIEW v = settingsDialogView(d);
        EXPECT_EQ(v.titlePatternEnabled, c.stored);
        EXPECT_EQ(findControl(v, kTitlePatternBox)->checked, c.stored);
        if (c.clickBox) {
            clickSettingsButton(d, kTitlePatternBox, c.boxState);
            EXPECT_EQ(settingsDialogView(d).titlePatternEnabled, c.boxState);
        }
        EXPECT_EQ(confirmSettingsDialog(d, c.typed, u""), c.accepted) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(d.work.mailTitlePattern, c.pattern);
        // Whether OK was accepted or refused, the record the dialog was opened from is unchanged;
        // results are found only in `d.work`.
        EXPECT_EQ(s.mailTitlePattern, c.stored ? std::optional<std::u16string>(u"第*局") : std::nullopt);
    }
}

// No input makes OK fail. Leading blanks are skipped and reading stops at the first character that
// is not a digit, so " 12x" gives 12, while "-4" gives 0 because a sign is not read. A number that
// is too large is held at kMaxNumberedMoves.
TEST(SettingsDialog, TheNumberedMovesFieldIsReadAsAnUnsignedNumber)
{
    ScopedHostPlatform host;
    const struct {
        std::u16string text;
        int stored;
    } cases[] = {{u"3", 3}, {u"abc", 0}, {u"", 0}, {u" 12x", 12}, {u"-4", 0}, {u"99999999999", kMaxNumberedMoves}};
    for (const auto& c : cases) {
        SETTINGS_DIALOG d = openSettingsDialog(storedSettings(), kDisplayDialog);
        ASSERT_TRUE(confirmSettingsDialog(d, u"", c.text));
        EXPECT_EQ(d.work.numberedMovesBeforeLast, c.stored);
    }
    SETTINGS_INFO s = storedSettings();
    s.numberedMovesBeforeLast = 7;
    EXPECT_EQ(settingsDialogView(openSettingsDialog(s, kDisplayDialog)).numberedMoves, u"7");
}

TEST(SettingsDialog, OnlyCoordinateChangesRedrawAndOnlyHidingLaysOut)
{
    ScopedHostPlatform host;
    const struct {
        int16_t SETTINGS_INFO::*field;
        bool layout;
        bool repaint;
    } cases[] = {
        {&SETTINGS_INFO::rowLabels, false, true},
        {&SETTINGS_INFO::columnLabels, false, true},
        {&SETTINGS_INFO::coordinateOrigin, false, true},
        {&SETTINGS_INFO::coordinatesHidden, true, true},
        {&SETTINGS_INFO::markBranchStates, false, false},
    };
    for (const auto& c : cases) {
        SETTINGS_INFO before = storedSettings();
        SETTINGS_INFO after = before;
        // Only this field differs between the two records, so the result is due to it alone. The
        // row tests a change only as long as the startup default of the field is not 1.
        after.*c.field = 1;
        const SETTINGS_REDRAW r = settingsRedraw(before, after);
        EXPECT_EQ(r.layout, c.layout);
        EXPECT_EQ(r.repaint, c.repaint);
    }
}

}  // namespace

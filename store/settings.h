// The settings record, kept in Settings.dat with the previous copy in "Settings_$.dat".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct WINDOW_PLACE {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Each field carries the tag it is stored under.
struct SETTINGS_INFO {
    WINDOW_PLACE mainWindow;                    // 1
    int32_t lastPlace = 0;                      // 2: low 16 bits group, high 16 bits mode
    int16_t reserved3[2] = {};                  // 3
    WINDOW_PLACE studyWindow;                   // 5
    int16_t showGameSelection = 0;              // 6
    int16_t boardWindowFlag = 0;                // 6
    int16_t studyInOwnWindow = 0;               // 7
    int16_t komiAsInteger = 0;                  // 8
    int16_t numberedMovesBeforeLast = 0;        // 9
    std::optional<std::u16string> mailTitlePattern;  // 10
    int16_t autoCreateMail = 0;                 // 11
    int16_t pasteGuidance = 0;                  // 12: 0 off, 1 guidance, 2 into the mail body
    int16_t maxMovesPerMail = 0;                // 13
    int16_t autoMailIntake = 0;                 // 15
    int16_t noAnswerWarningHours = 0;           // 16
    int16_t omitComments = 0;                   // 17
    WINDOW_PLACE helpWindow;                    // 18
    int16_t showElapsedTimes = 0;               // 19
    int16_t markCommentedStones = 0;            // 20
    int16_t printBoardScale = 0;                // 21: 1 = 100 %, 2 = 75 %, 3 = 50 %
    int16_t printNumberScale = 0;               // 22
    int16_t sendAfterMove = 0;                  // 23
    int16_t askBeforeSendingStudy = 0;          // 24
    int16_t hideUnsentWarning = 0;              // 25
    int16_t reserved26 = 0;                     // 26
    int16_t reserved27 = 0;                     // 27
    int16_t replaySpeed = 0;                    // 30: tenths of a second
    int16_t reserved31 = 0;                     // 31
    int16_t coordinateOrigin = 0;               // 32
    int16_t columnLabels = 0;                   // 33
    int16_t rowLabels = 0;                      // 34
    int16_t largeBoardImages = 0;               // 35
    int16_t coordinatesHidden = 0;              // 36
    int16_t boardDisplayOption = 0;             // 40
    int16_t markBranchStates = 0;               // 41
    int16_t boardWindowValue1 = 0;              // 42
    int16_t boardWindowValue2 = 0;              // 43
    int16_t noAskBeforeAutoSave = 0;            // 50
    int16_t importOption = 0;                   // 51
    int16_t saveSgfCopy = 0;                    // 52
    int32_t reserved53[8] = {};                 // 53
    int16_t sgfEncoding = 0;                    // 54: 0 Shift JIS, 1 UTF-8, 2 UTF-16
    int32_t lastGroupPerMode[8] = {};           // 55: modes 1, 2, 16, 32, 64, 256, 8192, 4096
    int16_t gameListSortAscending = 0;          // 60
    int16_t gameListSortColumn = 0;             // 61
    std::optional<std::u16string> reserved70;   // 70
    std::optional<std::u16string> reserved71;   // 71
    int16_t reserved72 = 0;                     // 72
    int16_t reserved73 = 0;                     // 73
    int16_t reserved74 = 0;                     // 74
};

// Longest settings string kept, terminating zero included.
constexpr int kSettingsStringUnits = 263;

// The bytes of Settings.dat for info.
std::vector<uint8_t> settingsFileBytes(const SETTINGS_INFO& info);
// Reads settings bytes into info (cleared first); false when the load failed
// (values read before the failure stay). Shows 11607 for another version.
bool readSettingsBytes(std::span<const uint8_t> bytes, SETTINGS_INFO& info);

// Loads Settings.dat, or "Settings_$.dat" when it cannot be opened.
bool loadSettings(SETTINGS_INFO& info);
// Saves Settings.dat; the previous file becomes "Settings_$.dat".
bool saveSettings(const SETTINGS_INFO& info);

// What start-up lays over the record after a failed load.
void applyStartupDefaults(SETTINGS_INFO& info, bool japaneseInterface);
// The most numbered moves before the last that the display setting keeps.
constexpr int kMaxNumberedMoves = 999;
// Brings numeric fields read from a file into their ranges, so a damaged or
// foreign file cannot hand the board a negative count or an unknown choice.
void clampSettingRanges(SETTINGS_INFO& info);

// Replaces a 0 in the moves-per-mail and replay-speed fields by their defaults.
void fixZeroSettings(SETTINGS_INFO& info);

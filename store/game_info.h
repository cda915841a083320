// A game's identity entry and the packed dates of the list files.
#pragma once

#include "store/container.h"

#include <cstdint>
#include <string>

// Year 0 means "no date".
struct PACKED_DATE {
    int16_t year = 0;
    int16_t month = 0;
    uint8_t day = 0;
    uint8_t reserved = 0;
};

// In UTC.
struct PACKED_TIME {
    int16_t year = 0;
    int16_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
};

constexpr int kPackedDateSize = 6;
constexpr int kPackedTimeSize = 8;

// Game types (tag 10).
enum GameType : int16_t { kGameTypeViewing = 0, kGameTypeMailGo = 1, kGameTypePlay = 2 };
// Results (tag 12).
enum GameResult : int16_t { kResultNone = 0, kResultBlackWins = 1, kResultWhiteWins = 2, kResultDraw = 3 };
// Margins at or above these mean a win by resignation or on time.
constexpr float kMarginResignation = 1000.0f;
constexpr float kMarginOnTime = 2000.0f;

// Game flags (tag 16).
enum GameFlag : int16_t {
    kGameFlagEnglishMail = 0x001,
    kGameFlagKeepFirstEntry = 0x020,
    kGameFlagExternalRecord = 0x100,
    kGameFlagShowUpdateTime = 0x400,
    kGameFlagFromExternalFile = 0x800,
};

struct GAME_ID_INFO {
    int32_t gameNumber = 0;         // 1
    std::u16string gameName;        // 2
    int32_t blackMember = 0;        // 3: member numbers
    int32_t whiteMember = 0;
    int16_t blackLevel = 0;         // 4: index into the rank list of string 10004
    int16_t whiteLevel = 0;
    int16_t handicap = 0;           // 5: 0 none, 1 free placement, 2-9 stones
    float komi = 0;                 // 6
    PACKED_DATE startDate;          // 7
    PACKED_DATE endDate;            // 8: year 0 = not ended
    int16_t lastReceivedMove = 0;   // 9
    int16_t gameType = 0;           // 10: GameType
    int16_t protectedFlag = 0;      // 11: 1 or more = protected
    int16_t result = 0;             // 12: GameResult
    float margin = 0;               // 13
    int16_t lastSentMove = 0;       // 14
    std::u16string mailSubject;     // 15: or the SGF file name of an external record
    int16_t gameFlags = 0;          // 16: GameFlag bits
    int32_t gameOptions = 0;        // 17: low byte = 13-line board, third byte low bits = warnings
    PACKED_TIME lastUpdate;         // 18
    int32_t cloudFlags = 0;         // 19
    int32_t cloudFileId = 0;        // 20
    std::u16string playerTexts;     // 23
    // Only in an entry handed over outside a list (a game data file).
    std::u16string blackName;       // 21
    std::u16string whiteName;       // 22
};

// Sub-item counts of a list entry and of an entry with the players' names.
constexpr int kGameEntryItems = 21;
constexpr int kGameEntryItemsWithNames = 23;

// Writes the entry as a record item with the given tag (slot index; 255 for an
// entry outside a list). With names, tags 21 and 22 follow tag 23.
void writeGameEntry(ContainerWriter& out, uint8_t tag, const GAME_ID_INFO& entry, bool withNames);

// Reads `count` sub-items of a record item into entry (which starts as given).
// False when an item runs past the end or has a negative length.
bool readGameEntry(ContainerReader& in, int count, GAME_ID_INFO& entry);

// Removes trailing blanks and ideographic spaces, never the first character.
void trimGameName(std::u16string& name);

void writePackedDate(ContainerWriter& out, const PACKED_DATE& date);
bool readPackedDate(ContainerReader& in, PACKED_DATE& date);
void writePackedTime(ContainerWriter& out, const PACKED_TIME& time);
bool readPackedTime(ContainerReader& in, PACKED_TIME& time);

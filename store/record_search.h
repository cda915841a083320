// The search of the stored games for words in their names, players and comments.
// The search window shows what it returns and opens the hit the user clicks.
#pragma once

#include "record/kifu_record.h"
#include "store/game_list.h"
#include "store/member_list.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxSearchWords = 10;
constexpr int kMaxSearchHits = 1024;
constexpr size_t kMaxSearchTextLength = 127;

enum class MatchMode { Any, All };

// Held for the run; all on at start.
struct SEARCH_OPTIONS {
    bool branches = true;        // also search branches and reference sequences
    MatchMode mode = MatchMode::Any;
    bool gameName = true;
    bool players = true;
};

// Cuts at blanks and ideographic spaces, skipping empty pieces; at most 10 words.
std::vector<std::u16string> cutSearchWords(std::u16string_view text);

struct SEARCH_HIT {
    int group = 0;
    int gameNumber = 0;
    int variationId = 0;         // 0: the main record, or a hit in the game's texts
    int moveNumber = 0;          // a hit in the game's texts: the main record's last number
    int shownNumber = 0;         // moveNumber + the record's numberOffset
    std::u16string text;         // the comment; a single blank for a hit in the game's texts
    bool inGameTexts = false;
    std::u16string foundText;    // for a hit in the game's texts: the name that held a word
};

// The texts of a game tested before its comments: its name and its players
// (each with the member it is an alias of).
struct SEARCH_GAME_TEXTS {
    std::u16string gameName;
    std::vector<std::u16string> players;
};
SEARCH_GAME_TEXTS searchGameTexts(const GAME_ID_INFO& game, MEMBER_TABLE& members);

// Searches one game's record tree and appends its hits. False when the hits
// reached kMaxSearchHits, which ends the whole search.
bool searchGameRecord(CKifuRecord& mainRecord, const SEARCH_GAME_TEXTS& texts, const std::vector<std::u16string>& words,
                      const SEARCH_OPTIONS& options, int group, int gameNumber, std::vector<SEARCH_HIT>& hits);

// Opens every game of the list from number 0 to the last (skipping empty slots
// and games that cannot be opened) and searches it. False when the hits reached
// kMaxSearchHits.
bool searchGameList(GAME_LIST& list, MEMBER_TABLE& members, const std::vector<std::u16string>& words,
                    const SEARCH_OPTIONS& options, std::vector<SEARCH_HIT>& hits);

// The move column of a hit: its shown number as "%3d".
std::u16string searchHitNumberText(const SEARCH_HIT& hit);
// The comment column of a hit: its first line, at most 127 characters.
std::u16string searchHitLine(std::u16string_view text);

// The record holding a hit: the main record for id 0, else the first record with
// that id depth-first in child-slot order; null when no record has it any more.
CKifuRecord* findHitRecord(CKifuRecord& mainRecord, int variationId);

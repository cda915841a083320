// What a move mail carries, chosen from the record: the latest moves of the main
// line (the next move) or a line being studied.
#pragma once

#include "mailgo/mail_text.h"
#include "record/kifu_record.h"
#include "store/game_info.h"

#include <string>
#include <vector>

struct MAIL_OPTIONS {
    int maxMoves = 5;           // moves in one mail
    bool sendComments = false;  // a study sequence always carries them
    bool japaneseInterface = true;
    std::u16string titlePattern;
};

struct MAIL_PLAYER_NAMES {
    std::u16string white;
    std::u16string black;
};

// Handicap games number White's first move 2 and write every number one lower.
bool isHandicapRecord(const CKifuRecord& mainRecord);

// The move or pass numbered n in a record, or null.
const KIFU_REC* moveEntryOf(const CKifuRecord& record, int n);
KIFU_REC* moveEntryOf(CKifuRecord& record, int n);

// The moves of the main line up to lastNumber (at most maxMoves of them), or the
// handicap stones when no move is played yet, with the settings line when the
// game is at its start.
MAIL_CONTENT nextMoveContent(const CKifuRecord& mainRecord, const GAME_ID_INFO& game,
                             const MAIL_PLAYER_NAMES& players, const MAIL_OPTIONS& options, int lastNumber);

// The line shown along path (the main record first, each record a child of the
// one before), from the first number of the last record on.
MAIL_CONTENT studyContent(const std::vector<const CKifuRecord*>& path, const GAME_ID_INFO& game,
                          const MAIL_OPTIONS& options);

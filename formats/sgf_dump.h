// A plain-text listing of a game entry and its record tree (morivo-cli sgf dump).
#pragma once

#include "record/kifu_record.h"
#include "store/game_info.h"
#include "store/member_list.h"

#include <string>

// "game name=... black=..." and one line per entry of the record, a child's lines
// following its link, indented by two spaces per level. members may be null.
std::string dumpSgfGame(const GAME_ID_INFO& game, MEMBER_TABLE* members, const CKifuRecord& mainRecord);
// The entry lines alone.
std::string dumpSgfRecord(const CKifuRecord& record, int indent = 0);

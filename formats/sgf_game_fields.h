// The root properties of an SGF text that fill the game entry, shared by the reader
// and the header scan.
#pragma once

#include "formats/sgf_token.h"
#include "store/game_info.h"
#include "store/member_list.h"

#include <optional>
#include <string>

constexpr int kSgfTextPoolSize = 16384;
constexpr int kGameFlagSetupStones = 0x10;

// The seven text slots (EV, GC, GN, RO, BR, WR, PC) in one pool of code units.
struct SGF_TEXT_SLOTS {
    enum Slot { EV, GC, GN, RO, BR, WR, PC, Count };
    std::optional<std::u16string> text[Count];
    int poolUsed = 0;

    // A later occurrence replaces the earlier text; a text that does not fit is dropped.
    void store(Slot slot, std::u16string_view value);
    // EV (or GC), GN and RO joined by ","; empty when none is there. The program's own
    // files carry GC as the game comment only, so it names nothing there.
    std::u16string gameName(bool ownFile) const;
    // "[BR],[WR],[PC]" when any is there, else empty.
    std::u16string playerTexts() const;
};

// The slot of a text-slot token, or -1.
int textSlotOf(int tokenCode);

// Applies SZ, HA, KM, RE, AP or DT to the entry; false for other tokens.
// AP's keep-first-entry flag is reported through keepFirstEntry.
bool applyGameProperty(const SgfTokenizer& token, GAME_ID_INFO& game, bool& keepFirstEntry);

// True when an AP value is the program's application tag.
bool isOwnApplicationTag(std::u16string_view value);

int tagByteOf(const GAME_ID_INFO& game);
bool isSmallBoardGame(const GAME_ID_INFO& game);

// The member of that name, added (when add) when the list has none; 0 when none.
int memberNumberForName(MEMBER_TABLE* members, const std::u16string& name, bool add);

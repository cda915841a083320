/*
 * Reads just enough of a record to fill a scratch entry and propose a name, without building the
 * record tree. scanSgfHeader loads the text and sends SGF to scanSgfHeaderText, while a UGF file
 * yields only its title. The SGF scan runs over tokens up to the first black move, and resolves
 * players and name once the loop has ended.
 */
#include "formats/record_text.h"
#include "formats/sgf_game_fields.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_text.h"
#include "formats/ugf_parse.h"

bool scanSgfHeaderText(std::u16string_view text, GAME_ID_INFO& scratch, MEMBER_TABLE* members,
                       std::u16string& proposedName)
{
    scratch = GAME_ID_INFO{};
    std::u16string own;
    SgfTokenizer t;
    t.dialect = detectSgfDialect(text);
    if (t.dialect == SgfDialect::Own) {
        // The tokenizer works on a view, so the copy without line feeds is held in own, which
        // outlives the loop.
        own = std::u16string(text);
        std::erase(own, u'\n');
        text = own;
    }
    t.text = text;
    SGF_TEXT_SLOTS slots;
    bool sawOpen = false;
    bool ownFile = false;
    for (;;) {
        const int code = t.nextSgfToken();
        if (code == kSgfEndOfText || code == kSgfZero || code == kSgfB) break;
        if (code == kSgfAP && isOwnApplicationTag(t.value)) ownFile = true;
        // Required by applyGameProperty, but the scan has no use for the flag and drops it.
        bool keepFirstEntry = false;
        if (applyGameProperty(t, scratch, keepFirstEntry)) continue;
        if (code == kSgfOpen) sawOpen = true;
        if (code == kSgfPB || code == kSgfPW)
            (code == kSgfPB ? scratch.blackName : scratch.whiteName) =
                trimTrailingBlanks(simpleTextFromStandardValue(t.value));
        const int slot = textSlotOf(code);
        // BR, WR and PC are not part of the name, so they are left out and take no room in the
        // pool.
        if (slot == SGF_TEXT_SLOTS::EV || slot == SGF_TEXT_SLOTS::GC || slot == SGF_TEXT_SLOTS::GN ||
            slot == SGF_TEXT_SLOTS::RO)
            slots.store(static_cast<SGF_TEXT_SLOTS::Slot>(slot), trimTrailingBlanks(simpleTextFromStandardValue(t.value)));
    }
    // Only the last PB and PW count; members are found once, after the text.
    scratch.blackMember = memberNumberForName(members, scratch.blackName, true);
    scratch.whiteMember = memberNumberForName(members, scratch.whiteName, true);
    // Without a name in the text, proposedName keeps what the caller put there.
    if (const std::u16string name = slots.gameName(ownFile); !name.empty()) proposedName = name;
    return sawOpen;
}

bool scanSgfHeader(const std::u16string* path, GAME_ID_INFO& scratch, MEMBER_TABLE* members,
                   std::u16string& proposedName)
{
    // The clipboard has no path and is therefore always scanned as SGF.
    const bool ugf = path && recordFileFormat(*path) == RecordFileFormat::Ugf;
    const std::optional<std::u16string> text = loadRecordText(path, true);
    if (!text) return false;
    if (!ugf) return scanSgfHeaderText(*text, scratch, members, proposedName);
    scratch = GAME_ID_INFO{};
    if (std::u16string name = scanUgfTitle(*text); !name.empty()) proposedName = std::move(name);
    return true;
}

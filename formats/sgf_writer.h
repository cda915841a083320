// The SGF writer: a game entry and its record tree in the program's SGF form.
#pragma once

#include "formats/sgf_text.h"
#include "record/kifu_record.h"

#include <string>
#include <string_view>

// Output character sets (the setting's values).
constexpr int SGF_CHARSET_SHIFT_JIS = 0;
constexpr int SGF_CHARSET_UTF8 = 1;
constexpr int SGF_CHARSET_UTF16 = 2;

// The fields of a game entry that the file holds.
struct SGF_GAME_HEADER {
    std::u16string name;
    std::u16string black;
    std::u16string white;
    std::u16string gameComment;  // written only with game flag 0x10
    int handicap = 0;
    float komi = 0;
    int year = 0, month = 0, day = 0;
    int gameType = 0;
    int gameFlags = 0;
    int result = 0;  // 0 or less none, 1 Black, 3 jigo, other White
    float margin = 0;
    int tag = 0;
    bool smallBoard = false;
    int formatVersion = 0;
};

struct SGF_WRITE_OPTIONS {
    int charset = SGF_CHARSET_UTF8;
    bool forMail = false;          // leaves out variations
    bool omitComments = false;     // with forMail: the "do not send comments" setting
};

// One save's output: the bytes in the chosen character set.
class SgfWriter {
public:
    SgfWriter(const SGF_WRITE_OPTIONS& options, SgfTextForm form);

    // Converts one piece of text to the output character set and appends it.
    void writeSgfText(std::u16string_view text);
    // The nodes of one record from firstIndex on, then ")" and a line break.
    void writeSgfNodes(const CKifuRecord& record, int firstIndex, bool forMail);

    std::string bytes;

private:
    bool writeMarkNode(const CKifuRecord& record, const KIFU_REC& e, int& lineCounter);
    void writeMoveNode(const CKifuRecord& record, const KIFU_REC& e, bool withComments, int& lineCounter);

    SGF_WRITE_OPTIONS options_;
    SgfTextForm form_;
};

// The whole file: byte order mark, root node and the nodes of the main record.
// boardHandicapCount is the board's count of handicap stones at the start of the line.
std::string buildSgfFile(const SGF_GAME_HEADER& header, const CKifuRecord& mainRecord,
                         int boardHandicapCount, const SGF_WRITE_OPTIONS& options);

// True when some text the file would hold contains "]" (the file then uses escapes).
bool sgfTextsNeedEscapes(const SGF_GAME_HEADER& header, const CKifuRecord& mainRecord,
                         const SGF_WRITE_OPTIONS& options);

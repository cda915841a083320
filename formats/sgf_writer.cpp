/*
 * Builds a whole SGF file as a byte string: byte order mark, root node, setup stones, then the
 * nodes of the main record with its variations nested inside. buildSgfFile first scans the texts
 * to choose the plain or the escaped form, because the root node announces that choice and later
 * values must follow it. It then creates one SgfWriter, whose writeSgfNodes walks the entries in
 * order and calls itself for child records. Apart from the byte order mark, text passes through
 * writeSgfText, which converts it to the chosen character set and appends it to bytes.
 */
#include "formats/sgf_writer.h"

#include "formats/code_page.h"
#include "formats/sgf_game_fields.h"
#include "platform/format.h"
#include "platform/utf.h"
#include "record/elapsed.h"

#include <algorithm>

namespace {

// Longest comment written with a move or pass, and the node size a mark's comment must fit.
constexpr int kMaxMoveCommentLength = 10200;
constexpr int kNodeBufferLength = 10239;

bool isWritablePoint(int x, int y) { return x >= 0 && x <= 18 && y >= 0 && y <= 18; }

// Gives the column letter, then the row letter: (3, 15) becomes "dp". Callers check
// isWritablePoint first, since other values would give characters outside "a" to "s".
std::u16string pointLetters(int x, int y)
{
    return {static_cast<char16_t>(u'a' + x), static_cast<char16_t>(u'a' + y)};
}

// An entry without a comment gives an empty view, so callers test only for emptiness. The view
// does not own the text and is meant for use at once.
std::u16string_view commentOf(const CKifuRecord& record, const KIFU_REC& e)
{
    if (e.commentIndex < 0) return {};
    const char16_t* text = record.getComment(e.commentIndex);
    if (!text) return {};
    return {text, static_cast<std::size_t>(record.getCommentLength(e.commentIndex))};
}

// Result 1 with margin 5.5 gives "RE[B+5.5]"; a margin of 1000 or more is a code, not a score, and
// gives "RE[B+R]". Without a result the text is empty and the property disappears from the root
// node.
std::u16string resultText(const SGF_GAME_HEADER& h)
{
    if (h.result <= 0) return {};
    if (h.result == 3) return u"RE[0]";
    const char16_t* winner = h.result == 1 ? u"B+" : u"W+";
    if (h.margin >= 1000) return formatText(u"RE[%sR]", winner);
    return formatText(u"RE[%s%0.1f]", winner, h.margin);
}

bool hasBracket(std::u16string_view text) { return text.find(u']') != std::u16string_view::npos; }

// The plain form reads every backslash of a comment back as a line break, so a comment
// that holds one (taken from another program's file) keeps it only in the escaped form.
bool commentNeedsEscapes(std::u16string_view text)
{
    return hasBracket(text) || text.find(u'\\') != std::u16string_view::npos;
}

// Looks at what writeSgfNodes would write: variations count only outside mail, comments only when
// they are not omitted. One hit anywhere in the tree is enough, because the form holds for the
// whole file. A comment that is later dropped for its length still counts.
bool recordNeedsEscapes(const CKifuRecord& record, const SGF_WRITE_OPTIONS& options)
{
    const bool withComments = !(options.forMail && options.omitComments);
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC& e = *record.entryAt(i);
        if (e.kind == KIFU_LINK) {
            const CKifuRecord* child = options.forMail || e.childSlot == 0 ? nullptr : record.childAt(e.childSlot);
            if (child && recordNeedsEscapes(*child, options)) return true;
        } else if ((isMoveOrPass(e) || e.kind == KIFU_MARK) && withComments && commentNeedsEscapes(commentOf(record, e))) {
            return true;
        }
    }
    return false;
}

}  // namespace

SgfWriter::SgfWriter(const SGF_WRITE_OPTIONS& options, SgfTextForm form) : options_(options), form_(form) {}

void SgfWriter::writeSgfText(std::u16string_view text)
{
    switch (options_.charset) {
    case SGF_CHARSET_UTF16:
        // The low byte goes first, to agree with the FF FE mark that buildSgfFile puts at the
        // start.
        for (const char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        break;
    case SGF_CHARSET_UTF8:
        bytes += utf16ToUtf8(text);
        break;
    default:
        bytes += encodeCodePageLenient(kCodePageShiftJis, text);
        break;
    }
}

// A mark's node; false when the mark type has no property (nothing written).
bool SgfWriter::writeMarkNode(const CKifuRecord& record, const KIFU_REC& e, int& lineCounter)
{
    if (!isWritablePoint(e.x, e.y)) return false;
    const std::u16string at = pointLetters(e.x, e.y);
    std::u16string node;
    switch (e.markType) {
    case MARK_TYPE_CIRCLE: node = u";CR[" + at + u"]"; break;
    case MARK_TYPE_SQUARE: node = u";SQ[" + at + u"]"; break;
    case MARK_TYPE_TRIANGLE: node = u";TR[" + at + u"]"; break;
    case MARK_TYPE_CROSS: node = u";MA[" + at + u"]"; break;
    case MARK_TYPE_CAPITAL_LETTER:
    case MARK_TYPE_SMALL_LETTER:
        // Codes 0 to 25 map to the 26 letters, so small-letter code 2 becomes "c". A higher code
        // would run past "Z" or "z", and the mark is left out.
        if (e.labelCode > 25) return false;
        node = u";LB[" + at + u":" +
               static_cast<char16_t>((e.markType == MARK_TYPE_CAPITAL_LETTER ? u'A' : u'a') + e.labelCode) + u"]";
        break;
    case MARK_TYPE_SIGN_LABEL: node = u";LB[" + at + u":+]"; break;
    case MARK_TYPE_SIGN_LABEL_SMALL: node = u";LB[" + at + u":-]"; break;
    default: return false;
    }
    const std::u16string_view comment = commentOf(record, e);
    const bool withComments = !(options_.forMail && options_.omitComments);
    if (withComments && !comment.empty()) {
        // The comment must fit beside the mark: ";CR[dd]" takes 7 characters, which leaves room
        // for at most 10231. The length is taken before escaping. A longer comment is dropped
        // whole, but the mark itself is still written.
        if (static_cast<int>(comment.size()) < kNodeBufferLength - static_cast<int>(node.size()))
            node += u"C[" + sgfCommentValue(comment, form_) + u"]";
        // A mark never breaks the line itself; the raised counter makes the next move node do it.
        lineCounter = 10;
    }
    writeSgfText(node);
    return true;
}

// The colour comes from the parity of the move number and not from the entry's kind, so number 1
// is "B" and number 2 is "W". This is why numbering must keep alternating, with passes counted as
// moves.
void SgfWriter::writeMoveNode(const CKifuRecord& record, const KIFU_REC& e, bool withComments, int& lineCounter)
{
    const char16_t colour = (e.number % 2 != 0) ? u'B' : u'W';
    std::u16string_view comment = withComments ? commentOf(record, e) : std::u16string_view();
    // An overlong comment is dropped, not cut. The move and its elapsed time stay.
    if (static_cast<int>(comment.size()) > kMaxMoveCommentLength) comment = {};
    std::u16string node = u";";
    node.push_back(colour);
    // A move off the grid has no letters to write, so it goes out as a pass. "tt" is coordinate 19
    // twice, one beyond the last line. Elapsed time is written only for real moves.
    const bool pass = e.kind == KIFU_PASS || !isWritablePoint(e.x, e.y);
    if (pass) {
        node += u"[tt]";
        if (!comment.empty()) node += u"C[" + sgfCommentValue(comment, form_) + u"]";
    } else {
        node += u"[" + pointLetters(e.x, e.y) + u"]";
        // The time stands in front of the comment, as in "C[<12>good move]", where
        // parseElapsedPrefix looks for it. A move with time but no comment still gets a C property
        // to carry it.
        const std::u16string time = e.elapsed != 0 ? formatText(u"<%d>", elapsedSeconds(e.elapsed)) : u"";
        if (!comment.empty() || !time.empty()) node += u"C[" + time + sgfCommentValue(comment, form_) + u"]";
    }
    // Ten short moves share a line. Setting the counter to 10 makes the increment below reach 11,
    // so a node with a comment ends its line at once.
    if (!comment.empty()) lineCounter = 10;
    if (++lineCounter >= 10) {
        node += u"\r\n";
        lineCounter = 0;
    }
    writeSgfText(node);
}

// Each call writes one closing bracket at its end, and the caller must have written the opening
// one: buildSgfFile for the main record, the link case below for a child. The line counter is
// local, so each record counts its lines afresh.
void SgfWriter::writeSgfNodes(const CKifuRecord& record, int firstIndex, bool forMail)
{
    const bool withComments = !(forMail && options_.omitComments);
    int lineCounter = 0;
    for (int i = firstIndex < 0 ? 0 : firstIndex; i < record.getEntryCount(); ++i) {
        const KIFU_REC& e = *record.entryAt(i);
        switch (e.kind) {
        case KIFU_LINK:
            if (forMail) break;
            if (const CKifuRecord* child = e.childSlot > 0 ? record.childAt(e.childSlot) : nullptr) {
                writeSgfText(u"(\r\n");
                // A child is written in full from entry 0. Passing false is right here because
                // links are skipped for mail before this point.
                writeSgfNodes(*child, 0, false);
            }
            break;
        case KIFU_MARK:
            writeMarkNode(record, e, lineCounter);
            break;
        // Only setup stones from firstIndex on arrive here, each getting a node of its own;
        // earlier ones already stand in the root node.
        case KIFU_SETUP_BLACK:
        case KIFU_SETUP_WHITE:
            if (isWritablePoint(e.x, e.y))
                writeSgfText((e.kind == KIFU_SETUP_BLACK ? u";AB[" : u";AW[") + pointLetters(e.x, e.y) + u"]");
            break;
        case KIFU_PASS:
        case KIFU_BLACK:
        case KIFU_WHITE:
            writeMoveNode(record, e, withComments, lineCounter);
            break;
        default:
            break;
        }
    }
    writeSgfText(u")\r\n");
}

// The game comment counts only when its flag is set, the same condition under which buildSgfFile
// writes it. The header texts are tested for "]" alone, while record comments also count for a
// backslash.
bool sgfTextsNeedEscapes(const SGF_GAME_HEADER& header, const CKifuRecord& mainRecord,
                         const SGF_WRITE_OPTIONS& options)
{
    if (hasBracket(header.name) || hasBracket(header.black) || hasBracket(header.white)) return true;
    if ((header.gameFlags & kGameFlagSetupStones) && hasBracket(header.gameComment)) return true;
    return recordNeedsEscapes(mainRecord, options);
}

std::string buildSgfFile(const SGF_GAME_HEADER& h, const CKifuRecord& mainRecord, int boardHandicapCount,
                         const SGF_WRITE_OPTIONS& options)
{
    const SgfTextForm form =
        sgfTextsNeedEscapes(h, mainRecord, options) ? SgfTextForm::Escaped : SgfTextForm::Plain;
    SgfWriter w(options, form);
    // The mark is stored as raw bytes; sent through writeSgfText it would be converted as if it
    // were text. Shift_JIS has no mark and relies on its CA property, while UTF-16 has the mark
    // but no CA.
    if (options.charset == SGF_CHARSET_UTF16) w.bytes = "\xFF\xFE";
    else if (options.charset == SGF_CHARSET_UTF8) w.bytes = "\xEF\xBB\xBF";

    const char16_t* charsetProperty = options.charset == SGF_CHARSET_SHIFT_JIS ? u"CA[Shift_JIS]"
                                      : options.charset == SGF_CHARSET_UTF8    ? u"CA[UTF-8]"
                                                                               : u"";
    // The flags are printed as a signed 16-bit number, so 0x8000 appears as -32768.
    std::u16string application = formatText(u"Type=%d,Flag=%d,Tag=%d,FV=%d", h.gameType,
                                            static_cast<int16_t>(h.gameFlags), h.tag, h.formatVersion);
    // Readers that know the escaped form look for this field; older ones stop before it.
    if (form == SgfTextForm::Escaped) application += u",Esc=1";
    const int size = h.smallBoard ? 13 : 19;
    const std::u16string result = resultText(h);
    // The stones on the board decide whether HA appears, but its value is the header's handicap.
    // With fewer than two stones the property is left out.
    if (boardHandicapCount >= 2)
        w.writeSgfText(formatText(u"(;%sFF[3]GM[1]SZ[%d]HA[%d]KM[%1.1f]%sAP[Morivo:%s]\r\n", charsetProperty, size,
                                  h.handicap, h.komi, result, application));
    else
        w.writeSgfText(formatText(u"(;%sFF[3]GM[1]SZ[%d]KM[%1.1f]%sAP[Morivo:%s]\r\n", charsetProperty, size, h.komi,
                                  result, application));
    w.writeSgfText(formatText(u"GN[%s]\r\nPB[%s]PW[%s]\r\n", sgfSimpleValue(h.name, form),
                              sgfSimpleValue(h.black, form), sgfSimpleValue(h.white, form)));
    if ((h.gameFlags & kGameFlagSetupStones) && !h.gameComment.empty())
        w.writeSgfText(formatText(u"GC[%s]\r\n", sgfSimpleValue(h.gameComment, form)));
    // The year alone decides whether a date is written. Parts are padded with zeros: 2004, 3, 7
    // gives "DT[2004-03-07]".
    if (h.year > 0) w.writeSgfText(formatText(u"DT[%04d-%02d-%02d]\r\n", h.year, h.month, h.day));

    // Entries written as setup in the root node must be skipped by the walk, or the stones would
    // appear again as moves.
    int firstIndex = 0;
    // The first boardHandicapCount entries are taken as the handicap stones without looking at
    // their kind. A count beyond the end of the record is harmless to the walk, which then writes
    // only the closing bracket.
    if (boardHandicapCount >= 2) {
        std::u16string stones = u"AB";
        for (int i = 0; i < boardHandicapCount && i < mainRecord.getEntryCount(); ++i) {
            const KIFU_REC& e = *mainRecord.entryAt(i);
            if (isWritablePoint(e.x, e.y)) stones += u"[" + pointLetters(e.x, e.y) + u"]";
        }
        w.writeSgfText(stones + u"\r\n");
        firstIndex = boardHandicapCount;
    } else if (mainRecord.setupCount >= 1) {
        const int count = std::min(mainRecord.setupCount, mainRecord.getEntryCount());
        // One pass for each colour gathers its stones under a single property even when the
        // entries are mixed. A colour without stones writes nothing, since a property needs a
        // value.
        for (const uint8_t kind : {KIFU_SETUP_BLACK, KIFU_SETUP_WHITE}) {
            std::u16string stones = kind == KIFU_SETUP_BLACK ? u"AB" : u"AW";
            bool any = false;
            for (int i = 0; i < count; ++i) {
                const KIFU_REC& e = *mainRecord.entryAt(i);
                if (e.kind != kind || !isWritablePoint(e.x, e.y)) continue;
                stones += u"[" + pointLetters(e.x, e.y) + u"]";
                any = true;
            }
            if (any) w.writeSgfText(stones + u"\r\n");
        }
        firstIndex = mainRecord.setupCount;
    }
    w.writeSgfNodes(mainRecord, firstIndex, options.forMail);
    // A member is not moved automatically on return, so without std::move the whole output would
    // be copied.
    return std::move(w.bytes);
}

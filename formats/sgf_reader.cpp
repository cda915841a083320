/*
 * Turns SGF text into a tree of move records and fills a game entry from its properties.
 * readSgfRecord settles the dialect, lets SgfTreeBuilder::run() dispatch the tokens, and then
 * completes the game entry and the board from what was gathered. The builder's handlers share a
 * stack of open records, the number of the last move in the current line, and the entry that a
 * comment would join. Brackets push and pop that stack, while moves, stones and marks append to
 * its top. The main record must exist before the builder is made, because it is the bottom of the
 * stack.
 */
#include "formats/sgf_reader.h"

#include "formats/record_text.h"
#include "formats/sgf_game_fields.h"
#include "formats/sgf_text.h"
#include "formats/ugf_reader.h"
#include "platform/platform.h"
#include "record/annotation.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A tree has ids for this many variations; more would only cost memory and time.
constexpr int kMaxVariations = 65535;

// The properties applyGameProperty takes; asked first, as most tokens are moves.
bool isGameProperty(int code) { return (code >= kSgfSZ && code <= kSgfAP) || code == kSgfDT; }

// The entry a following comment belongs to.
struct ANNOTATABLE {
    // Null while no entry can take a comment; addComment then drops the text.
    CKifuRecord* record = nullptr;
    int index = -1;
};

// Holds views into the text and references to the board's records, so the text must stay unchanged
// and alive while the builder runs. One builder reads one game tree: finished_ is set at the
// outermost ")" and is not cleared again.
class SgfTreeBuilder {
public:
    SgfTreeBuilder(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members, std::u16string_view text,
                   SgfDialect dialect)
        : game_(game), members_(members)
    {
        tokens_.text = text;
        tokens_.dialect = dialect;
        path_.push_back(board.mainRecord);
    }

    void run();

    // Deepest bracket nesting met, counting the outermost bracket and the skipped ones too.
    int maxDepth = 0;
    // Black stones at the head of the main record, as counted from AB; the HA property does not
    // enter here.
    int handicapStones = 0;
    bool ownFile = false;  // the text carries the program's application tag
    SGF_TEXT_SLOTS slots;

private:
    CKifuRecord& current() { return *path_.back(); }
    bool isOffBoard(int x, int y) const;
    bool openVariation();
    void closeBracket();
    void addMove(bool black);
    void addSetupStone(bool black);
    void addMark(uint8_t markType, uint8_t labelCode);
    void addLabel();
    void addComment();
    void setPlayer(bool black);
    void resolvePlayers();
    KIFU_REC* append(const KIFU_REC& entry, bool annotatable);

    GAME_ID_INFO& game_;
    MEMBER_TABLE* members_;
    SgfTokenizer tokens_;
    // The main record is at the front and the record being filled at the back; the front is not
    // popped, so current() is valid throughout.
    std::vector<CKifuRecord*> path_;
    // Tells closeBracket whether this bracket pushed a record. The outermost bracket and the
    // skipped ones push false.
    std::vector<bool> openedVariation_;  // per open bracket
    int depth_ = 0;
    // Depth of the bracket where skipping began, or 0 when nothing is skipped.
    int skipFromDepth_ = 0;  // inside a variation that has no room: its nodes are dropped
    int variations_ = 0;
    // Number of the last move in the current line. Black moves take odd numbers and White even
    // ones, which addMove relies on.
    int n_ = 0;
    bool finished_ = false;
    // Set between the opening of a variation and its first move, while it can still turn from a
    // branch into a reference.
    bool pendingFirstMove_ = false;
    // Record and index of the link to the newest variation, so that addMove can change the link's
    // type afterwards.
    CKifuRecord* linkOwner_ = nullptr;
    int linkIndex_ = -1;
    ANNOTATABLE last_;
    std::optional<std::u16string> blackPlayer_, whitePlayer_;
};

// The size is asked of the game entry for each point, so a change to the entry counts from the
// next point on. The highest index is 12 on a small board and 18 otherwise.
bool SgfTreeBuilder::isOffBoard(int x, int y) const
{
    const int maxIndex = isSmallBoardGame(game_) ? 12 : 18;
    return x > maxIndex || y > maxIndex;
}

KIFU_REC* SgfTreeBuilder::append(const KIFU_REC& entry, bool annotatable)
{
    KIFU_REC* stored = current().appendKifuRecord(entry);
    // If the entry could not be stored, last_ is cleared, so that its comment does not land on an
    // earlier entry. Setup stones and filled-in passes come with annotatable false and leave last_
    // as it was.
    if (annotatable) last_ = stored ? ANNOTATABLE{&current(), stored->index} : ANNOTATABLE{};
    return stored;
}

// Puts a link entry into the current record, creates the child it points to and makes that child
// current. On false, the path, n_ and the parent's entries are as before, and run() skips the
// variation.
bool SgfTreeBuilder::openVariation()
{
    CKifuRecord& parent = current();
    if (static_cast<int>(path_.size()) > kMaxPathDepth || variations_ >= kMaxVariations) return false;
    const int slot = parent.findFreeChildSlot();
    if (slot < 0) return false;
    // The reference form below moves n_ back before it is known whether the link can be stored.
    const int savedN = n_;
    KIFU_REC link = makeKifuEntry(KIFU_LINK, n_);
    link.childSlot = static_cast<uint8_t>(slot);
    link.branchNumber = static_cast<uint8_t>(parent.findFreeBranchNumber());
    link.linkType = LINK_BRANCH;
    pendingFirstMove_ = true;
    // A bracket tagged R replaces the last move instead of following it. With n_ at 5 the link is
    // numbered 5, n_ drops to 4 and the child starts at 5; an untagged variation would start at 6.
    // The type is already settled, so the first move must not change it again.
    if (tokens_.bracketTag == u'R') {
        n_ -= 1;
        link.linkType = LINK_REFERENCE;
        pendingFirstMove_ = false;
    }
    KIFU_REC* stored = parent.appendKifuRecord(link);
    CKifuRecord* child = stored ? parent.createChildRecord(parent.level + 1, n_ + 1) : nullptr;
    if (!child) {
        // A link must not stay behind without the child it points to.
        if (stored) parent.deleteKifuRecord(stored);
        n_ = savedN;
        pendingFirstMove_ = false;
        return false;
    }
    // The slot the child really took replaces the one guessed for the link.
    stored->childSlot = static_cast<uint8_t>(child->slotInParent);
    child->handicapCount = handicapStones;
    child->recordKind = link.linkType;
    child->branchNumber = link.branchNumber;
    child->numberOffset = handicapStones >= 2 ? -1 : 0;
    linkOwner_ = &parent;
    linkIndex_ = stored->index;
    path_.push_back(child);
    ++variations_;
    return true;
}

void SgfTreeBuilder::closeBracket()
{
    if (depth_ == 0) return;  // a stray ")" before the game tree
    --depth_;
    const bool opened = openedVariation_.back();
    openedVariation_.pop_back();
    pendingFirstMove_ = false;
    // The outermost bracket has no record to pop. Ending here means that further game trees in the
    // text are not read; run() rebuilds the main record's labels after its loop.
    if (depth_ == 0) {
        finished_ = true;
        return;
    }
    // Skipping ends with the bracket that began it. If it began at depth 3, closing a nested
    // bracket leaves depth_ at 3 and skipping goes on; closing the bracket itself leaves 2 and
    // ends it.
    if (skipFromDepth_ > depth_) skipFromDepth_ = 0;
    if (!opened) return;
    current().rebuildSignLabels();
    // The parent becomes current again, and numbering must resume from its own last move, not from
    // the variation's.
    path_.pop_back();
    // The line below gets its labels when it closes itself.
    n_ = current().getLastNumber();
}

// Appends a move so that its number always fits its colour, which may first turn the variation
// into a reference or fill in a pass. n_ advances only for entries that were really stored.
void SgfTreeBuilder::addMove(bool black)
{
    const int parity = black ? 1 : 0;
    // A point beyond the board is read as a pass too: "tt" parses to 19,19, which is outside even
    // the large board.
    const bool pass = tokens_.x == kSgfPassCoordinate || tokens_.y == kSgfPassCoordinate ||
                      isOffBoard(tokens_.x, tokens_.y);
    if (pendingFirstMove_) {
        pendingFirstMove_ = false;
        // A variation that starts with the other colour is an alternative to the move it follows.
        if ((n_ + 1) % 2 != parity && n_ >= 1 && linkOwner_) {
            // With n_ at 5, Black's move, a variation starting with Black would need number 6,
            // which is White's. Stepping back to 4 gives the new move number 5, beside the one it
            // replaces. The link and the child must both be marked as a reference.
            n_ -= 1;
            if (KIFU_REC* link = linkOwner_->entryAt(linkIndex_)) link->linkType = LINK_REFERENCE;
            CKifuRecord& child = current();
            child.recordKind = RECORD_REFERENCE;
            // Marks and stones read before the move now follow the move before the replaced one.
            for (int i = 0; i < child.getEntryCount(); ++i) child.entryAt(i)->number = static_cast<int16_t>(n_);
            if (child.getEntryCount() > 0) child.firstNumber = child.lastNumber = n_;
        }
    }
    // A move of the wrong colour for its number: the other side passed in between.
    if ((n_ + 1) % 2 != parity && append(makeKifuEntry(KIFU_PASS, n_ + 1), false)) ++n_;
    // If the game opens with White, n_ is 0 and White would get 1; the pass above takes 1, and
    // White's move is stored as 2.
    KIFU_REC entry = pass ? makeKifuEntry(KIFU_PASS, n_ + 1)
                          : makeKifuEntry(black ? KIFU_BLACK : KIFU_WHITE, n_ + 1, tokens_.x, tokens_.y);
    if (append(entry, true)) ++n_;
}

void SgfTreeBuilder::addSetupStone(bool black)
{
    if (isOffBoard(tokens_.x, tokens_.y)) return;
    // Tells a set-up position from a handicap game; it is looked up again for each stone.
    const bool setupPosition = (game_.gameFlags & kGameFlagSetupStones) != 0;
    CKifuRecord& record = current();
    // Initial setup stones come first in their record, handicap stones first in the main
    // record (the writer puts the first entries into the root); any other is put on during the game.
    if (n_ <= 1 && setupPosition && record.getEntryCount() == record.setupCount) {
        // Comparing the entry count with setupCount holds only while nothing but setup stones has
        // been stored. These stones carry number 0, and n_ returns to 0 so that the first move is
        // 1.
        if (append(makeKifuEntry(black ? KIFU_SETUP_BLACK : KIFU_SETUP_WHITE, 0, tokens_.x, tokens_.y), false)) {
            n_ = 0;
            ++record.setupCount;
        }
    } else if (n_ <= 1 && black && !setupPosition && path_.size() == 1 &&
               record.getEntryCount() == handicapStones) {
        // Handicap stones share number 1: four AB points give four entries numbered 1,
        // handicapStones 4 and n_ 1, so White's first move is 2 without a filled-in pass. A mark
        // or move stored earlier makes the counts differ and sends the stone to the last case.
        if (append(makeKifuEntry(KIFU_BLACK, 1, tokens_.x, tokens_.y), false)) {
            ++handicapStones;
            n_ = 1;
        }
    } else {
        // A stone put on during play takes the number of the last move and leaves n_ alone, so the
        // colours keep their turns.
        append(makeKifuEntry(black ? KIFU_SETUP_BLACK : KIFU_SETUP_WHITE, n_, tokens_.x, tokens_.y), false);
    }
}

void SgfTreeBuilder::addMark(uint8_t markType, uint8_t labelCode)
{
    if (isOffBoard(tokens_.x, tokens_.y)) return;
    // A mark belongs to the position after move n_ and does not advance it.
    KIFU_REC mark = makeKifuEntry(KIFU_MARK, n_, tokens_.x, tokens_.y);
    mark.markType = markType;
    mark.labelCode = labelCode;
    append(mark, true);
}

void SgfTreeBuilder::addLabel()
{
    const char16_t c = tokens_.label;
    // Letters are stored as an offset from the first of their kind, so "c" becomes 2 with the
    // small-letter type, while a sign keeps its character code. Other characters become a mark
    // with type and code 0.
    if (c >= u'a' && c <= u'z') addMark(MARK_TYPE_SMALL_LETTER, static_cast<uint8_t>(c - u'a'));
    else if (c >= u'A' && c <= u'Z') addMark(MARK_TYPE_CAPITAL_LETTER, static_cast<uint8_t>(c - u'A'));
    else if (c == u'+') addMark(MARK_TYPE_SIGN_LABEL, static_cast<uint8_t>(c));
    else if (c == u'-') addMark(MARK_TYPE_SIGN_LABEL_SMALL, static_cast<uint8_t>(c));
    else addMark(0, 0);
}

void SgfTreeBuilder::addComment()
{
    if (!last_.record) return;  // a root comment
    // The entry is looked up by index at each use rather than held by pointer.
    KIFU_REC* entry = last_.record->entryAt(last_.index);
    if (!entry) return;
    std::u16string text = tokens_.dialect == SgfDialect::Standard ? commentFromStandardValue(tokens_.value)
                                                                  : commentFromOwnValue(tokens_.value);
    // A leading "<75>" is taken off the text and stored as the time of the move. A comment that
    // held nothing else ends at the next line without a stored text.
    if (const int16_t elapsed = parseElapsedPrefix(text)) entry->elapsed = elapsed;
    if (text.empty()) return;
    // A second comment for the same entry joins the first rather than replacing it.
    if (entry->commentIndex >= 0) {
        if (const char16_t* before = last_.record->getComment(entry->commentIndex))
            text = std::u16string(before, static_cast<std::size_t>(last_.record->getCommentLength(entry->commentIndex))) +
                   u"\r\n" + text;
    }
    const int index = last_.record->addComment(static_cast<int>(text.size()), text.data(), false);
    // If the store refuses the text, the entry keeps the comment index it had.
    if (index >= 0) entry->commentIndex = static_cast<int16_t>(index);
}

// The member is found after the text: only the last PB and PW count, and a text full
// of them must not fill the member list or spend its time searching it.
void SgfTreeBuilder::setPlayer(bool black)
{
    // The trimmed result is a view into a temporary string, so it has to be copied within this
    // statement.
    std::u16string name(trimTrailingBlanks(simpleTextFromStandardValue(tokens_.value)));
    // A blank name does not displace one read earlier.
    if (!name.empty()) (black ? blackPlayer_ : whitePlayer_) = std::move(name);
}

void SgfTreeBuilder::resolvePlayers()
{
    // A colour without a name in the text keeps the member and name the entry already has.
    if (blackPlayer_) {
        game_.blackMember = memberNumberForName(members_, *blackPlayer_, true);
        game_.blackName = *blackPlayer_;
    }
    if (whitePlayer_) {
        game_.whiteMember = memberNumberForName(members_, *whitePlayer_, true);
        game_.whiteName = *whitePlayer_;
    }
}

// Reads tokens until the game tree closes or the text ends, then finishes the records still on the
// path and the player names.
void SgfTreeBuilder::run()
{
    while (!finished_) {
        const int code = tokens_.nextSgfToken();
        if (code == kSgfEndOfText || code == kSgfZero) break;
        // Brackets still have to be counted while skipping, or the end of the skipped variation
        // could not be found.
        if (skipFromDepth_ > 0 && code != kSgfOpen && code != kSgfClose) continue;
        // Asked before applyGameProperty, since AP is among the codes passed to it and a handled
        // property goes straight to the next token.
        if (code == kSgfAP && isOwnApplicationTag(tokens_.value)) ownFile = true;
        bool keepFirstEntry = false;
        if (isGameProperty(code) && applyGameProperty(tokens_, game_, keepFirstEntry)) {
            if (keepFirstEntry) {
                current().keepFirstEntry = 1;
                current().numberOffset = -1;
            }
            continue;
        }
        if (const int slot = textSlotOf(code); slot >= 0) {
            slots.store(static_cast<SGF_TEXT_SLOTS::Slot>(slot),
                        trimTrailingBlanks(simpleTextFromStandardValue(tokens_.value)));
            continue;
        }
        switch (code) {
        case kSgfOpen: {
            ++depth_;
            maxDepth = std::max(maxDepth, depth_);
            // The first bracket is the main record itself, so variations start at depth 2. Inside
            // a skipped variation no new ones are opened, and skipFromDepth_ keeps the depth where
            // skipping began.
            const bool opened = depth_ > 1 && skipFromDepth_ == 0 && openVariation();
            if (depth_ > 1 && !opened && skipFromDepth_ == 0) skipFromDepth_ = depth_;
            // Pushed for refused brackets as well, because closeBracket pops one flag for each.
            openedVariation_.push_back(opened);
            break;
        }
        case kSgfClose: closeBracket(); break;
        case kSgfB: addMove(true); break;
        case kSgfW: addMove(false); break;
        case kSgfAB: addSetupStone(true); break;
        case kSgfAW: addSetupStone(false); break;
        case kSgfMA: addMark(MARK_TYPE_CROSS, 0); break;
        case kSgfTR: addMark(MARK_TYPE_TRIANGLE, 0); break;
        case kSgfCR: addMark(MARK_TYPE_CIRCLE, 0); break;
        case kSgfSQ: addMark(MARK_TYPE_SQUARE, 0); break;
        case kSgfLB: addLabel(); break;
        case kSgfC: addComment(); break;
        case kSgfPB: setPlayer(true); break;
        case kSgfPW: setPlayer(false); break;
        default: break;  // FF, GM, ";"
        }
    }
    // Records left open by a text that ends early are complete as they are.
    for (CKifuRecord* record : path_) record->rebuildSignLabels();
    resolvePlayers();
}

// Fills in what can be decided only after the whole text is read. Empty texts leave the entry's
// fields as they are.
void finishGameEntry(GAME_ID_INFO& game, const SGF_TEXT_SLOTS& slots, bool ownFile, const SGF_READ_OPTIONS& options,
                     const CIgoBoardBase& board)
{
    if (!options.keepGameName) {
        const std::u16string name = slots.gameName(ownFile);
        if (!name.empty()) game.gameName = name;
    }
    const auto& gc = slots.text[SGF_TEXT_SLOTS::GC];
    // The game comment fills the mail subject of a set-up position only, and does not overwrite
    // one already there.
    if ((game.gameFlags & kGameFlagSetupStones) && gc && game.mailSubject.empty()) game.mailSubject = *gc;
    if (const std::u16string texts = slots.playerTexts(); !texts.empty()) game.playerTexts = texts;
    if (board.workingMode == kModeProblems && tagByteOf(game) == 0) {
        game.gameType = 3;
        // Replaces the second byte with 0x40 and keeps the other three: 0x0001 becomes 0x4001.
        game.gameOptions = static_cast<int32_t>((static_cast<uint32_t>(game.gameOptions) & ~0xFF00u) | 0x4000u);
    }
    if (options.mode != SGF_READ_SCRATCH) {
        // The stamp is kept in UTC, as every other reader of it expects.
        const DATE_TIME now = platform().utcNow();
        game.lastUpdate.year = static_cast<int16_t>(now.year);
        game.lastUpdate.month = static_cast<int16_t>(now.month);
        game.lastUpdate.day = static_cast<uint8_t>(now.day);
        game.lastUpdate.hour = static_cast<uint8_t>(now.hour);
        game.lastUpdate.minute = static_cast<uint8_t>(now.minute);
        game.lastUpdate.second = static_cast<uint8_t>(now.second);
        game.gameFlags = static_cast<int16_t>(game.gameFlags | kGameFlagShowUpdateTime);
    }
}

}  // namespace

// Reads only as far as the root node can reach. A second node, a second "(", a ")" or a move
// before the application tag settles on Standard, and so does a text without the tag.
SgfDialect detectSgfDialect(std::u16string_view text)
{
    SgfTokenizer t;
    t.text = text;
    t.dialect = SgfDialect::Standard;
    int nodes = 0;
    bool opened = false;
    for (;;) {
        const int code = t.nextSgfToken();
        if (code == kSgfEndOfText || code == kSgfZero || code == kSgfClose || code == kSgfB || code == kSgfW)
            return SgfDialect::Standard;
        if (code == kSgfOpen) {
            if (opened) return SgfDialect::Standard;
            opened = true;
        } else if (code == kSgfNode && ++nodes == 2) {
            return SgfDialect::Standard;
        } else if (code == kSgfAP) {
            // The escaped form of the program's files reads like any other file.
            if (!isOwnApplicationTag(t.value) || t.value.find(u",Esc=1") != std::u16string::npos)
                return SgfDialect::Standard;
            return SgfDialect::Own;
        }
    }
}

void readSgfRecord(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                   const SGF_READ_OPTIONS& options, std::u16string text)
{
    // The order matters here: the builder takes the main record and a view of the text when it is
    // made, so both must be ready, and the text must not change afterwards.
    cleanRecordText(text, true);
    board.createMainRecord();
    board.handicapCount = 0;
    const SgfDialect dialect = detectSgfDialect(text);
    // In the own dialect the tokenizer does not skip line feeds as blanks. One left between
    // properties would count as an unknown stretch and swallow the value after it.
    if (dialect == SgfDialect::Own) std::erase(text, u'\n');
    SgfTreeBuilder builder(board, game, members, text, dialect);
    builder.run();
    finishGameEntry(game, builder.slots, builder.ownFile, options, board);

    CKifuRecord& main = *board.mainRecord;
    board.refreshTree();
    // Nesting of four brackets or fewer is left unmerged. The tree is refreshed a second time only
    // if merging changed it.
    if (builder.maxDepth > 4 && options.mergeContinuations && mergeMainLineContinuations(main)) board.refreshTree();
    applyProblemMarkers(main, nullptr);
    main.handicapCount = builder.handicapStones;
    if (builder.handicapStones > 1) main.numberOffset = -1;
    // The stones actually found go into handicapCount, while gameHandicapCount further down takes
    // the figure from the game entry; the two can differ.
    board.handicapCount = builder.handicapStones;
    // Copied after the line above has settled it for two or more handicap stones.
    board.numberOffset = main.numberOffset;
    board.gameHandicapCount = game.handicap;
    board.gameKomi = game.komi;
    board.gameHasResult = game.result > 0;
    board.gameTagByte = static_cast<uint8_t>(tagByteOf(game));
    board.setBoardSize(isSmallBoardGame(game));
    board.setGamePlayersInfo();
    board.showEnd(false);
    board.updateRecordButtons();
}

bool readSgfText(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                 const SGF_READ_OPTIONS& options, const std::u16string* path)
{
    if (path && recordFileFormat(*path) == RecordFileFormat::Ugf) return readUgfText(board, game, members, options, *path);
    std::optional<std::u16string> text = loadRecordText(path, true);
    // Without a text, neither the board nor the game entry has been touched yet.
    if (!text) return false;
    readSgfRecord(board, game, members, options, std::move(*text));
    return true;
}

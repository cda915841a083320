/*
 * Searches stored games for words, one game at a time. searchGameList opens a game, gathers its
 * name and player names with searchGameTexts, and hands both to searchGameRecord, which tests
 * these texts first and walks the comments of the record tree only if they do not already match.
 * Found words are kept as bits of a mask, so that words from the texts and from a comment can be
 * added together. All hits go to one list; when it is full, false travels up through the calls and
 * ends the search.
 */
#include "store/record_search.h"

#include "platform/format.h"
#include "store/game_file.h"

#include <algorithm>

namespace {

bool isWordBreak(char16_t c)
{
    return c == u' ' || c == u'\u3000';
}

// Which words one text holds, as bits.
unsigned wordsIn(std::u16string_view text, const std::vector<std::u16string>& words)
{
    // Word i sets bit i: if the first and third of three words occur, the result is binary 101, or
    // 5. The comparison is exact, so upper and lower case differ.
    unsigned found = 0;
    for (size_t i = 0; i < words.size(); ++i)
        if (text.find(words[i]) != std::u16string_view::npos)
            found |= 1u << i;
    return found;
}

// Carried through the recursion over one game. The words, options and hits are references, so it
// must not outlive the call of searchGameRecord that fills it.
struct GAME_SEARCH {
    const std::vector<std::u16string>& words;
    const SEARCH_OPTIONS& options;
    unsigned allWords;
    unsigned foundInTexts;       // the words the game's name or players hold
    int group;
    int gameNumber;
    std::vector<SEARCH_HIT>& hits;
};

bool commentMatches(const GAME_SEARCH& s, std::u16string_view comment)
{
    if (s.options.mode == MatchMode::Any) {
        for (const std::u16string& word : s.words)
            if (comment.find(word) != std::u16string_view::npos)
                return true;
        return false;
    }
    // In All mode the game's texts count towards every comment. With three words allWords is 7; if
    // the name held the first (1), a comment needs just the other two (2 and 4) to match.
    return ((wordsIn(comment, s.words) | s.foundInTexts) & s.allWords) == s.allWords;
}

bool full(const GAME_SEARCH& s)
{
    return s.hits.size() >= static_cast<size_t>(kMaxSearchHits);
}

// Comments of one record, then (when asked) its children in slot order. False when full.
bool searchRecord(GAME_SEARCH& s, CKifuRecord& record)
{
    for (int n = record.firstNumber; n <= record.getLastNumber(); ++n) {
        const KIFU_REC* e = record.getKifuDataByNumber(n);
        if (!e)
            break;
        // A negative index marks a move without a comment.
        if (e->commentIndex < 0)
            continue;
        const char16_t* text = record.getComment(e->commentIndex);
        if (!text)
            continue;
        const std::u16string_view comment(text, static_cast<size_t>(record.getCommentLength(e->commentIndex)));
        if (!commentMatches(s, comment))
            continue;
        // The main record is reported as 0 whatever its own id, and findHitRecord turns 0 back
        // into the main record.
        const int variation = record.level == 0 ? 0 : record.variationId;
        s.hits.push_back({s.group, s.gameNumber, variation, n, n + record.numberOffset, std::u16string(comment)});
        // Tested after each hit, so that the list stops exactly at the limit.
        if (full(s))
            return false;
    }
    if (!s.options.branches)
        return true;
    // Child slots count from 1, and some may be empty. The calls for the children go on to their
    // own children, so the whole tree is covered depth first.
    for (int slot = 1; slot <= record.childSlotCount; ++slot)
        if (CKifuRecord* child = record.childAt(slot); child && !searchRecord(s, *child))
            return false;
    return true;
}

// A child is tested before its descendants and they before the next slot, the same order in which
// searchRecord visits them. The record passed in is not tested itself.
CKifuRecord* findById(CKifuRecord& record, int id)
{
    for (int slot = 1; slot <= record.childSlotCount; ++slot) {
        CKifuRecord* child = record.childAt(slot);
        if (!child)
            continue;
        if (child->variationId == id)
            return child;
        if (CKifuRecord* found = findById(*child, id))
            return found;
    }
    return nullptr;
}

}  // namespace

std::vector<std::u16string> cutSearchWords(std::u16string_view text)
{
    std::vector<std::u16string> words;
    size_t i = 0;
    while (i < text.size() && words.size() < static_cast<size_t>(kMaxSearchWords)) {
        while (i < text.size() && isWordBreak(text[i]))
            ++i;
        size_t end = i;
        while (end < text.size() && !isWordBreak(text[end]))
            ++end;
        // Trailing blanks leave end equal to i, so no empty word is added. An empty word would be
        // found in every text.
        if (end > i)
            words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

SEARCH_GAME_TEXTS searchGameTexts(const GAME_ID_INFO& game, MEMBER_TABLE& members)
{
    SEARCH_GAME_TEXTS texts{game.gameName, {}};
    for (int number : {game.blackMember, game.whiteMember}) {
        const MEMBER_INFO* member = findMember(members, number);
        if (!member)
            continue;
        // A member's own name goes in before the alias name, so it is the one shown when both hold
        // a word.
        texts.players.push_back(member->name);
        // The address field of a member may name the member it is an alias of.
        if (const MEMBER_INFO* alias = findMemberByName(members, member->mailAddress); alias && alias != member)
            texts.players.push_back(alias->name);
    }
    return texts;
}

bool searchGameRecord(CKifuRecord& mainRecord, const SEARCH_GAME_TEXTS& texts, const std::vector<std::u16string>& words,
                      const SEARCH_OPTIONS& options, int group, int gameNumber, std::vector<SEARCH_HIT>& hits)
{
    // Without this test allWords would be 0 in All mode, equal to foundInTexts, and every game
    // would match.
    if (words.empty())
        return true;
    // Further words are ignored, which keeps the mask within the bits of an unsigned. Three words
    // give (1 << 3) - 1 = 7.
    const size_t count = std::min(words.size(), static_cast<size_t>(kMaxSearchWords));
    const std::vector<std::u16string> used(words.begin(), words.begin() + static_cast<long>(count));
    GAME_SEARCH s{used, options, (1u << count) - 1, 0, group, gameNumber, hits};

    std::u16string foundText;
    auto test = [&](const std::u16string& text) {
        const unsigned found = wordsIn(text, used);
        // Keeps the first text that held a word, for display, while the mask goes on collecting
        // from the others.
        if (found && foundText.empty())
            foundText = text;
        s.foundInTexts |= found;
    };
    if (options.gameName)
        test(texts.gameName);
    if (options.players)
        for (const std::u16string& player : texts.players)
            test(player);
    const bool gameMatches = options.mode == MatchMode::Any ? s.foundInTexts != 0 : s.foundInTexts == s.allWords;
    // A game that matches by its texts gives a single hit, placed at the last move, and its
    // comments are not searched.
    if (gameMatches) {
        const int last = mainRecord.getLastNumber();
        SEARCH_HIT hit{group, gameNumber, 0, last, last + mainRecord.numberOffset, u" ", true, foundText};
        hits.push_back(std::move(hit));
        return !full(s);
    }
    return searchRecord(s, mainRecord);
}

bool searchGameList(GAME_LIST& list, MEMBER_TABLE& members, const std::vector<std::u16string>& words,
                    const SEARCH_OPTIONS& options, std::vector<SEARCH_HIT>& hits)
{
    for (int number = 0; number < list.gameCount; ++number) {
        const GAME_ID_INFO* game = getGameInfo(list, number, false);
        if (!game)
            continue;
        CKifuRecord record(0, 0, 1, nullptr);
        // Any result but 1 means the game was not read; it is passed over and the search goes on.
        if (readGameFile(record, gameFilePlace(list, number), nullptr) != 1)
            continue;
        // The ids the board gives when it opens the game, so a hit finds its record again.
        record.refreshTree();
        if (!searchGameRecord(record, searchGameTexts(*game, members), words, options, list.groupNumber, number, hits))
            return false;
    }
    return true;
}

std::u16string searchHitLine(std::u16string_view text)
{
    // Without a line break find_first_of gives npos, the largest size_t, so the minimum falls to
    // 127; substr then stops at the end of a shorter text.
    text = text.substr(0, std::min(text.find_first_of(u"\r\n"), kMaxSearchTextLength));
    return std::u16string(text);
}

CKifuRecord* findHitRecord(CKifuRecord& mainRecord, int variationId)
{
    return variationId == 0 ? &mainRecord : findById(mainRecord, variationId);
}

std::u16string searchHitNumberText(const SEARCH_HIT& hit)
{
    return formatText(u"%3d", hit.shownNumber);
}

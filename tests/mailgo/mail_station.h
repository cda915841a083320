// One player's copy of the program for mail tests: a data folder of its own with
// the default groups, a member for the user, a board and the mail desk. Two
// stations share one host platform; each switches the data folder to its own
// before it works.
#pragma once

#include "mailgo/mail_desk.h"
#include "platform/host/host_platform.h"
#include "store/data_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class StationBoard : public CIgoBoardBase {
public:
    StationBoard() { createMainRecord(); }
    std::vector<std::u16string> statusTexts;
    void showStatusText(const std::u16string& text) override { statusTexts.push_back(text); }
};

class StationDesk : public CMailGoDesk {
public:
    using CMailGoDesk::CMailGoDesk;
    bool acceptNewGame = true;
    std::vector<MAIL_NEW_GAME> offered;
    bool confirmNewGame(MAIL_NEW_GAME& proposal) override
    {
        offered.push_back(proposal);
        return acceptNewGame;
    }
};

struct Station {
    Station(HostPlatform& hostIn, const std::string& tag, const std::u16string& userName)
        : host(hostIn), folder("morivo_mail_" + tag), root(folder.path())
    {
        selectFolder();
        createDefaultGroups(groups);
        saveGroupList(groups);
        openGameList(games, groups, 0);
        MEMBER_INFO self;
        self.name = userName;
        self.memberKind = kMemberSelf;
        addMember(members, self);
        settings.maxMovesPerMail = 5;
        settings.pasteGuidance = 1;
        settings.autoMailIntake = 1;
        settings.mailTitlePattern = u"第*局";
        board.workingMode = kModeMailGo;
        desk = std::make_unique<StationDesk>(board, settings, groups, games, members);
    }
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Makes this station's data folder the one the store works in.
    StationDesk& use()
    {
        selectFolder();
        return *desk;
    }
    void selectFolder() { host.dataRoot = root.u16string(); }

    // A new game against opponent, with the user playing Black or White.
    void startGame(const std::u16string& name, const std::u16string& user, const std::u16string& opponent,
                   bool userBlack, int handicap = 0, int size = 19, bool english = false)
    {
        use();
        MAIL_NEW_GAME game;
        game.name = name;
        game.black = userBlack ? user : opponent;
        game.white = userBlack ? opponent : user;
        game.handicap = handicap;
        game.komi = handicap >= 2 ? 0.5 : 6.5;
        game.boardSize = size;
        game.english = english;
        ASSERT_TRUE(desk->createGame(game));
        MEMBER_INFO* other = findMemberByName(members, opponent);
        ASSERT_NE(other, nullptr);
        other->mailAddress = u"someone@example.com";
    }

    HostPlatform& host;
    TempFolder folder;
    // The folder the station works in: its own, or another station's it was pointed at.
    std::filesystem::path root;
    SETTINGS_INFO settings;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    StationBoard board;
    std::unique_ptr<StationDesk> desk;
};

// What a record line holds, for comparing two copies of a game.
struct LINE_ENTRY {
    int kind;
    int number;
    int x;
    int y;
    std::u16string comment;
    bool operator==(const LINE_ENTRY&) const = default;
};

inline std::vector<LINE_ENTRY> movesOf(const CKifuRecord& record)
{
    std::vector<LINE_ENTRY> out;
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC* e = record.entryAt(i);
        if (!isMoveOrPass(*e)) continue;
        const char16_t* c = record.getComment(e->commentIndex);
        out.push_back({e->kind, e->number, e->x, e->y,
                       c ? std::u16string(c, static_cast<size_t>(record.getCommentLength(e->commentIndex))) : u""});
    }
    return out;
}

// The child of the first link of the given type in a record, or null.
inline CKifuRecord* firstChildOfType(CKifuRecord& record, int linkType)
{
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC* e = record.entryAt(i);
        if (e->kind == KIFU_LINK && e->linkType == linkType) return record.childAt(e->childSlot);
    }
    return nullptr;
}

inline void setComment(CKifuRecord& record, int number, const std::u16string& text)
{
    for (int i = 0; i < record.getEntryCount(); ++i) {
        KIFU_REC* e = record.entryAt(i);
        if (e->number == number && isMoveOrPass(*e)) {
            e->commentIndex = static_cast<int16_t>(record.addComment(static_cast<int>(text.size()), text.c_str(), false));
            return;
        }
    }
}

// A variation of `record` leaving after move `after`, holding the given moves.
inline CKifuRecord* addVariation(CKifuRecord& record, int after, int linkType, const std::vector<std::pair<int, int>>& moves,
                          const std::u16string& comment)
{
    const bool reference = linkType == LINK_REFERENCE;
    const int firstNumber = reference ? after : after + 1;
    CKifuRecord* child = record.createChildRecord(record.level + 1, firstNumber);
    KIFU_REC link = makeKifuEntry(KIFU_LINK, after);
    link.childSlot = static_cast<uint8_t>(child->slotInParent);
    link.branchNumber = static_cast<uint8_t>(record.findFreeBranchNumber());
    link.linkType = static_cast<uint8_t>(linkType);
    record.insertKifuRecordAfterAt(after, &link, false);
    child->recordKind = reference ? RECORD_REFERENCE : RECORD_BRANCH;
    child->branchNumber = link.branchNumber;
    int n = firstNumber;
    for (auto [x, y] : moves) {
        child->appendKifuRecord(makeKifuEntry(n % 2 == 1 ? KIFU_BLACK : KIFU_WHITE, n, x, y));
        ++n;
    }
    setComment(*child, firstNumber, comment);
    return child;
}

// The member list (dialog 147), the member settings dialog (145) and the name
// choice (148) without their windows: rows and their order, the alias link, what
// "設定" stores and when a member may be deleted.
#pragma once

#include "shell/board_shell.h"
#include "store/member_list.h"

#include <optional>
#include <string>
#include <vector>

enum : int {
    kMemberSettingsDialog = 145,
    kMemberListDialog = 147,
    kMemberNameDialog = 148,
};

// Kind buttons of dialog 145.
enum : int {
    kMemberSelfButton = 1032,
    kMemberOpponentButton = 1033,
    kMemberGeneralButton = 1034,
};

constexpr int kMemberTextUnits = 127;

// "一般", "自分", "対局者", "外部棋譜"; empty for any other kind.
std::u16string memberKindText(int kind);

struct MEMBER_LIST_ROW {
    int member = 0;
    int kind = 0;
    PACKED_DATE registered;
    std::u16string name;
    std::u16string number;   // "%5d"
    std::u16string kindText;
    std::u16string address;  // the main member's name for an alias, else the address or "<NULL>"
    std::u16string date;     // "%4d/%2d/%2d"
};
MEMBER_LIST_ROW memberListRow(MEMBER_TABLE& members, const MEMBER_INFO& member);
// Members 1 up to the highest number, those made for external records left out.
std::vector<MEMBER_LIST_ROW> memberListRows(MEMBER_TABLE& members);
// Widths of the five columns in fortieths of the client width.
std::vector<int> memberListColumnWidths(int clientWidth);

struct MEMBER_SORT {
    int column = -1;         // -1: number order as loaded
    bool ascending = true;
};
// A click on a column header: the same column again reverses the order.
void clickMemberColumn(MEMBER_SORT& sort, int column);
void sortMemberRows(std::vector<MEMBER_LIST_ROW>& rows, const MEMBER_SORT& sort);

// Why the member may not be deleted: a game of any group still names it (its
// number would pass to the next new member), or a list could not be read. Empty
// when it may go.
std::u16string memberDeleteRefusal(CBoardShell& shell, int member);
// Removes the member; aliases of it lose their link, so they never point at a
// later member who takes the number. Saves the member files.
bool removeMemberAndLinks(MEMBER_TABLE& members, int member);

// --- Dialog 145 ------------------------------------------------------------------------
struct MEMBER_DIALOG {
    bool newMember = true;
    int member = -1;         // the member edited; -1 for a new one
    MEMBER_INFO work;
};

// A new member: the next free number, today, "対局者" in modes 1 to 32 else "一般".
MEMBER_DIALOG newMemberDialog(MEMBER_TABLE& members, int mode, PACKED_DATE today);
MEMBER_DIALOG editMemberDialog(MEMBER_TABLE& members, int member);
// "参照...": the dialog edits the chosen member from now on.
void referToMember(MEMBER_DIALOG& d, MEMBER_TABLE& members, int member);

std::u16string memberDateText(const PACKED_DATE& date);
int kindButtonOf(int kind);
void chooseMemberKind(MEMBER_DIALOG& d, int button);
// Box 1014: the mail address, or the main member's name for an alias.
std::u16string memberBoxText(MEMBER_TABLE& members, const MEMBER_DIALOG& d);
void makeAlias(MEMBER_DIALOG& d, MEMBER_TABLE& members, int mainMember);
void clearAlias(MEMBER_DIALOG& d);

// "設定" with the typed name and box 1014. None (the dialog stays) for an empty
// name; else the member number (-1 when the table is full).
std::optional<int> storeMemberDialog(MEMBER_DIALOG& d, MEMBER_TABLE& members, std::u16string name,
                                     std::u16string box);

// --- Dialog 148 ------------------------------------------------------------------------
struct MEMBER_NAME_CHOICE {
    int member = 0;
    std::u16string name;
};
// Members from 1 up, without the one edited and without aliases.
std::vector<MEMBER_NAME_CHOICE> memberNameChoices(MEMBER_TABLE& members, int editing);
// The title with the reference flag; empty keeps the template's.
std::u16string memberNameDialogTitle(bool reference);

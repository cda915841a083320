// Resource and control ids of move_list. Plain #defines: the resource compiler reads this too.
#pragma once

// Images of the move list (drawn by resources/icons/make_list_icons.cpp at build time),
// in the order of the list's image list: black and white moves, a variation, then the
// marks (circle, square, triangle, cross, letters and sign labels).
#define IDI_LIST_BLACK_MOVE 140
#define IDI_LIST_WHITE_MOVE 139
#define IDI_LIST_VARIATION 142
#define IDI_LIST_CIRCLE 167
#define IDI_LIST_SQUARE 168
#define IDI_LIST_TRIANGLE 169
#define IDI_LIST_CROSS 165
#define IDI_LIST_LETTER 166

// The move list in the players panel.
#define IDC_MOVE_LIST_TREE 1011
#define IDC_MOVE_LIST_COMMENT 1008
#define IDC_MOVE_LIST_VARIATIONS_ONLY 1055
#define IDC_MOVE_LIST_MARKS 1056

// Dialogs shared by several controls: help button "？".
#define IDC_ML_HELP 1002

// Comment dialog.
#define IDD_COMMENT 136
#define IDC_COMMENT_MOVE 1036
#define IDC_COMMENT_TEXT 1010

// Line dialog (a move on an earlier position).
#define IDD_LINE_TYPE 143
#define IDC_LINE_FIRST 1045
#define IDC_LINE_SECOND 1
#define IDC_LINE_PASS_BRANCH 32875
#define IDC_LINE_COMMENT 1010
#define IDC_LINE_ENTER_REFERENCE 1079

// Mark dialog.
#define IDD_MARK 154
#define IDC_MARK_POINT 1052
#define IDC_MARK_CAPITALS 1025
#define IDC_MARK_SMALLS 1026
#define IDC_MARK_CIRCLE 1051
#define IDC_MARK_SQUARE 1048
#define IDC_MARK_TRIANGLE 1047
#define IDC_MARK_CROSS 1049
#define IDC_MARK_LETTERS 1054
#define IDC_MARK_SIGN_LABEL 1050
#define IDC_MARK_SIGN_TEXT 1036
#define IDC_MARK_SMALL_CHARACTERS 1079

// Elapsed-time dialog.
#define IDD_ELAPSED_TIME 289
#define IDC_ELAPSED_PICKER 1058

// Resource and control ids of help_language. Plain #defines: the resource compiler reads this too.
#pragma once

// Texts of the help system.
#define IDS_HELP_TITLE 19600
#define IDS_HELP_NO_DATA_FILE 19601
#define IDS_HELP_NOT_UNICODE 19602
#define IDS_HELP_NO_MAGIC 19603
#define IDS_HELP_TABLE_FULL 19604
#define IDS_HELP_TITLES_FULL 19605
#define IDS_HELP_BAD_SYMBOL 19606
#define IDS_HELP_COMMAND_SYNTAX 19607
#define IDS_HELP_SUPPORT_LINK 19608
#define IDS_HELP_TOPIC_LINK 19609
#define IDS_HELP_CONTEXT_FULL 19610
#define IDS_HELP_CONTENTS_BUTTON 19611
#define IDS_HELP_AUTO_BUTTON 19612
#define IDS_HELP_DAMAGED 19613
#define IDS_HELP_NOT_WEB_ADDRESS 19614

// The help window.
#define IDD_HELP 282
#define IDC_HELP_BACK_HISTORY 5
#define IDC_HELP_PREVIOUS 3
#define IDC_HELP_CONTENTS 4
#define IDC_HELP_HIDE 6
#define IDC_HELP_NEXT 1167
#define IDC_HELP_COMMAND_1 1168
#define IDC_HELP_COMMAND_2 1169
#define IDC_HELP_COMMAND_3 1170
#define IDC_HELP_TREE 1171
#define IDC_HELP_LINK 1172
#define IDC_HELP_FORWARD_HISTORY 1173
#define IDC_HELP_TEXT 1174

// Pictures of the navigation buttons: 16-pixel strips with their disabled state. The
// history arrows have ids of their own, since 232 and 235 are the record bar's pictures.
#define IDB_HELP_HISTORY_BACK 236
#define IDB_HELP_HISTORY_FORWARD 237
#define IDB_HELP_NEXT 284
#define IDB_HELP_PREVIOUS 285

// Commands that show a help topic.
#define IDM_HELP_OVERVIEW 32950
#define IDM_HELP_MAIL_MODE 32951
#define IDM_HELP_PLAY_MODE 32952
#define IDM_HELP_VIEW_MODE 32953
#define IDM_HELP_PROBLEM_MODE 32954
#define IDM_HELP_BOOK_MODE 32955
#define IDM_HELP_SEARCH_MODE 32956
#define IDM_HELP_TOPIC_12345 32957
#define IDM_HELP_CONTEXT_20 32959
#define IDM_HELP_TOPIC_40110 32960
#define IDM_HELP_TOPIC_40111 32961
#define IDM_HELP_TOPIC_40120 32962

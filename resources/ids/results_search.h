// Resource and control ids of results_search. Plain #defines: the resource compiler reads this too.
#pragma once

// Dialogs
#define IDD_RESULT_LIST 185
#define IDD_RESULT_ENTRY 186

// Dialog 185 "対局記録リスト" (1 closes)
#define IDC_RL_GAME_NAME 1013
#define IDC_RL_PLAYER 1076
#define IDC_RL_GROUPS 1105
#define IDC_RL_LIST 1106
#define IDC_RL_END_DATE 1107
#define IDC_RL_PLACE 1108
#define IDC_RL_GROUP 1109
#define IDC_RL_COMMENT 1111
#define IDC_RL_NEW_GROUP 1112
#define IDC_RL_WINS 1113
#define IDC_RL_LOSSES 1114
#define IDC_RL_DRAWS 1115
#define IDC_RL_ADD 1116
#define IDC_RL_EDIT 1117
#define IDC_RL_EXPORT 1118
#define IDC_RL_DELETE_GROUP 1119
#define IDC_RL_DELETE 1032
#define IDC_RL_GROUP_NAME 1044

// Dialog 186 "対局記録" (1 OK, 2 cancel)
#define IDC_RE_CHOOSE 1005
#define IDC_RE_GAME_NAME 1013
#define IDC_RE_WHITE 1014
#define IDC_RE_BLACK 1016
#define IDC_RE_HANDICAP 1020
#define IDC_RE_KOMI 1021
#define IDC_RE_START 1023
#define IDC_RE_END 1024
#define IDC_RE_WHITE_WINS 1034
#define IDC_RE_BLACK_WINS 1035
#define IDC_RE_POINTS 1036
#define IDC_RE_DRAW 1037
#define IDC_RE_RESIGNED 1038
#define IDC_RE_COUNTED 1039
#define IDC_RE_COMMENT 1111
#define IDC_RE_PLACE 1120

// Dialog 256 "棋譜の選択" (3 filters, 2 closes)
#define IDD_RECORD_SELECTION 256
#define IDC_RS_FILTER 3
#define IDC_RS_LIST 1005
#define IDC_RS_NAME 1013
#define IDC_RS_FOUND 1036
#define IDC_RS_GROUP 1027
#define IDC_RS_PLAYER 1076
#define IDC_RS_COLOUR 1164
#define IDC_RS_RESULT 1165
#define IDC_RS_CLEAR 1166

// Dialog 170 "検索" (1 starts, 3 clears the kept strings, 2 closes)
#define IDD_SEARCH 170
#define IDC_SW_CLEAR 3
#define IDC_SW_RESULTS 1005
#define IDC_SW_TEXT 1076
#define IDC_SW_BRANCHES 1077
#define IDC_SW_ANY 1078
#define IDC_SW_ALL 1079
#define IDC_SW_NAME 1080
#define IDC_SW_PLAYERS 1081

// Dialog 149 "勝敗設定": the result of one stored game
#define IDD_GAME_RESULT 149
#define IDC_GR_WHITE 1034
#define IDC_GR_BLACK 1035
#define IDC_GR_POINTS 1036
#define IDC_GR_DRAW 1037
#define IDC_GR_RESIGNATION 1038
#define IDC_GR_COUNTED 1039
#define IDC_GR_IN_PROGRESS 1040
#define IDC_GR_HELP 1002

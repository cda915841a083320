// Resource and control ids of game_list. Plain #defines: the resource compiler reads this too.
#pragma once

// Dialogs
#define IDD_GAME_LIST 146
#define IDD_COPY_MOVE 163

// Dialog 146 "対局リスト" (1 opens or chooses, 2 closes)
#define IDC_GAMES_HELP 1002
#define IDC_GAMES_LIST 1005
#define IDC_GAMES_GROUP 1027
#define IDC_GAMES_DELETE 1028
#define IDC_GAMES_PROTECT 1029
#define IDC_GAMES_EDIT 1030
#define IDC_GAMES_COPY 1031
#define IDC_GAMES_SAVE_SGF 1032

// Dialog 163 "対局のコピー・移動" (1 copies, 3 moves, 2 cancels)
#define IDC_CM_MOVE 3
#define IDC_CM_HELP 1002
#define IDC_CM_TARGET 1027
#define IDC_CM_NAME 1036
#define IDC_CM_SOURCE_GROUP 1073
#define IDC_CM_SOURCE_GAME 1074

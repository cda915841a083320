// Resource and control ids of board_window. Plain #defines: the resource compiler reads this too.
#pragma once

// Board images (drawn by resources/images/make_images.cpp at build time). The
// numbers are fixed: a language library may carry its own images under them.
#define IDB_BOARD_19 132
#define IDB_BOARD_13 133
#define IDB_BOARD_19_LARGE 188
#define IDB_BOARD_13_LARGE 189
#define IDR_PNG_WHITE_STONE 140
#define IDR_PNG_BLACK_STONE 141
#define IDR_PNG_WHITE_STONE_LARGE 190
#define IDR_PNG_BLACK_STONE_LARGE 187
#define IDR_PNG_LAST_MOVE_SQUARE 171
#define IDR_PNG_LAST_MOVE_CIRCLE 172
#define IDR_PNG_MAIL_MARK 181

// Stone cursors: small-scale set 205, 206, 209, 210; large-scale set 207, 208, 211, 212.
#define IDC_CURSOR_BLACK 205
#define IDC_CURSOR_WHITE 206
#define IDC_CURSOR_BLACK_LARGE 207
#define IDC_CURSOR_WHITE_LARGE 208
#define IDC_CURSOR_BLACK_HINT 209
#define IDC_CURSOR_WHITE_HINT 210
#define IDC_CURSOR_BLACK_HINT_LARGE 211
#define IDC_CURSOR_WHITE_HINT_LARGE 212

// Images of the animation buttons: pause, play, stop.
#define IDB_BUTTON_PAUSE 229
#define IDB_BUTTON_PLAY 230
#define IDB_BUTTON_STOP 231

// Child windows of the board frame.
#define IDC_BOARD_CANVAS 1000
#define IDC_COLUMN_STRIP 1006
#define IDC_ROW_STRIP 1007

// Side panels and the rule message strip.
#define IDD_PLAYERS_PANEL 135
#define IDD_TERRITORY_PANEL 162
#define IDD_FREE_PLACEMENT 255
#define IDD_RULE_MESSAGE 260

// Players panel fields (the territory panel shows them too).
#define IDC_PANEL_BLACK_NAME 2101
#define IDC_PANEL_WHITE_NAME 2102
#define IDC_PANEL_BLACK_PRISONERS 2103
#define IDC_PANEL_WHITE_PRISONERS 2104
#define IDC_PANEL_TURN 2105

// Territory panel
#define IDC_TERRITORY_WHITE 1064
#define IDC_TERRITORY_BLACK 1065
#define IDC_TERRITORY_BOARD_RESULT 1066
#define IDC_TERRITORY_KOMI_RESULT 1068
#define IDC_TERRITORY_HELP 1162
#define IDM_TERRITORY_RECOUNT 32843
#define IDM_TERRITORY_STORE_RESULT 32844
#define IDM_TERRITORY_DETECTION 32845
#define IDC_PUT_BLACK 1070
#define IDC_PUT_WHITE 1071
#define IDC_SELECT_FALSE_EYES 1072
#define IDC_RIGHT_OTHER_COLOUR 1073
#define IDC_ALTERNATE_COLOURS 1079

// Free placement box
#define IDC_FREE_PLACEMENT_COUNT 1163
#define IDC_FREE_PLACEMENT_END 1148

// Commands of the board popup that act on the clicked point.
#define IDM_PLACE_STONE 32883
#define IDM_FIX_POSITION 32825
#define IDM_REFERENCE_AFTER_LAST 32877
#define IDM_SETUP_BLACK 32910
#define IDM_SETUP_WHITE 32911
#define IDM_REMOVE_SETUP 32912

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

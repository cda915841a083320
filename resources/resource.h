// Resource and command ids, shared by morivo.rc and the Win32 code.
// Plain #defines: the resource compiler reads this file too.
#pragma once

// Strings with a fixed role at start-up (the rest are looked up by number).
#define IDS_PRODUCT_NAME 103
#define IDS_MAIN_CLASS 119

// Icons
#define IDI_MORIVO_LARGE 117
#define IDI_MORIVO_SMALL 118

// Main menu and its accelerator table share one number.
#define IDR_MAIN_MENU 119
#define IDR_MAIN_ACCEL 119

// Self-closing notice dialog
#define IDD_TIMED_NOTICE 104
#define IDC_NOTICE_COUNTDOWN 710
#define IDC_NOTICE_MESSAGE 711

// Child controls of the main window
#define IDC_STATUS_BAR 101

// Commands (menu items, accelerators, posted commands)
#define IDM_ABOUT 114
#define IDM_EXIT 115
#define IDM_WINDOW_SIZE 717
#define IDM_SUPPORT_MAIL 32769
#define IDM_BRING_FORWARD 32770
#define IDM_OPEN_SHARED_FILE 32771
#define IDM_OPEN_FILE 32772
#define IDM_OPEN_HANDED_FILE 32773
#define IDM_CLEAR_RECORD 32776
#define IDM_TAKE_BACK 32777
#define IDM_BACK 32783
#define IDM_FORWARD 32784
#define IDM_SHOW_START 32785
#define IDM_SHOW_END 32786
#define IDM_BRANCH_LAST 32787
#define IDM_MOVE_NUMBERS 32788
#define IDM_ANIMATION_PLAY 32789
#define IDM_BRANCH_NUMBERS_FROM_ONE 32790
#define IDM_SAVE_SGF 32791
#define IDM_EDIT_COMMENT 32793
#define IDM_NEW_GAME 32797
#define IDM_MEMBER_LIST 32801
#define IDM_GAME_LIST 32803
#define IDM_MAIL_RECEIVE 32805
#define IDM_MAIL_SEND 32807
#define IDM_MAIL_SEND_FILE 32808
#define IDM_CLOUD_WRITE 32809
#define IDM_REVIEW_BAR 32810
#define IDM_FINISHED_GROUP 32818
#define IDM_MOVE_TO_FINISHED 32819
#define IDM_OPEN_DATA_FOLDER 32821
#define IDM_REVIEW_WINDOW 32823
#define IDM_SAVE_STATE 32826
#define IDM_GROUP_LIST 32828
#define IDM_COPY_TO_BRANCH 32832
#define IDM_DELETE_BRANCH 32834
#define IDM_FUNCTION_SETTINGS 32835
#define IDM_PRINT 32838
#define IDM_TERRITORY 32842
#define IDM_MAIL_REFERENCE 32846
#define IDM_BRANCH_FIRST 32862
#define IDM_BACK_ACROSS_BRANCHES 32864
#define IDM_ANIMATION_STOP 32871
#define IDM_PASS 32875
#define IDM_PASTE_RECORD 32878
#define IDM_FORWARD_INTO_BRANCH 32882
#define IDM_OPEN_AUTOSAVED 32887
#define IDM_MODE_MAIL 32900
#define IDM_MODE_PLAY 32901
#define IDM_MODE_VIEW 32902
#define IDM_EDIT_GAME_INFO 32903
#define IDM_RESULT_LIST 32907
#define IDM_DISPLAY_SETTINGS 32914
#define IDM_LOAD_SAMPLES 32942
#define IDM_CONTEXT_HELP 32947
#define IDM_HELP_CONTENTS 32958
#define IDM_SEARCH 32963
#define IDM_CORRECT_RECORD 32964
#define IDM_DROP_RECEIVE 32966
#define IDM_OPEN_CLOUD_FILE 32968
#define IDM_ENTER_KEY 32974

// Ids of each window group.
#include "ids/main_window.h"
#include "ids/board_window.h"
#include "ids/move_list.h"
#include "ids/import.h"
#include "ids/mail_cloud.h"
#include "ids/correction.h"
#include "ids/printing.h"
#include "ids/help_language.h"
#include "ids/settings_dialogs.h"
#include "ids/game_list.h"
#include "ids/results_search.h"

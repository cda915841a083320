// Resource and control ids of printing. Plain #defines: the resource compiler reads this too.
#pragma once

// Print options dialog
#define IDD_PRINT_OPTIONS 157
#define IDC_PRINT_SHOWN 1059
#define IDC_PRINT_MAIN 1060
#define IDC_PRINT_DISTANCE 1070
#define IDC_PRINT_FIRST_NUMBER 1071
#define IDC_PRINT_NUMBERS 1072
#define IDC_PRINT_DISTANT_MOVES 1079
#define IDC_PRINT_DISTANCE_LABEL 1080
#define IDC_PRINT_FIRST_LABEL 1081
#define IDC_PRINT_BOARD_100 1063
#define IDC_PRINT_BOARD_75 1064
#define IDC_PRINT_BOARD_50 1065
#define IDC_PRINT_NUMBER_100 1066
#define IDC_PRINT_NUMBER_75 1067
#define IDC_PRINT_NUMBER_50 1068
#define IDC_PRINT_HELP 1002

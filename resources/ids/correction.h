// Resource and control ids of correction. Plain #defines: the resource compiler reads this too.
#pragma once

// Record correction dialog
#define IDD_RECORD_CORRECTION 288
#define IDC_CORR_ROTATE_180 1003
#define IDC_CORR_MIRROR_TOP_BOTTOM 1004
#define IDC_CORR_MIRROR_LEFT_RIGHT 1005
#define IDC_CORR_ROTATE_RIGHT_90 1006
#define IDC_CORR_HANDICAP 1020
#define IDC_CORR_DELETE_TWO 1151
#define IDC_CORR_INSERT_TWO 1152
#define IDC_CORR_CANCEL 1171
#define IDC_CORR_PROMPT 711
#define IDC_CORR_HELP 1002

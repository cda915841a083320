// Resource and control ids of mail_cloud. Plain #defines: the resource compiler reads this too.
#pragma once

#define IDD_MAIL_CREATE 140
#define IDC_MAIL_COPY_ADDRESS 2060
#define IDC_MAIL_COPY_SUBJECT 2061
#define IDC_MAIL_COPY_BODY 2062
#define IDC_MAIL_SAVE_TEXT 2063
#define IDC_MAIL_AUTO_CREATE 2069
#define IDC_MAIL_MANUAL_GROUP 2070
#define IDC_MAIL_ADDRESS_TEXT 2071
#define IDC_MAIL_SUBJECT_TEXT 2072
#define IDC_MAIL_BODY_TEXT 2073

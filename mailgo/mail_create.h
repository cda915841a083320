// The mail-create dialog's decisions: which buttons work, the body as the user
// pastes it, the link for the mail program, and the text saved to a file. The
// dialog itself (mailgo/ui) only shows them.
#pragma once

#include "platform/platform.h"

#include <string>
#include <string_view>

// The mail the dialog works on. The body keeps its line ends as "%0d%0a".
struct MAIL_DRAFT {
    std::u16string address;
    std::u16string subject;
    std::u16string body;
};

struct MAIL_CREATE_CONTROLS {
    bool manualGroup = false;  // 2070 and the buttons 2060, 2061, 2063
    bool copyBody = false;     // 2062
};

MAIL_CREATE_CONTROLS mailCreateControls(bool autoCreate, const MAIL_DRAFT& draft);

// "%0d" becomes CR and "%0a" LF; any other "%0x" and all else stay as they are.
std::u16string decodeMailBody(std::u16string_view body);

// The link opened when the mail is created automatically; with paste guidance 1
// the body is the line that asks the user to paste.
std::u16string mailCreateLink(const MAIL_DRAFT& draft, int pasteGuidance);

// "メール-MMDDhhmm", proposed in the save dialog.
std::u16string mailSaveFileName(const DATE_TIME& local);
// The saved file's text (without its byte-order mark).
std::u16string savedMailText(const DATE_TIME& local, const MAIL_DRAFT& draft);

// Command 32769: the support inquiry.
MAIL_DRAFT supportInquiry(const std::u16string& supportAddress);

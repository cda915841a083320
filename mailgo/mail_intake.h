// Taking in a received move mail: finding or creating its game, checking every
// move line against the stored record, appending the new moves, filing a study
// line as a new branch or reference, and keeping the game's bookkeeping numbers.
#pragma once

#include "mailgo/mail_desk.h"

#include <string>
#include <string_view>

enum class MailSource { Clipboard, File };

struct MAIL_INTAKE_RESULT {
    bool ran = false;            // a mail text was found and read
    bool received = false;       // something was stored
    bool error = false;          // the reading ended on a wrong line
    bool studyReceived = false;  // a branch or reference was filed
    bool turnAdjusted = false;
    int errorId = 0;             // the message of the first failure, 0 for none
};

// Takes in the text of a mail (from the clipboard or a file).
MAIL_INTAKE_RESULT takeInMailText(CMailGoDesk& desk, std::u16string_view text, MailSource source, bool automatic);

// Command 32805 and the cloud: the clipboard's text, or a file read as UTF-16
// (or UTF-8 with or without a byte-order mark).
MAIL_INTAKE_RESULT takeInMoveMail(CMailGoDesk& desk, MailSource source, const std::u16string& path, bool automatic);

// Bytes of a mail file as text: UTF-16 with a byte-order mark, UTF-8, else UTF-16LE.
std::u16string decodeMailFile(std::string_view bytes);

// The periodic check: true when the clipboard holds a mail to take in that is not
// the user's own last text.
bool checkClipboardForMail(CMailGoDesk& desk);

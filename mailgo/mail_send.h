// Sending a move mail: the questions before it, the bookkeeping of the game entry,
// and the hand-over to the mail program (a mailto link) and the clipboard.
#pragma once

#include "mailgo/mail_desk.h"

#include <string>

enum class MailKind { NextMove, Study };

struct MAIL_SEND_RESULT {
    bool sent = false;
    bool mailtoBody = false;   // the moves went into the link's body as well
    std::u16string text;       // the clipboard form of the mail
    std::u16string link;       // the mailto link handed to the shell, empty when none
    bool resendConfirmed = false;
    bool cloud = false;        // the text went into the game's cloud file
};

// Command 32807: the next move from the main line, or (asked when settings tag 24
// is on) the line being shown. Command 32846 passes study = true.
MailKind chooseMailKind(CMailGoDesk& desk, bool study);

// Composes the mail, asks what the game's state calls for, and hands it over.
MAIL_SEND_RESULT sendMoveMail(CMailGoDesk& desk, MailKind kind);

// The user's short name: his member name up to the first blank.
std::u16string shortUserName(CMailGoDesk& desk);

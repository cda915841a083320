// Dialog 140, the mail-create dialog, and command 32769 (the support inquiry).
#pragma once

#include "mailgo/mail_create.h"

#include <windows.h>

class CWindowMailDesk;

// Creates the mail at once when the setting says so, then shows the dialog modally.
void runMailCreateDialog(HWND owner, HINSTANCE resources, const MAIL_DRAFT& draft, int16_t& autoCreateSetting,
                         int pasteGuidance);

void runSupportMail(CWindowMailDesk& desk);

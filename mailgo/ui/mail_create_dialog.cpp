/*
 * Offers a finished mail draft to the user, either by opening it as a link at once or piece by
 * piece through the clipboard or a text file. runMailCreateDialog puts the draft and a pointer to
 * the caller's setting into a heap DIALOG_STATE, which the dialog procedure keeps in DWLP_USER and
 * deletes on WM_NCDESTROY. The automatic path runs before the dialog opens when the setting is on,
 * and again whenever the user ticks the box. The draft's body is stored encoded and is decoded for
 * display and for the clipboard.
 */
#include "mailgo/ui/mail_create_dialog.h"

#include "board/ui/igo_board.h"
#include "mailgo/ui/mail_window.h"
#include "platform/platform.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <commdlg.h>
#include <shlobj.h>

namespace {

// Where the support inquiries go.
constexpr char16_t kSupportAddress[] = u"support@morivo.example";

// The draft is a copy, but autoCreate points at the caller's own setting, so that variable must
// outlive the dialog. A tick in the box changes it at once, without waiting for OK.
struct DIALOG_STATE {
    MAIL_DRAFT draft;
    int16_t* autoCreate;
    int pasteGuidance;
    HWND owner;
};

// The folder of the mail text saved last in this run.
std::wstring& lastSavedMailPath()
{
    static std::wstring path;
    return path;
}

// The link carries the mail to the shell, and the plain body then replaces the clipboard's
// content, ready to be pasted.
void createAtOnce(const DIALOG_STATE& s)
{
    platform().shellOpen(mailCreateLink(s.draft, s.pasteGuidance));
    platform().setClipboardText(decodeMailBody(s.draft.body));
}

// Must run again after each change of *s.autoCreate, since the enabled state of the manual buttons
// is worked out from it.
void applyControls(HWND dialog, const DIALOG_STATE& s)
{
    const MAIL_CREATE_CONTROLS c = mailCreateControls(*s.autoCreate != 0, s.draft);
    for (int id : {IDC_MAIL_MANUAL_GROUP, IDC_MAIL_COPY_ADDRESS, IDC_MAIL_COPY_SUBJECT, IDC_MAIL_SAVE_TEXT})
        EnableWindow(GetDlgItem(dialog, id), c.manualGroup);
    EnableWindow(GetDlgItem(dialog, IDC_MAIL_COPY_BODY), c.copyBody);
}

std::wstring documentsFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

// Saves the draft as a text file, copies the body and opens the file. Cancelling the save dialog
// leaves the clipboard and the remembered path alone.
void saveAsText(HWND dialog, const DIALOG_STATE& s)
{
    const DATE_TIME now = platform().localNow();
    wchar_t file[MAX_PATH] = {};
    const std::wstring proposed = toWide(mailSaveFileName(now));
    wcsncpy(file, proposed.c_str(), MAX_PATH - 1);
    std::wstring start = lastSavedMailPath();
    // The remembered value is a full path, so the file name is cut off: C:\Mail\a.txt gives
    // C:\Mail. Before the first save it is empty and the documents folder is used.
    if (const size_t cut = start.find_last_of(L"\\/"); cut != std::wstring::npos) start.resize(cut);
    if (start.empty()) start = documentsFolder();
    static const wchar_t filter[] = L"メール文書 files {*.txt}\0*.txt\0All files\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = s.owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = start.c_str();
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    (void)dialog;
    if (!GetSaveFileNameW(&ofn)) return;
    // Remembered before the file is created, so the next dialog starts in this folder even if the
    // write fails.
    lastSavedMailPath() = file;
    HANDLE out = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return;
    // The body goes through the clipboard, so it stays there for pasting.
    platform().setClipboardText(decodeMailBody(s.draft.body));
    // The byte order mark tells the opening program that the text is UTF-16.
    const std::wstring text = L"\uFEFF" + toWide(savedMailText(now, s.draft));
    DWORD written = 0;
    // A short write counts as a failure, and the file is then not opened.
    const bool ok = WriteFile(out, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr) &&
                    written == text.size() * sizeof(wchar_t);
    // Closed before the shell opens the file, as the handle shares reading only and another
    // program could not write to it.
    CloseHandle(out);
    if (ok) platform().shellOpen(fromWide(file));
}

INT_PTR CALLBACK mailCreateProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* s = reinterpret_cast<DIALOG_STATE*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        s = reinterpret_cast<DIALOG_STATE*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetDlgItemTextW(dialog, IDC_MAIL_ADDRESS_TEXT, toWide(s->draft.address).c_str());
        SetDlgItemTextW(dialog, IDC_MAIL_SUBJECT_TEXT, toWide(s->draft.subject).c_str());
        SetDlgItemTextW(dialog, IDC_MAIL_BODY_TEXT, toWide(decodeMailBody(s->draft.body)).c_str());
        // CheckDlgButton sends no WM_COMMAND, so setting the box here does not start createAtOnce
        // a second time.
        CheckDlgButton(dialog, IDC_MAIL_AUTO_CREATE, *s->autoCreate ? BST_CHECKED : BST_UNCHECKED);
        applyControls(dialog, *s);
        SetFocus(GetDlgItem(dialog, IDCANCEL));
        // FALSE keeps the focus just set on the Cancel button; TRUE would let Windows move it to
        // the default control.
        return FALSE;
    }
    case WM_COMMAND:
        if (!s) return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_MAIL_AUTO_CREATE:
            *s->autoCreate = IsDlgButtonChecked(dialog, IDC_MAIL_AUTO_CREATE) == BST_CHECKED ? 1 : 0;
            if (*s->autoCreate) createAtOnce(*s);
            applyControls(dialog, *s);
            return TRUE;
        case IDC_MAIL_COPY_ADDRESS: platform().setClipboardText(s->draft.address); return TRUE;
        case IDC_MAIL_COPY_SUBJECT: platform().setClipboardText(s->draft.subject); return TRUE;
        case IDC_MAIL_COPY_BODY: platform().setClipboardText(decodeMailBody(s->draft.body)); return TRUE;
        case IDC_MAIL_SAVE_TEXT: saveAsText(dialog, *s); return TRUE;
        // Both buttons merely close the dialog. There is nothing to confirm, since the setting and
        // the clipboard were changed as the user clicked.
        case IDOK:
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    // The last message a window gets, so no later one can reach the freed state. Deleting null is
    // harmless if WM_INITDIALOG never came.
    case WM_NCDESTROY:
        delete s;
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

void runMailCreateDialog(HWND owner, HINSTANCE resources, const MAIL_DRAFT& draft, int16_t& autoCreateSetting,
                         int pasteGuidance)
{
    // Owned by the dialog window, which frees it when it is destroyed.
    auto* state = new DIALOG_STATE{draft, &autoCreateSetting, pasteGuidance, owner};
    if (autoCreateSetting) createAtOnce(*state);
    // At -1 no dialog window took over the state, so it is freed here. Otherwise WM_NCDESTROY has
    // already done so.
    if (runModalDialog(resources, IDD_MAIL_CREATE, owner, mailCreateProc, reinterpret_cast<LPARAM>(state)) == -1)
        delete state;
}

void runSupportMail(CWindowMailDesk& desk)
{
    runMailCreateDialog(desk.window.ownerWindow(), desk.window.resourceModule(), supportInquiry(kSupportAddress),
                        desk.settings.autoCreateMail, desk.settings.pasteGuidance);
}

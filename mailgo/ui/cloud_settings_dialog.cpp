/*
 * Binds one game to a next-move file, or ends that use, by way of a CLOUD_SETTINGS_EDIT that the
 * dialog shows and changes. runCloudSettingsDialog keeps the edit on its own stack and passes its
 * address to the dialog procedure, which stores it in DWLP_USER and turns button presses into
 * calls on it. File choices go through g_pickCloudPath, so the picker can be swapped. Stop, OK and
 * Cancel settle the edit first and end the dialog afterwards.
 */
#include "mailgo/ui/cloud_settings_dialog.h"

#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <commdlg.h>
#include <shlobj.h>

namespace {

std::wstring documentsFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

// Writes path only when the user has chosen a file. On Cancel or a dialog error it returns false
// and leaves path as it was.
bool pickWithCommonDialog(HWND owner, bool newFile, const std::u16string& proposedName, std::u16string& path)
{
    wchar_t file[MAX_PATH] = {};
    std::wstring start = documentsFolder();
    // A new file starts one folder above the documents: C:\Users\me\Documents is cut to
    // C:\Users\me. An existing file starts in the documents folder itself.
    if (newFile) {
        // One element less than the buffer holds, so a long name is cut but still ends in a zero.
        wcsncpy(file, toWide(proposedName).c_str(), MAX_PATH - 1);
        // New games usually live beside the documents, in the synchronised folders.
        if (const size_t cut = start.find_last_of(L"\\/"); cut != std::wstring::npos) start.resize(cut);
    }
    static const wchar_t newFilter[] = L"Mail files {*.nextmove}\0*.nextmove\0All files\0*.*\0";
    static const wchar_t openFilter[] = L"次の手ファイル {*.nextmove}\0*.nextmove\0All files\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = newFile ? newFilter : openFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = start.c_str();
    ofn.lpstrDefExt = L"nextmove";
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | (newFile ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const bool chosen = newFile ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (chosen) path = fromWide(file);
    return chosen;
}

void showEdit(HWND dialog, const CLOUD_SETTINGS_EDIT& edit)
{
    SetDlgItemTextW(dialog, IDC_CLOUD_FOLDER_TEXT, toWide(cloudSettingsFolderText(edit)).c_str());
    SetDlgItemTextW(dialog, IDC_CLOUD_FILE_TEXT, toWide(cloudSettingsFileText(edit)).c_str());
    CheckDlgButton(dialog, IDC_CLOUD_ALSO_MAIL, cloudSettingsAlsoMail(edit) ? BST_CHECKED : BST_UNCHECKED);
}

CLOUD_SETTINGS_EDIT* editOf(HWND dialog)
{
    return reinterpret_cast<CLOUD_SETTINGS_EDIT*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

}  // namespace

CloudPathPicker g_pickCloudPath = pickWithCommonDialog;

INT_PTR CALLBACK cloudSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Still null for the messages Windows sends before WM_INITDIALOG, hence the test under
    // WM_COMMAND.
    CLOUD_SETTINGS_EDIT* edit = editOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // Goes by lParam, because edit was read before DWLP_USER was set.
        showEdit(dialog, *reinterpret_cast<CLOUD_SETTINGS_EDIT*>(lParam));
        return TRUE;
    case WM_COMMAND: {
        if (!edit) return FALSE;
        const int id = LOWORD(wParam);
        switch (id) {
        case IDC_CLOUD_ALSO_MAIL:
            setCloudAlsoMail(*edit, IsDlgButtonChecked(dialog, id) == BST_CHECKED);
            return TRUE;
        case IDC_CLOUD_NEW_FILE:
        case IDC_CLOUD_EXISTING_FILE: {
            std::u16string path;
            if (g_pickCloudPath(dialog, id == IDC_CLOUD_NEW_FILE, proposedNextMoveName(*edit), path))
                chooseCloudFile(*edit, path);
            showEdit(dialog, *edit);
            return TRUE;
        }
        case IDC_CLOUD_STOP:
            stopUsingCloud(*edit);
            // Stopping ends with IDOK, so the caller gets true just as it does for the OK button.
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDOK:
            confirmCloudSettings(*edit);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            cancelCloudSettings(*edit);
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

bool runCloudSettingsDialog(HINSTANCE resources, HWND owner, CLOUD_REGISTRY& registry, GAME_ID_INFO& game)
{
    CLOUD_SETTINGS_EDIT edit = openCloudSettings(registry, game);
    return runModalDialog(resources, IDD_CLOUD_SETTINGS, owner, cloudSettingsProc, reinterpret_cast<LPARAM>(&edit)) ==
           IDOK;
}

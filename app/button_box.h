// The tool-button bars of a board window: CButtonBox builds a bar from a static
// button table, keeps a state per button and shows tooltips; CMainBottons (mode,
// file, game and settings buttons) and CSubButtons (record navigation and the game
// list) answer their own buttons.
#pragma once

#include "shell/button_tables.h"
#include "shell/command_rules.h"

#include <string>
#include <vector>

#include <windows.h>

class CIgoBoard;

// Commands the main bar answers itself by opening a popup of menu 150.
bool isBarOwnCommand(int command);

class CButtonBox {
public:
    CButtonBox(CIgoBoard& owner, int dialogId);
    virtual ~CButtonBox();
    CButtonBox(const CButtonBox&) = delete;
    CButtonBox& operator=(const CButtonBox&) = delete;

    // Creates the bar dialog in parent at (left, top), without resizing it.
    bool create(HINSTANCE resources, HWND parent, int left, int top);
    HWND window() const { return dialog_; }
    int width() const;
    int height() const;

    // Loads a button table (nothing when it is the one loaded already).
    void loadTable(const BUTTON_TABLE& table);
    // The table loaded now (empty before the first load).
    BUTTON_TABLE loadedTable() const { return table_; }
    // The button of a command, or null.
    HWND buttonOf(int command) const;
    // The command a control sends; 0 when the control is not in the table.
    int commandOfControl(int controlId) const;
    // Applies a state to the button of a command (no change when it is the same).
    void setButtonState(int command, const COMMAND_STATE& state);
    // Replaces a bitmap button's image.
    void setButtonImage(int command, int imageId);
    // The tooltip text of a command, empty when none.
    std::wstring tooltipOf(int command) const;

    // The bar's dialog procedure; slot 0 of the original design.
    virtual INT_PTR handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    struct BUTTON {
        BUTTON_ENTRY entry;
        HWND window = nullptr;
        HBITMAP image = nullptr;
        HBITMAP disabledImage = nullptr;
        std::wstring text;
        std::wstring tooltip;
        COMMAND_STATE state;
        bool stateKnown = false;
    };
    virtual void onButton(int command, int notifyCode, HWND control) = 0;
    void releaseButtons();
    void setUpButton(BUTTON& button);
    CIgoBoard& owner_;
    int dialogId_;
    HINSTANCE resources_ = nullptr;
    HWND dialog_ = nullptr;
    HWND tooltip_ = nullptr;
    std::vector<BUTTON> buttons_;
    BUTTON_TABLE table_;
    UINT tooltipSize_ = 0;

private:
    static INT_PTR CALLBACK sharedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class CMainBottons : public CButtonBox {
public:
    CMainBottons(CIgoBoard& owner, int dialogId) : CButtonBox(owner, dialogId) {}
    // The mode label (control 1036 of the record bar shows it on the main board's bar).
protected:
    void onButton(int command, int notifyCode, HWND control) override;
};

class CSubButtons : public CButtonBox {
public:
    explicit CSubButtons(CIgoBoard& owner) : CButtonBox(owner, 210) {}
    HWND gameList() const;
    void setModeLabel(const std::wstring& label);

protected:
    void onButton(int command, int notifyCode, HWND control) override;
};

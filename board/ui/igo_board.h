// The board window: CIgoBoardBase with its windows. It owns the frame dialog 129
// (a child of the main window or of the review window) that holds the two bars
// and the board, writes into the main window's status bar, and runs every command
// through its dispatcher and registry.
//
// Other window work adds its members in its own section below, so the parts stay
// apart: rendering and input, the move list, imports and game settings, mail.
#pragma once

#include "board/igo_board_base.h"
#include "shell/board_shell.h"
#include "shell/command_registry.h"
#include "shell/command_rules.h"
#include "shell/frame_layout.h"
#include "shell/help_context.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <windows.h>

class CBoardWindow;
class CMainBottons;
class CMoveListPane;
class CSubButtons;
class CIgoBoard;

// The shell side of a board window: stops the board's work before a game is left
// and redraws after one is opened.
class CWindowShell : public CBoardShell {
public:
    CWindowShell(CIgoBoard& window, SETTINGS_INFO& settings);
    void stopBoardActivity() override;
    void gameOpened() override;

private:
    CIgoBoard& window_;
};

class CIgoBoard : public CIgoBoardBase {
public:
    // host: the main window (main board) or the review window.
    CIgoBoard(HWND host, bool mainBoard, SETTINGS_INFO& settings);
    ~CIgoBoard() override;

    // Creates the frame dialog and the bars; false when the dialog cannot be made.
    bool createWindows(HINSTANCE resources);
    HWND hostWindow() const { return host_; }
    HWND frameWindow() const { return frame_; }
    // The owner of this board's dialogs and message boxes.
    HWND ownerWindow() const { return host_; }
    HINSTANCE resourceModule() const { return resources_; }

    // --- Commands ----------------------------------------------------------------
    // Every subsystem registers its handlers here (app/command_modules.cpp).
    CommandRegistry commands;
    // Runs a command: full is the command parameter (id in the low word, the
    // notification code in the high word). False when nobody handles the id.
    bool doCommand(HWND sender, WPARAM full);
    // Deletes a board, or, while one of its commands is still running (a message box
    // of it let the window close), as soon as that command returns.
    static void destroyBoard(CIgoBoard* board);
    // Posts a command to the host window, as a menu item would send it.
    void postCommand(int command) override;
    COMMAND_FACTS commandFacts() const;
    // Enables, checks and shows menu items and bar buttons by the rules.
    void updateCommandStates();
    // The state a command has now on a surface.
    COMMAND_STATE stateOf(int command, CommandSource surface) const;

    // --- Mode, group and game ------------------------------------------------------
    CWindowShell shell;
    bool changeMode(int newMode);
    bool toggleFinished();
    // After a switch that stayed: the notice that the game could not be saved.
    void reportFailedSave();
    // Fills the record bar's game list and selects the current game.
    void refreshGameList();
    // The game number of the list's selected row, -1 for none.
    int selectedGameListNumber() const;
    // Title and status bar field 1 for the open game.
    void showGameTexts();
    // A move or a change of the record: the title and the status texts follow.
    void refreshGameEntry() override { showGameTexts(); }

    // --- Status bar ------------------------------------------------------------------
    // Field 0 (board messages) or 1; empty text clears it.
    void setStatusText(int part, const std::u16string& text);
    void showStatusText(const std::u16string& text) override { setStatusText(0, text); }
    void showRuleMessage(const std::u16string& text) override;

    // --- Layout and timer -------------------------------------------------------------
    // Lays the frame, the bars and the board out in the host's client area.
    void layout(int reason);
    // Every 25 ms while the host's timer runs.
    void timerTick();

    // --- Bars --------------------------------------------------------------------------
    CMainBottons* mainBar() const { return mainBar_.get(); }
    CSubButtons* recordBar() const { return recordBar_.get(); }
    // Loads the button tables of the current mode into both bars when they differ.
    void loadButtonTables();
    // Opens popup `index` of menu 150 below the given screen point.
    void openPopup(int index, POINT at);

    // --- Review window (the main board's) -------------------------------------------------
    bool reviewWindowShown() const;

    // === Rendering and input (board window) ===
    // The canvas, panels, animation and timer duties (board/ui/board_window.h);
    // the hooks below hand the core's requests to it (board/ui/board_hooks.cpp).
    std::unique_ptr<CBoardWindow> boardView;
    void refreshBoard() override;
    void drawStoneAt(const GRID_STATE& p, bool withNumber) override;
    void erasePoint(int x, int y) override;
    void redrawPoint(int x, int y) override;
    void requestFullRepaint() override;
    void focusBoard() override;
    void showWhoseTurn(int nextMoveNumber) override;
    void showPrisoners(int colour, int count) override;
    bool isAnimationRunning() const override;
    void stopAnimation() override;
    void showFreePlacementBox(bool shown) override;
    void showFreePlacementCount(const std::u16string& text) override;
    void showTerritoryPanel(bool shown) override;
    void showTerritoryPanelState(const TERRITORY_PANEL& panel) override;
    void setGamePlayersInfo() override;
    bool storeGameResult(const ANALYSIS_RESULT& result) override;
    // Before a command runs: whatever replaces the record stops the animation first.
    void beforeCommand(int command);
    // The windows over which the wheel steps through the record.
    bool isBoardSurface(HWND window) const;
    // Messages of the frame dialog 129 that the board itself answers; true when handled.
    bool frameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Where the board and the side panels go in the frame (set by layout).
    FRAME_RECT boardArea() const { return boardArea_; }
    FRAME_RECT sidePanelArea() const { return sidePanel_; }
    // The wheel turned over the board: a turn towards the user steps forward.
    void mouseWheel(int delta);
    // === end of rendering and input ===

    // === Move list and annotation dialogs (record/ui/board_move_list.cpp) ===
    // The move list, made by the players panel inside it (shared: the type is the pane's).
    std::shared_ptr<CMoveListPane> moveListPane;
    // Made in the players panel, below its fields, and kept filling the panel's rest.
    bool createMoveListPane(HWND panel);
    void placeMoveListPane();
    int chooseLineType(std::u16string& comment) override;
    bool askCommentText(const std::u16string& label, std::u16string& text) override;
    int chooseMarkType(int currentType, const KIFU_REC* entry, int x, int y, MARK_CHOICE& choice) override;
    bool askElapsedTime(int& hours, int& minutes, int& seconds) override;
    void setCommentBoxText(const std::u16string& text) override;
    void clearMessages() override;
    // === end of move list ===

    // === Imports and game settings ===
    // Opens a record file through the import front end; empty until imports exist.
    std::function<bool(const std::u16string& path)> openRecordFile;
    // Writes the changed external records back to their folders (closing, saving).
    std::function<void()> saveExternalRecords;
    // === end of imports ===

    // === Correspondence (mail and cloud) ===
    // The automatic check for a move mail on the clipboard, two ticks after activation.
    std::function<void()> checkClipboardOnActivation;
    // The mail side of the window (mailgo/ui), kept alive with the board.
    std::shared_ptr<void> mailModule;
    // Every tick of timer 25; the mail side counts its seconds.
    std::function<void()> mailTimerTick;
    // The reminder of an unsent move, armed after the user's move in a mail game.
    std::function<void(int seconds)> armMailReminder;
    void armUnsentReminder(int seconds) override
    {
        if (armMailReminder) armMailReminder(seconds);
    }
    // === end of correspondence ===

    // === Help ===
    // What F1 shows on this board: the mode's situation and the open dialogs.
    CHelpContext helpContext;
    // === end of help ===

private:
    static INT_PTR CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    CommandSource sourceOf(HWND sender) const;
    void applyMenuStates();

    int commandDepth_ = 0;
    bool destroyWhenIdle_ = false;
    HWND host_ = nullptr;
    HWND frame_ = nullptr;
    HINSTANCE resources_ = nullptr;
    std::unique_ptr<CMainBottons> mainBar_;
    std::unique_ptr<CSubButtons> recordBar_;
    HMENU popups_ = nullptr;        // menu 150, loaded on first use
    bool popupOpen_ = false;
    std::map<int, COMMAND_STATE> appliedMenuStates_;
    FRAME_RECT boardArea_;
    FRAME_RECT sidePanel_;
};

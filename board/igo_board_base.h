// The board without its window: the position, the record tree of the open game,
// the path of lines shown and the rules. Whatever needs the window (messages in
// the status bar, dialogs, redrawing, posted commands) goes through the virtual
// hooks at the end; the board window overrides them, tests record them.
//
// Members are grouped by the job they serve; later groups (navigation, handicap,
// analysis) add their own declarations in their own sections.
#pragma once

#include "board/analysis_board.h"
#include "board/coordinates.h"
#include "board/grid.h"
#include "board/move_list.h"
#include "board/working_mode.h"
#include "record/annotation_mark_dialog.h"
#include "record/kifu_record.h"

#include <array>
#include <string>

// Commands the board posts to the main window.
constexpr int kCommandSendMailMove = 32807;
// Seconds before the unsent-move reminder fires.
constexpr int kUnsentReminderSeconds = 20;
constexpr int kMaxPathDepth = 256;

// popupKind: where the command that plays a move came from.
enum : int { POPUP_NONE = 0, POPUP_BOARD = 1, POPUP_MOVE_LIST = 2 };

// Messages of the editing commands that could not be done.
constexpr int kTextCommentStoreFull = 13050;
constexpr int kTextRecordFull = 13051;
constexpr int kTextNoChildSlot = 13052;
constexpr int kTextPartialCopy = 13053;
constexpr int kTextOtherGameStudied = 13054;

// Line types of dialog 143 (a move played on an earlier position).
enum : int { LINE_CANCEL = 0, LINE_BRANCH = 1, LINE_REFERENCE = 2, LINE_PASS_BRANCH = 3 };

// What the board knows of the open correspondence game (copied from its game entry).
struct BOARD_MAIL_STATE {
    bool isMailGame = false;       // the game's kind is mail Go
    int lastReceivedMove = 0;
    int lastSentMove = 0;
    bool lockSentMoves = false;    // sent moves may not be taken back
    bool sendWaiting = false;      // a played move waits to be sent
};

class CIgoBoardBase {
public:
    CIgoBoardBase();
    virtual ~CIgoBoardBase();
    CIgoBoardBase(const CIgoBoardBase&) = delete;
    CIgoBoardBase& operator=(const CIgoBoardBase&) = delete;

    // --- Geometry ------------------------------------------------------------
    int size = 19;
    int maxIndex = 18;
    bool isSmallBoard = false;
    void setBoardSize(bool smallBoard);
    bool isOnBoard(int x, int y) const { return x >= 0 && y >= 0 && x <= maxIndex && y <= maxIndex; }

    // --- Position ------------------------------------------------------------
    GridTable grid{};
    LabelTable labels{};
    ChainMarkTable chainMarks{};
    int moveCount = 0;
    int viewMove = -1;
    int handicapCount = 0;
    int numberOffset = 0;
    int prisonersOfWhite = 0;
    int prisonersOfBlack = 0;
    SINGLE_CAPTURE lastSingleCapture;
    SINGLE_CAPTURE previousSingleCapture;
    GRID_STATE* lastMovePoint = nullptr;
    int modificationCount = 0;
    bool showMoveNumbers = false;
    bool branchNumbersFromOne = false;
    int lineStart = 0;
    bool numberingFlag = false;       // withNumbers of the last rebuild
    bool relativeNumbering = false;   // a reference line numbers from its start
    bool territoryShown = false;      // the analysis owns the label cells

    GRID_STATE& point(int x, int y) { return grid[pointIndex(x, y)]; }
    const GRID_STATE& point(int x, int y) const { return grid[pointIndex(x, y)]; }
    int nextMoveNumber() const { return (viewMove >= 0 ? viewMove : moveCount) + 1; }
    int nextColour() const { return nextMoveNumber() % 2 == 1 ? COLOUR_BLACK : COLOUR_WHITE; }

    // --- Rules ---------------------------------------------------------------
    bool playMove(int x, int y);
    bool passMove();
    bool undoMove();
    // Why the rules refuse a stone numbered number at (x, y) on the position shown:
    // 11605 (occupied), 11600 (suicide), 11601 (ko), or 0. Changes nothing, says nothing.
    int ruleRefusalAt(int x, int y, int number);
    void rebuildPosition(bool withNumbers);
    int captureAround(GridTable& testGrid, GRID_STATE& placed, bool recordIt);
    bool isSuicide(GRID_STATE& placed);
    int findLiberty(int x, int y, int colour);
    void settleChain(int x, int y, bool captured);
    void displayStoneAt(GRID_STATE& placed, bool withNumber);
    void removeStoneFrom(int x, int y);
    // Clears last-move mark, next-move ghost and branch marks, redrawing what changed.
    void clearTransientMarks();
    void markLastMove();
    void markNextMove();

    // Capture pass state and log (the log is read by printing).
    GridTable* testedGrid = nullptr;
    bool removeStones = false;
    int capturedStones = 0;
    int lastCapturedX = -1;
    int lastCapturedY = -1;
    int capturingMoveNumber = 0;
    std::array<CAPTURE_LOG_ENTRY, kCaptureLogSize> captureLog{};
    int captureLogCount = 0;
    bool undoConfirmed = false;

    // --- Record tree -----------------------------------------------------------
    CKifuRecord* mainRecord = nullptr;
    CKifuRecord* firstRecord = nullptr;
    CKifuRecord* recordListHead = nullptr;
    int markCount = 0;            // marks in the whole tree (enables the mark button)
    int unsavedChangeCount = 0;   // grows when the tree gets new variation ids

    void createMainRecord();
    // Puts a record (a kept copy of a whole tree) at the head of the list.
    void addRecordToList(CKifuRecord* record);
    void deleteRecordFromList(CKifuRecord* record);
    void deleteAllRecords();
    void checkLinks();
    // refreshTree on the main record, storing the mark count.
    int refreshTree();

    // --- Path of lines shown -----------------------------------------------------
    // Entry 0 is the main record; 1 .. pathDepth the variations, each a child of the
    // one before. Stepping commands that move along it live in navigation code.
    std::array<CKifuRecord*, kMaxPathDepth + 1> pathRecords{};
    std::array<int, kMaxPathDepth + 1> pathStartNumbers{};
    int pathDepth = 0;

    CKifuRecord* getPathRecord(int depth) const;
    int pushPathRecord(CKifuRecord* record);
    void popPathRecord();
    void selectPathRecord(CKifuRecord* record);
    CKifuRecord* recordForNumber(int n) const;
    KIFU_REC* getEntryAtNumber(int n);
    // The record of the last getEntryAtNumber.
    CKifuRecord* lastLookupRecord = nullptr;
    bool shownMoveHasVariations = false;
    // Setup entries recorded after move n in the record that holds n, one per call:
    // start with *cursor = -1; null when there are no more.
    KIFU_REC* getOutOfSequenceStones(int n, int* cursor);
    CKifuRecord* currentRecord() const { return getPathRecord(-1); }
    bool isOnMainLine() const { return pathDepth == 0; }

    // --- Game and mode (set by the game entry and settings owners) ---------------
    int workingMode = kModePlay;
    bool gameProtected = false;
    int currentGameNumber = 0;      // 0 = no game open
    bool isMainBoard = true;        // false for the review board
    BOARD_MAIL_STATE mail;
    bool sendMoveAtOnce = false;    // setting: send a reply as soon as it is played
    bool warnUnsentMove = false;    // setting: remind of an unsent move
    int popupKind = POPUP_NONE;     // reset by the window after every command

    // --- Hooks to the window ---------------------------------------------------------
    virtual void showStatusText(const std::u16string& /*text*/) {}
    virtual void showRuleMessage(const std::u16string& /*text*/) {}
    virtual void showWhoseTurn(int /*nextMoveNumber*/) {}
    virtual void showPrisoners(int /*colour*/, int /*count*/) {}
    virtual void refreshBoard() {}
    virtual void drawStoneAt(const GRID_STATE& /*p*/, bool /*withNumber*/) {}
    virtual void erasePoint(int /*x*/, int /*y*/) {}
    virtual void redrawPoint(int /*x*/, int /*y*/) {}
    virtual void requestFullRepaint() {}
    // The move list (board/move_list_board.cpp): these drive the list's rows; a
    // window that overrides one calls the base as well.
    virtual void addMoveListEntry(CKifuRecord* line, KIFU_REC* entry);
    virtual void selectMoveListEntry(CKifuRecord* line, const KIFU_REC* entry);
    virtual void removeMoveListEntry(CKifuRecord* line, const KIFU_REC* entry);
    virtual void rebuildMoveList();
    // Dialog 143: LINE_* and the first stone's comment (empty for none).
    virtual int chooseLineType(std::u16string& /*comment*/) { return LINE_CANCEL; }
    virtual void postCommand(int /*command*/) {}
    // 0 switches the reminder off.
    virtual void armUnsentReminder(int /*seconds*/) {}
    // A move on the main board's main line: its elapsed time, the game's time stamp.
    virtual void recordMoveTime(KIFU_REC& /*entry*/) {}
    // The game's list entry and status text need refreshing.
    virtual void refreshGameEntry() {}
    // mail changed (undo lowered the last sent move or cleared the waiting flag).
    virtual void mailStateChanged() {}
    virtual void updateRecordButtons() {}

    // === Navigation and annotations (board/navigation.cpp, board/annotation_commands.cpp) ===
    bool goBookDisplay = false;     // a Go book game chosen from the record bar
    int goBookStartNumber = 0;      // above 1: the first position shown
    uint8_t gameTagByte = 0;        // second byte of the game options
    int selectedNumber = 0;         // move chosen on the board or in the move list; <0 a variation row
    CKifuRecord* selectedVariation = nullptr;  // the move list's current variation row

    KIFU_REC* getPreviousStoneAtOrBefore(int n);
    void showStart(bool toBranchHead);
    void stepBack(bool acrossVariations);
    void stepForward();
    void showEnd(bool toBranchEnd);
    void enterVariation();
    void toggleBranchNumbersFromOne();

    void showEntryComment(const KIFU_REC* entry);
    // The record whose list holds the entry, or null.
    CKifuRecord* findEntryHolder(const KIFU_REC* entry) const;
    void editComment();
    void editCommentAt(int x, int y);   // from the board popup
    bool storeComment(CKifuRecord* holder, KIFU_REC* target, const std::u16string& text,
                      const std::u16string& shownText);
    KIFU_REC* getNextMarkOfMove(int n, const KIFU_REC* after);
    bool setMark(int x, int y);
    bool modifyMark(CKifuRecord* holder, KIFU_REC* entry);
    // The index to select afterwards, or -1 when nothing was removed.
    int deleteSelectedMark(CKifuRecord* holder, KIFU_REC* entry);
    bool editElapsed(CKifuRecord* holder, KIFU_REC* entry);
    void showElapsedTotals(CKifuRecord* record);

    virtual bool isAnimationRunning() const { return false; }
    virtual void stopAnimation() {}
    virtual bool isDisplayLocked() const { return false; }
    virtual bool isStepBackEnabled() const { return true; }
    // After showEnd: the window shows the state after this move.
    virtual void showStateAfterMove(int /*number*/) {}
    virtual void expandMoveListEntry(CKifuRecord* line, const KIFU_REC* entry);
    virtual void refreshMoveListEntry(CKifuRecord* line, const KIFU_REC* entry);
    virtual void setCommentBoxText(const std::u16string& /*text*/) {}
    // Dialog 136: label of the move, text in and out; false for cancel.
    virtual bool askCommentText(const std::u16string& /*label*/, std::u16string& /*text*/) { return false; }
    // Dialog 154: the chosen type (0 cancel); choice brings the current letter and
    // sign-label text in and the chosen ones out.
    virtual int chooseMarkType(int /*currentType*/, const KIFU_REC* /*entry*/, int /*x*/, int /*y*/,
                               MARK_CHOICE& /*choice*/) { return 0; }
    // Dialog 289: hours, minutes and seconds in and out; false for cancel.
    virtual bool askElapsedTime(int& /*hours*/, int& /*minutes*/, int& /*seconds*/) { return false; }

private:
    int pathDepthOf(const CKifuRecord* record) const;
    void afterNavigation();
    void showSteppedMove(KIFU_REC& entry);
    // === end of navigation and annotations ===

public:
    // === Move list (board/move_list_board.cpp) ===
    MoveList moveList;
    bool listElapsedTimes = false;   // setting: elapsed times in the move list
    MoveRowId chosenRow = kNoRow;    // the row the user last selected or right-clicked

    // Fills the list again and selects the row of the shown move (or of the variation
    // row selected before); the shown position and path stay as they are.
    void refreshMoveList();
    // After an entry was recorded: its row, selected without moving the board.
    void addEntryRow(CKifuRecord* record, KIFU_REC* entry);
    // Selects the entry's row; quiet leaves the board where it is, otherwise the
    // board shows the row's position.
    void selectEntryRow(CKifuRecord* record, const KIFU_REC* entry, bool quiet);
    // The user selected a row (with the keyboard or the mouse).
    void onRowSelected(MoveRowId row, bool byKeyboard);
    void onRowDoubleClicked(MoveRowId row);
    void onRowRightClicked(MoveRowId row);
    // Keys of the list: the arrows step the board, Enter and Space open and close rows.
    enum class ListKey { Left, Right, Enter, Space };
    void onMoveListKey(ListKey key);
    // Check boxes 1055 and 1056.
    void setMoveListView(bool variationsOnly, bool showMarks);
    // The entry of the selected row now (commands of the list's popup act on it).
    MOVE_ROW_TARGET selectedRowTarget();

    virtual void focusBoard() {}
    // Clears status field 0 and closes the rule-message strip.
    virtual void clearMessages() {}

private:
    void showRowPosition(const MOVE_ROW_TARGET& target, bool variationRow);
    bool listShowsTimes() const;
    // === end of move list ===

public:
    // === Variation editing (board/variation_edit.cpp, board/study_merge.cpp) ===
    // Line-request flags of dialog 143: a click on the board allows a branch.
    bool branchAllowed = true;
    bool afterLastMove = false;
    // The review board: the main board and game its line was copied from.
    CIgoBoardBase* studySource = nullptr;
    uint32_t studySourceSerial = 0;
    uint32_t gameSerial = 0;   // grows with every new main record

    // 32816 (mode 0), 32817 (1), 32877 (2) at a point of the board popup.
    bool startLineAt(int mode, int x, int y);
    // 32832: the moves from the shown one to the end of the line into a new line.
    bool copyFollowingToNewLine(int x = -1, int y = -1);
    // 32834, after the question.
    bool deleteShownVariation();
    bool deleteVariation(CKifuRecord* variation);
    // 32837 on the review board: its shown line goes into the main game.
    bool reflectReviewLine();
    // The main board's side: S is a flat line numbered from 1.
    bool reflectStudyLine(CKifuRecord& line);
    // The new variation C of the main record is merged with the variations already
    // at its first number; the entry to show, or null.
    KIFU_REC* mergeVariation(CKifuRecord* child);
    // The flat line the review board shows (the caller destroys it).
    CKifuRecord* buildStudyLine();

    // Tells the user why an edit could not be done (texts of the move-list group).
    void reportEditFailure(int textId, int number = 0);
    // Variation question of 32834 and of taking back a move with variations.
    bool confirmVariationDelete();
    // A line opened and left without a move goes again.
    void dropLeftEmptyLine();
    CKifuRecord* openedEmptyLine = nullptr;

private:
    CKifuRecord* createLine(CKifuRecord* holder, int linkNumber, int firstNumber, int type, KIFU_REC** linkOut);
    // === end of variation editing ===

public:
    // --- Handicap, setup stones and territory analysis ---------------------------
    // (board/handicap_board.cpp, board/analysis_board.cpp)
    bool freePlacementActive = false;
    bool nonStandardHandicap = false;
    int gameHandicapCount = 0;   // the game entry's count, kept in step by the board
    float gameKomi = 0;          // the game entry's komi
    bool gameHasResult = false;
    CTerritoryAnalysis territory;

    void placeFixedHandicap(int count, bool smallBoard);
    virtual bool isNonStandardHandicap(int gameId);
    void startPlaceFirstBlackStones();
    void placecBlackStone(int x, int y);
    void terminatePlaceBlackStone();
    void placeSetupStone(int kind, int x, int y);
    void removeSetupStone(int x, int y);
    void clearRecord();

    void startAnalysis();
    void endAnalysis(bool rebuild);
    bool analyseRegions();
    void countTerritory();
    void clickAnalysis(int x, int y, bool leftButton, bool shiftHeld);
    void toggleDetection();
    bool storeResult();
    // Commands 1070-1073 and 1079 of the territory panel.
    void territoryPanelCommand(int command);

    // Free placement box: shown instead of the registered panels, or hidden again.
    virtual void showFreePlacementBox(bool /*shown*/) {}
    virtual void showFreePlacementCount(const std::u16string& /*text*/) {}
    // The game entry's handicap count changed (write it with saving).
    virtual void storeGameHandicap(int /*count*/) {}
    virtual void setGamePlayersInfo() {}
    // Territory panel shown instead of the registered panels, or hidden again.
    virtual void showTerritoryPanel(bool /*shown*/) {}
    virtual void showTerritoryPanelState(const TERRITORY_PANEL& /*panel*/) {}
    // Writes the result into the game's information; false when there is no game.
    virtual bool storeGameResult(const ANALYSIS_RESULT& /*result*/) { return false; }
    // --- end of handicap and analysis ---------------------------------------------

protected:
    void reportRuleMessage(int textId);
    void showTurnAndPrisoners();

private:
    bool refusedByRules(GRID_STATE& p, int number);
    int ruleRefusal(GRID_STATE& p, int number);
    bool refusedInPlaceOfShownMove(GRID_STATE& p);
    bool openLine(int type);
    bool passOnEarlierPosition();
    bool recordMove(int x, int y, bool isPass, const std::u16string& comment, bool lineOpened);
    int placeStartStones(bool withNumbers);
    void placeSignLabels();
    void placeRecordMarks();
    void placeOutOfSequenceStones(int n);
    void placeOutOfSequenceStone(const KIFU_REC& entry);
    bool replayMove(KIFU_REC& entry, SINGLE_CAPTURE& lastStoneCapture);
    bool replayMoveOf(CKifuRecord* line, KIFU_REC& entry, SINGLE_CAPTURE& lastStoneCapture);
    struct ReplayCursor;
    KIFU_REC* replayEntryAtNumber(int n, ReplayCursor& cursor);
    void replayOutOfSequenceStones(int n, ReplayCursor& cursor);
    int16_t shownNumberFor(const KIFU_REC& entry, const CKifuRecord* line) const;
    const KIFU_REC* lastStoneOnPath(int n) const;
    bool confirmMailUndo();
    bool dropEmptyLine(CKifuRecord* line);
    GridTable* gridHolding(const GRID_STATE& p);

    bool layoutSmall_ = false;
    bool layoutHidden_ = false;
    BoardAnalysisView territoryView_{*this};  // handicap and analysis
};

// What the command-state rules look at: a plain snapshot of a board window, its
// game, its group and the main window, taken before the states are computed.
#pragma once

struct COMMAND_FACTS {
    bool mainBoard = true;
    int mode = 0;

    // Board activity
    bool territoryOn = false;       // territory counting
    bool animationRunning = false;
    bool goBookEntryShown = false;

    // The game and its position
    bool gameShown = false;         // the board holds a current game entry
    bool gameProtected = false;
    bool hasGameNumber = false;     // the board has a current game number
    bool mainRecordHasEntry = false;
    bool keepsFirstEntry = false;   // the main record keeps its first entry
    int moveCount = 0;
    int viewMove = -1;
    int numberOffset = 0;
    int pathDepth = 0;              // above 0: a variation is shown
    int shownFirstNumber = 0;       // firstNumber of the record at the top of the path
    bool shownIsReference = false;  // that record is a reference sequence
    bool variationsAtShownMove = false;
    int selectedNumber = 0;
    int modificationCount = 0;
    int undoLimit = 0;              // last sent move when sent moves may not be taken back
    int handicapCount = 0;
    bool nonStandardHandicap = false;
    bool shownGameIsMail = false;
    bool gameHasCloudId = false;
    bool showMoveNumbers = false;
    bool branchNumbersFromOne = false;

    // The group and the modes
    bool groupOpen = false;
    bool groupHasMailGame = false;
    bool groupUsesCloud = false;
    bool finishedCounterpartExists = false;
    bool mayMoveToFinished = false;
    bool mailModeAvailable = false;
    bool playModeAvailable = false;
    bool viewModeAvailable = false;

    // The main window
    bool clipboardHadText = false;  // at the last activation
    bool reviewWindowShown = false;
    bool sgfRegistered = false;
};

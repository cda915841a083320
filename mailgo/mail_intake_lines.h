// The reading of a mail's lines into the stored game, step by step (used by the
// intake in mail_intake.cpp).
#pragma once

#include "mailgo/mail_compose.h"
#include "mailgo/mail_intake.h"
#include "mailgo/mail_parse.h"

#include <string>
#include <vector>

// A message of the intake with the title 14021, the line quoted in it.
void showIntakeMessage(int id, const std::u16string& line = {});

// What one intake works on and finds out, and the steps that read its lines.
struct MailLineIntake {
    CMailGoDesk& desk;
    MailSource source;
    bool automatic;
    MAIL_INTAKE_RESULT result;
    CKifuRecord* target = nullptr;  // the main record or the new study line
    bool study = false;
    bool newGame = false;
    bool handicapStonesReceived = false;
    int previousNumber = 0;
    int lastLineNumber = 0;

    CKifuRecord& main() { return *desk.board.mainRecord; }
    bool handicapGame() { return isHandicapRecord(main()); }

    void fail(int id, const std::u16string& line = {})
    {
        result.error = true;
        result.errorId = id;
        if (id != 0) showIntakeMessage(id, line);
    }

    void noteReceived()
    {
        result.received = true;
        ++desk.board.modificationCount;
        getGameInfo(desk.games, desk.games.currentGame, true);
    }

    bool takeMoveLines(const std::vector<MAIL_RECEIVED_LINE>& lines);
    // True (with its message shown) when the rules refuse one of the new moves.
    bool refusedByRules(const std::vector<MAIL_RECEIVED_LINE>& lines);
    bool takeHandicapStones(const std::vector<MAIL_RECEIVED_LINE>& lines, size_t& i);
    bool takeMove(const MAIL_RECEIVED_LINE& line);
    bool openStudyLine(const MAIL_STUDY& heading);
    bool knownStudy(const MAIL_STUDY& heading, const std::vector<MAIL_RECEIVED_LINE>& lines);
    void finish();
};


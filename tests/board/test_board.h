// A board whose window hooks record what they were asked, and whose line dialog
// answers from a script.
#pragma once

#include "board/igo_board_base.h"
#include "platform/utf.h"

#include <deque>
#include <string>
#include <vector>

// One scripted reply for chooseLineType: the line type to return and the comment to hand back.
struct LineAnswer {
    int type;
    std::u16string comment;
};

class TestBoard : public CIgoBoardBase {
public:
    // The main record exists from the start, so tests can play or append entries at once.
    TestBoard() { createMainRecord(); }

    std::vector<std::u16string> ruleMessages;
    std::vector<std::u16string> statusTexts;
    std::vector<int> postedCommands;
    std::vector<int> reminders;
    std::deque<LineAnswer> lineAnswers;
    int lineDialogs = 0;
    int refreshes = 0;
    int fullRepaints = 0;

    void showRuleMessage(const std::u16string& text) override { ruleMessages.push_back(text); }
    void showStatusText(const std::u16string& text) override { statusTexts.push_back(text); }
    void postCommand(int command) override { postedCommands.push_back(command); }
    void armUnsentReminder(int seconds) override { reminders.push_back(seconds); }
    void refreshBoard() override { ++refreshes; }
    void requestFullRepaint() override { ++fullRepaints; }
    // Answers are used up in order, and an empty queue means cancel. The count rises in either
    // case, so a test can tell a cancelled dialog from one that never opened.
    int chooseLineType(std::u16string& comment) override
    {
        ++lineDialogs;
        if (lineAnswers.empty())
            return LINE_CANCEL;
        // Copied, because pop_front destroys the element.
        const LineAnswer answer = lineAnswers.front();
        lineAnswers.pop_front();
        comment = answer.comment;
        return answer.type;
    }

    // Plays SGF points in turn ("pd"; "tt" is a pass); false at the first refusal.
    bool play(std::initializer_list<const char*> moves)
    {
        // Letters count from a = 0, so "pd" is (15, 3). Moves before a refused one stay on the
        // board.
        for (const char* m : moves) {
            const std::string s = m;
            const bool ok = s == "tt" ? passMove() : playMove(s[0] - 'a', s[1] - 'a');
            if (!ok)
                return false;
        }
        return true;
    }

    char at(const char* sgfPoint) const
    {
        const int c = point(sgfPoint[0] - 'a', sgfPoint[1] - 'a').colour;
        return c == COLOUR_BLACK ? 'X' : c == COLOUR_WHITE ? 'O' : '.';
    }

    int stones() const
    {
        int n = 0;
        // maxIndex is itself a valid index, so the loops include it.
        for (int x = 0; x <= maxIndex; ++x)
            for (int y = 0; y <= maxIndex; ++y)
                n += point(x, y).colour != COLOUR_EMPTY;
        return n;
    }

    // Messages are not cleared here, so an older one remains after later accepted moves.
    std::string lastRuleMessage() const { return ruleMessages.empty() ? "" : utf16ToUtf8(ruleMessages.back()); }
};

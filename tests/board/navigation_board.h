// A test board that also answers the comment, mark and elapsed-time dialogs, and
// builds games with captures, kos, passes and nested variations to step through.
#pragma once

#include "board/test_board.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct MarkAnswer {
    int type;
    char16_t letter = 0;
    std::u16string text;
};

class NavBoard : public TestBoard {
public:
    bool animation = false;
    int animationStops = 0;
    std::u16string commentBox;
    std::deque<std::optional<std::u16string>> commentAnswers;  // nullopt = cancel
    std::u16string commentDialogText;
    std::u16string commentDialogLabel;
    std::deque<MarkAnswer> markAnswers;
    int lastMarkDialogType = -1;
    std::deque<std::optional<int>> elapsedAnswers;  // seconds; nullopt = cancel
    int elapsedShown = -1;

    bool isAnimationRunning() const override { return animation; }
    void stopAnimation() override
    {
        animation = false;
        ++animationStops;
    }
    void setCommentBoxText(const std::u16string& text) override { commentBox = text; }
    bool askCommentText(const std::u16string& label, std::u16string& text) override
    {
        commentDialogLabel = label;
        commentDialogText = text;
        if (commentAnswers.empty() || !commentAnswers.front()) {
            if (!commentAnswers.empty()) commentAnswers.pop_front();
            return false;
        }
        text = *commentAnswers.front();
        commentAnswers.pop_front();
        return true;
    }
    int chooseMarkType(int currentType, const KIFU_REC*, int, int, MARK_CHOICE& choice) override
    {
        lastMarkDialogType = currentType;
        if (markAnswers.empty()) return 0;
        const MarkAnswer a = markAnswers.front();
        markAnswers.pop_front();
        choice.type = a.type;
        choice.letter = a.letter;
        choice.textChanged = a.text != choice.text;
        choice.text = a.text;
        return a.type;
    }
    bool askElapsedTime(int& hours, int& minutes, int& seconds) override
    {
        elapsedShown = hours * 3600 + minutes * 60 + seconds;
        if (elapsedAnswers.empty() || !elapsedAnswers.front()) {
            if (!elapsedAnswers.empty()) elapsedAnswers.pop_front();
            return false;
        }
        const int s = *elapsedAnswers.front();
        elapsedAnswers.pop_front();
        hours = s / 3600;
        minutes = s / 60 % 60;
        seconds = s % 60;
        return true;
    }

    // Shows move n of the line that holds it, as the board would after a rebuild.
    void showPosition(int n)
    {
        viewMove = n;
        rebuildPosition(numberingFlag);
    }

    // Plays count moves chosen by a fixed generator inside a small corner, so that
    // captures and kos come often; about one move in twelve is a pass. The first
    // move played on an earlier position takes the queued line answer.
    void playCrowded(int count, uint32_t seed, int corner = 6)
    {
        uint32_t state = seed;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        for (int played = 0, tries = 0; played < count && tries < 5000; ++tries) {
            const uint32_t r = next();
            const bool ok = r % 12 == 0 && viewMove < 0 ? passMove()
                                                         : playMove(static_cast<int>(r / 12 % corner),
                                                                    static_cast<int>(r / 97 % corner));
            if (ok) ++played;
        }
    }
};

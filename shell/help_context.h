// What F1 shows: each board's current situation and the stack of its open dialogs,
// and the gate that lets a quick second request pass unseen.
#pragma once

#include <cstdint>

constexpr int kHelpContextDepth = 5;
constexpr int kDefaultHelpSituation = 40010;
// A request this soon after the previous one is ignored (milliseconds).
constexpr uint64_t kHelpRequestGapMs = 100;

// The situation topic of a working mode; -1 for a mode without one.
int helpTopicOfMode(int mode);

class CHelpContext {
public:
    // A mode change empties the stack; the mode's topic becomes the situation.
    void enterMode(int mode);
    // False when the stack is full: the push is only counted, so its pop balances.
    bool push(int dialogId);
    void pop();
    // The innermost open dialog, else the situation.
    int current() const;
    int depth() const { return depth_; }
    int situation = kDefaultHelpSituation;

private:
    struct FRAME {
        int dialog = 0;
        int interrupted = 0;  // the context the dialog covered
    };
    FRAME frames_[kHelpContextDepth];
    int depth_ = 0;
    int overflow_ = 0;
};

class CHelpRequestGate {
public:
    // True when a request at nowMs is to be answered.
    bool accept(uint64_t nowMs);

private:
    bool seen_ = false;
    uint64_t last_ = 0;
};

/*
 * Tracks which help topic applies: a mode change sets the base situation, dialogs push and pop
 * above it, and current() reads the top. A separate gate drops requests that come too close
 * together.
 */
#include "shell/help_context.h"

int helpTopicOfMode(int mode)
{
    switch (mode) {
    case 1: return 40001;
    case 2: return 40002;
    case 16: return 40003;
    case 32: return 40004;
    case 256: return 40005;
    case 64: return 40006;
    case 8192: return 40007;
    case 4096: return 40008;
    default: return -1;
    }
}

void CHelpContext::enterMode(int mode)
{
    depth_ = 0;
    overflow_ = 0;
    situation = helpTopicOfMode(mode);
}

bool CHelpContext::push(int dialogId)
{
    if (depth_ >= kHelpContextDepth) {
        ++overflow_;
        return false;
    }
    frames_[depth_] = {dialogId, current()};
    ++depth_;
    return true;
}

void CHelpContext::pop()
{
    // Refused pushes are undone first, so after six pushes one pop leaves five frames.
    if (overflow_ > 0) --overflow_;
    else if (depth_ > 0) --depth_;
}

int CHelpContext::current() const
{
    return depth_ > 0 ? frames_[depth_ - 1].dialog : situation;
}

bool CHelpRequestGate::accept(uint64_t nowMs)
{
    // Refused requests also move last_: calls at 0, 60 and 120 ms accept only the first. A clock
    // running backwards is accepted.
    const bool tooSoon = seen_ && nowMs >= last_ && nowMs - last_ < kHelpRequestGapMs;
    seen_ = true;
    last_ = nowMs;
    return !tooSoon;
}

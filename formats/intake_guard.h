// While a modal dialog of the import or of the game settings is open, nothing may
// start a second import or a mail intake inside it (drops, hand-overs, the timer).
#pragma once

// True while a guard is held.
bool intakeBlocked();

class IntakeGuard {
public:
    IntakeGuard();
    ~IntakeGuard();
    IntakeGuard(const IntakeGuard&) = delete;
    IntakeGuard& operator=(const IntakeGuard&) = delete;
};

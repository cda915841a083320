#include "formats/intake_guard.h"

namespace {

// One user-interface thread: a plain counter is enough.
int g_guards = 0;

}  // namespace

bool intakeBlocked() { return g_guards > 0; }
IntakeGuard::IntakeGuard() { ++g_guards; }
IntakeGuard::~IntakeGuard() { --g_guards; }

#pragma once
// The termination and hang-up signals (the session ending, a service manager
// stopping the program) end a program at once, its unsaved work lost. Caught,
// they run a handler from the event loop instead.
#include <functional>

// Installs `onSignal` for SIGTERM and SIGHUP (again: replaces the handler).
// A signal the user's shell ignores stays ignored; a program started from
// ours has both at their default again.
void RunOnTerminationSignals(std::function<void()> onSignal);

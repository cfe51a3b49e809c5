// Gives the terminal back however the program ends: at exit, on SIGINT,
// SIGTERM and SIGHUP, and before a runtime fault's diagnostic is printed.
#pragma once

namespace tui {

// `restore` must be safe to call more than once. A signal restores the
// terminal, prints "PROGRAM: interrupted" (or "terminated", "hung up") on
// standard error, and then ends the program as the signal would have.
void GuardTerminal(const char* programName, void (*restore)());
// Puts the signals' default handling back.
void UnguardTerminal();

}  // namespace tui

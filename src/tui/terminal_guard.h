// Gives the terminal back however the program ends: at exit, on every signal
// whose default action ends the process, on std::terminate, and before a
// runtime fault's diagnostic is printed. A stop (Ctrl+Z) gives it back too;
// the program's resume hook takes it again when the shell continues it.
#pragma once

namespace tui {

// `restore` must be safe to call more than once and from a signal handler.
// A signal restores the terminal, prints "PROGRAM: interrupted" (or
// "terminated", "hung up") on standard error for the three usual ones, and
// then ends the program with that same signal.
void GuardTerminal(const char* programName, void (*restore)());
// Puts the signals' default handling back.
void UnguardTerminal();

}  // namespace tui

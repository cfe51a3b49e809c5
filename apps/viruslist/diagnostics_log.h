// While the Virus List runs in the terminal, standard error goes to a log
// file: no component's diagnostic may land over the dialogs.
#pragma once

#include <string>

// $XDG_STATE_HOME/viruslist/viruslist.log, or under ~/.local/state.
std::string DiagnosticsLogPath();
// Sends standard error to the end of the log (made with mode 0600, its
// folder as needed); to /dev/null when the log cannot be opened.
void DivertStandardError();
// Standard error goes back to where it went before. Safe to call again and
// from a signal handler.
void RestoreStandardError();

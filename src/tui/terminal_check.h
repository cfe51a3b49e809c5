// Whether the terminal can show the desktop at all, asked before it is
// taken over: TERM must name a known terminal that can move its cursor
// anywhere.
#pragma once

#include <optional>
#include <string>

namespace tui {

// Why the terminal of standard output cannot draw the desktop, or nothing
// when it can.
std::optional<std::string> WhyTerminalCannotDraw();

}  // namespace tui

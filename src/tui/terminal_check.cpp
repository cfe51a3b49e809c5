/*
 * Asks terminfo, before the screen is taken, whether TERM names a known terminal that can address
 * its cursor, and returns the first failure's reason.
 */
#include "tui/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace tui {

std::optional<std::string> WhyTerminalCannotDraw() {
  const char* type = std::getenv("TERM");
  if (!type || !*type) return "TERM is not set";
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return "the terminal type '" + std::string(type) + "' is unknown";
  const char* cursorAddress = tigetstr("cup");
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability.
  const bool addressable = cursorAddress && cursorAddress != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressable) return "the terminal '" + std::string(type) + "' cannot move its cursor";
  return std::nullopt;
}

}  // namespace tui

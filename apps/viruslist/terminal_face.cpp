// The interactive face: the Virus List in the terminal.
#include <iostream>
#include <optional>
#include <stdexcept>

#include "diagnostics_log.h"
#include "faces.h"
#include "host_program.h"
#include "tui/terminal_check.h"
#include "tui/terminal_driver.h"
#include "tui/terminal_guard.h"

namespace {

// The screen, echo and cursor come back first, then standard error, so a
// last message reaches the user.
void GiveTerminalBack() {
  tui::TerminalDriver::Restore();
  RestoreStandardError();
}

int CannotDraw(const std::string& why) {
  return Fail("cannot show the Virus List here: " + why +
                  ".\nWithout a terminal that can draw, use --report CATEGORY, --virus NAME or --script FILE.",
              1);
}

}  // namespace

int RunTerminalFace(const Options& options, const std::optional<std::string>& passwordHash) {
  if (const std::optional<std::string> why = tui::WhyTerminalCannotDraw()) return CannotDraw(*why);
  std::optional<tui::TerminalDriver> driver;
  try {
    driver.emplace();
  } catch (const std::runtime_error& e) {
    return CannotDraw(e.what());
  }
  DivertStandardError();
  tui::GuardTerminal("viruslist", &GiveTerminalBack);
  driver->setResizeHandler(&FitWindowsToScreen);
  win16::SetDisplayDriver(&*driver);
  INT result = 0;
  std::string error;
  const bool called = CallVirusList(options, passwordHash, result, error);
  win16::SetDisplayDriver(nullptr);
  driver.reset();  // the terminal is given back before anything is printed
  RestoreStandardError();
  tui::UnguardTerminal();
  if (!called) return Fail(error, 1);
  std::cout << "VIRUSLIST returned " << result << std::endl;
  if (result == -1) return Fail("the Virus List dialog could not be created", 1);
  return 0;
}

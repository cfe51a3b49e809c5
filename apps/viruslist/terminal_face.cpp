// The interactive face: the Virus List in the terminal.
#include <iostream>
#include <optional>
#include <stdexcept>

#include "faces.h"
#include "host_program.h"
#include "tui/terminal_driver.h"
#include "tui/terminal_guard.h"

int RunTerminalFace(const Options& options, const std::optional<std::string>& passwordHash) {
  std::optional<tui::TerminalDriver> driver;
  try {
    driver.emplace();
  } catch (const std::runtime_error& e) {
    return Fail(std::string("cannot open the terminal: ") + e.what(), 1);
  }
  tui::GuardTerminal("viruslist", &tui::TerminalDriver::Restore);
  driver->setResizeHandler(&FitWindowsToScreen);
  win16::SetDisplayDriver(&*driver);
  INT result = 0;
  std::string error;
  const bool called = CallVirusList(options, passwordHash, result, error);
  win16::SetDisplayDriver(nullptr);
  driver.reset();  // the terminal is given back before anything is printed
  tui::UnguardTerminal();
  if (!called) return Fail(error, 1);
  std::cout << "VIRUSLIST returned " << result << std::endl;
  if (result == -1) return Fail("the Virus List dialog could not be created", 1);
  return 0;
}

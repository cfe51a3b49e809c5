// The script face: the desktop headless, each action of the script taken
// when a dialog waits for input.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "faces.h"
#include "host_program.h"
#include "win16/desktop.h"
#include "win16/script.h"

int RunScriptFace(const Options& options, const std::optional<std::string>& passwordHash) {
  // The script is read as its actions are taken, never whole: it may be a
  // pipe that does not end.
  std::ifstream file;
  if (*options.script != "-") {
    file.open(*options.script);
    std::error_code ignored;
    // A folder opens as a stream on Linux; only reading it fails.
    if (!file || std::filesystem::is_directory(*options.script, ignored))
      return Fail("cannot read script '" + *options.script + "'", 2);
  }
  std::istream& script = file.is_open() ? static_cast<std::istream&>(file) : std::cin;
  win16::HeadlessDriver driver(options.columns, options.rows);
  win16::SetDisplayDriver(&driver);
  win16::ScriptRunner runner(script, std::cout, std::cerr);
  runner.attach(driver);
  INT result = 0;
  std::string error;
  const bool called = CallVirusList(options, passwordHash, result, error, [&] {
    runner.finish();
    std::cout << "VIRUSLIST returned " << result << std::endl;
  });
  win16::SetDisplayDriver(nullptr);
  if (!called) return Fail(error, 1);
  if (result == -1) return Fail("the Virus List dialog could not be created", 1);
  return 0;
}

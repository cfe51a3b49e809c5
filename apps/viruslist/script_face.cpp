// The script face: the desktop headless, each action of the script taken
// when a dialog waits for input.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "faces.h"
#include "host_program.h"
#include "win16/desktop.h"
#include "win16/script.h"

namespace {

bool ReadScript(const std::string& source, std::string& script, std::string& error) {
  std::ostringstream text;
  if (source == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(source);
    std::error_code ignored;
    // A folder opens as a stream on Linux; only reading it fails.
    if (!in || std::filesystem::is_directory(source, ignored)) {
      error = "cannot read script '" + source + "'";
      return false;
    }
    text << in.rdbuf();
  }
  script = text.str();
  return true;
}

}  // namespace

int RunScriptFace(const Options& options, const std::optional<std::string>& passwordHash) {
  std::string scriptText, error;
  if (!ReadScript(*options.script, scriptText, error)) return Fail(error, 2);
  win16::HeadlessDriver driver(options.columns, options.rows);
  win16::SetDisplayDriver(&driver);
  std::istringstream script(scriptText);
  win16::ScriptRunner runner(script, std::cout, std::cerr);
  runner.attach(driver);
  INT result = 0;
  const bool called = CallVirusList(options, passwordHash, result, error, [&] {
    runner.finish();
    std::cout << "VIRUSLIST returned " << result << std::endl;
  });
  win16::SetDisplayDriver(nullptr);
  if (!called) return Fail(error, 1);
  if (result == -1) return Fail("the Virus List dialog could not be created", 1);
  return 0;
}

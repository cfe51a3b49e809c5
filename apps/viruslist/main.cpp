// viruslist: the host program in miniature. It fills a VirusListParams,
// loads ZIDIVIR2, calls VIRUSLIST over its main window and reports the result.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "duvavod2/duvavod2.h"
#include "host_program.h"
#include "options.h"
#include "password_file.h"
#include "win16/desktop.h"
#include "win16/runtime.h"
#include "win16/script.h"

namespace {

constexpr const char* kVersion = "viruslist 0.1.0";
// Without a script or a terminal: the opening screen, then Cancel.
constexpr const char* kDumpScript = "dump\nkey Esc\n";

int Fail(const std::string& message, int status) {
  std::cerr << "viruslist: " << message << "\n";
  return status;
}

// The script's text: a file, standard input, or the built-in dump.
bool ReadScript(const Options& options, std::string& script, std::string& error) {
  if (!options.script) {
    script = kDumpScript;
    return true;
  }
  std::ostringstream text;
  if (*options.script == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(*options.script);
    if (!in) {
      error = "cannot read script '" + *options.script + "'";
      return false;
    }
    text << in.rdbuf();
  }
  script = text.str();
  return true;
}

int RunHeadless(const Options& options, const std::optional<std::string>& passwordHash,
                const std::string& scriptText) {
  win16::HeadlessDriver driver(options.columns, options.rows);
  win16::SetDisplayDriver(&driver);
  std::istringstream script(scriptText);
  win16::ScriptRunner runner(script, std::cout, std::cerr);
  runner.attach(driver);

  HINSTANCE library = 0;
  std::string error;
  if (!LoadModules(library, error)) return Fail(error, 1);
  HelpSetFile(options.helpFile.value_or(win16::ModuleDirectory() + "/viruslist.help"));
  HWND main = CreateMainWindow();
  INT result;
  {
    VirusListCall call(options, passwordHash, main);
    result = call.run();
  }
  runner.finish();
  std::cout << "VIRUSLIST returned " << result << std::endl;
  DestroyWindow(main);
  FreeLibrary(library);
  if (result == -1) return Fail("the Virus List dialog could not be created", 1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) return Fail(error, 2);
  if (options.showHelp) {
    std::cout << UsageText();
    return 0;
  }
  if (options.showVersion) {
    std::cout << kVersion << "\n";
    return 0;
  }
  if (options.setPasswordFile) return SetPasswordCommand(*options.setPasswordFile);

  std::optional<std::string> passwordHash;
  if (options.passwordFile) {
    std::string hash;
    if (!ReadPasswordFile(*options.passwordFile, hash, error)) return Fail(error, 2);
    passwordHash = hash;
  }
  if (options.helpFile && access(options.helpFile->c_str(), R_OK) != 0)
    return Fail("cannot read help file '" + *options.helpFile + "'", 2);
  std::string script;
  if (!ReadScript(options, script, error)) return Fail(error, 2);
  return RunHeadless(options, passwordHash, script);
}

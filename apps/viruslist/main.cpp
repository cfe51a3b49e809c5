// viruslist: the host program in miniature. It fills a VirusListParams,
// loads ZIDIVIR2, calls VIRUSLIST over its main window and reports the result:
// in the terminal, headless after a script, or as a report on standard output.
#include <sys/prctl.h>
#include <unistd.h>

#include <iostream>

#include "faces.h"
#include "named_files.h"
#include "options.h"
#include "password_file.h"
#include "shipped_files.h"

namespace {

constexpr const char* kVersion = "viruslist " ZIDIVIR2_VERSION;

}  // namespace

int Fail(const std::string& message, int status) {
  std::cerr << "viruslist: " << message << "\n";
  return status;
}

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
  // A password is typed or held from here on: no core dump may carry it.
  if (options.setPasswordFile || options.passwordFile) prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  if (options.setPasswordFile) return SetPasswordCommand(*options.setPasswordFile, options.force);

  if (!CheckNamedFiles(options, error)) return Fail(error, 2);
  std::optional<std::string> passwordHash;
  if (options.passwordFile) {
    std::string hash;
    if (!ReadPasswordFile(*options.passwordFile, hash, error)) return Fail(error, 2);
    passwordHash = hash;
  }
  if (options.helpFile && access(options.helpFile->c_str(), R_OK) != 0)
    return Fail("cannot read help file '" + *options.helpFile + "'", 2);
  if (!ChooseDataFiles(options, error)) return Fail(error, 2);

  switch (ChooseFace(options, isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))) {
    case Face::Script: return RunScriptFace(options, passwordHash);
    case Face::Report: return RunReportFace(options, passwordHash);
    case Face::Terminal: return RunTerminalFace(options, passwordHash);
  }
  return 2;
}

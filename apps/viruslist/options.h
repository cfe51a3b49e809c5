// The command line of viruslist.
#pragma once

#include <optional>
#include <string>

struct Options {
  std::string definitionsPath;
  std::string infoPath;
  unsigned showMacViruses = 1;
  std::optional<std::string> passwordFile;
  std::optional<std::string> setPasswordFile;
  std::optional<std::string> helpFile;  // default: the one installed beside the program
  std::optional<std::string> script;  // a path, or "-" for standard input
  int columns = 80;
  int rows = 25;
  bool sizeGiven = false;
  bool showHelp = false;
  bool showVersion = false;
};

// Fills `options` (defaults first); false with a one-line `error` naming the
// offending argument.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

std::string UsageText();

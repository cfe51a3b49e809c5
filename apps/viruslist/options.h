// The command line of viruslist.
#pragma once

#include <optional>
#include <string>

struct Options {
  std::string definitionsPath;  // empty until given: the sample pair's
  std::string infoPath;
  unsigned showMacViruses = 1;
  std::optional<std::string> passwordFile;
  std::optional<std::string> setPasswordFile;
  std::optional<std::string> helpFile;  // default: the one installed beside the program
  std::optional<std::string> script;  // a path, or "-" for standard input
  std::optional<std::string> report;  // a category: its number (0-7) or its name
  std::optional<std::string> virus;   // a virus name
  int columns = 80;
  int rows = 25;
  bool sizeGiven = false;
  bool showHelp = false;
  bool showVersion = false;
  bool force = false;  // --set-password may replace an existing file
};

// Fills `options` (defaults first); false with a one-line `error` naming the
// offending argument.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

std::string UsageText();

// How viruslist runs.
enum class Face {
  Script,    // headless, following a script
  Report,    // a report on standard output
  Terminal,  // interactive, in the terminal
};
// --script and the report options choose for themselves; otherwise a
// terminal on both standard input and output gets the interactive face, and
// anything else the report of "All Viruses".
Face ChooseFace(const Options& options, bool haveTerminal);
// The category of a report: everything but a number is a name.
std::optional<int> CategoryNumber(const std::string& category);

/*
 * Turns the command line into an Options value. Three switches are matched by their exact name;
 * every other argument must name an entry in a table of setters, which parse and check its value.
 * A value is given as --name=value or as the next argument. Only after all arguments are read are
 * --script, --report and --virus checked to exclude one another; ChooseFace then picks the face.
 */
#include "options.h"

#include "diagnostics_log.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

namespace {

bool ParseNumber(const std::string& text, unsigned max, unsigned& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no sign, space or prefix and fails on empty text and on overflow, and the
  // whole text must be used: "12" passes, while "12a", "+3" and "" fail.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value <= max;
}

bool ParseSize(const std::string& text, Options& options) {
  // The first x splits the size: "100x30" gives 100 columns and 30 rows, "30x25" falls below the
  // 40-column floor, and "80x25x2" fails because "25x2" is not a number.
  size_t x = text.find('x');
  unsigned columns = 0, rows = 0;
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), 1000, columns) ||
      !ParseNumber(text.substr(x + 1), 1000, rows) || columns < 40 || rows < 12)
    return false;
  options.columns = static_cast<int>(columns);
  options.rows = static_cast<int>(rows);
  options.sizeGiven = true;
  return true;
}

constexpr unsigned kLastCategory = 7;

// A number must name one of the eight categories; a name is looked up in the
// dialog itself.
bool ValidCategory(const std::string& text) {
  const bool numeric = text.find_first_not_of("0123456789") == std::string::npos;
  // "7" passes, "8" is a number out of range and fails, "boot viruses" passes unchecked; empty
  // text fails before it could count as numeric.
  return !text.empty() && (!numeric || CategoryNumber(text));
}

using Setter = std::function<bool(Options&, const std::string&)>;

const std::map<std::string, Setter>& ValueOptions() {
  // Built once, on the first call; each setter returns whether its value is acceptable.
  static const std::map<std::string, Setter> options = {
      {"--defs", [](Options& o, const std::string& v) { o.definitionsPath = v; return !v.empty(); }},
      {"--info", [](Options& o, const std::string& v) { o.infoPath = v; return !v.empty(); }},
      {"--mac", [](Options& o, const std::string& v) { return ParseNumber(v, 0xFFFF, o.showMacViruses); }},
      {"--password-file", [](Options& o, const std::string& v) { o.passwordFile = v; return !v.empty(); }},
      {"--set-password", [](Options& o, const std::string& v) { o.setPasswordFile = v; return !v.empty(); }},
      {"--help-file", [](Options& o, const std::string& v) { o.helpFile = v; return !v.empty(); }},
      {"--script", [](Options& o, const std::string& v) { o.script = v; return !v.empty(); }},
      {"--size", [](Options& o, const std::string& v) { return ParseSize(v, o); }},
      {"--report", [](Options& o, const std::string& v) { o.report = v; return ValidCategory(v); }},
      {"--virus", [](Options& o, const std::string& v) { o.virus = v; return !v.empty(); }},
  };
  return options;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      options.showHelp = true;
      continue;
    }
    if (arg == "--version") {
      options.showVersion = true;
      continue;
    }
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    // For "--defs=a.dat" the name is "--defs" and the value "a.dat"; with no '=' the value is the
    // next argument, even one that begins with "--", and "--defs=" gives an empty value, which the
    // setter refuses.
    std::string name = arg.substr(0, arg.find('='));
    auto option = ValueOptions().find(name);
    if (option == ValueOptions().end()) {
      error = "unknown option '" + arg + "'";
      return false;
    }
    std::string value;
    if (name.size() < arg.size()) {
      value = arg.substr(name.size() + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      error = "option '" + name + "' needs a value";
      return false;
    }
    // A repeated option keeps its last value.
    if (!option->second(options, value)) {
      error = "bad value '" + value + "' for option '" + name + "'";
      return false;
    }
  }
  // Counted only after every argument, so the order of the options does not matter.
  const int faces = (options.script ? 1 : 0) + (options.report ? 1 : 0) + (options.virus ? 1 : 0);
  if (faces > 1) {
    error = "--script, --report and --virus exclude each other";
    return false;
  }
  return true;
}

Face ChooseFace(const Options& options, bool haveTerminal) {
  // A script comes before everything else; without a terminal on both ends the report face is
  // taken even when no report was asked for.
  if (options.script) return Face::Script;
  if (options.report || options.virus || !haveTerminal) return Face::Report;
  return Face::Terminal;
}

std::optional<int> CategoryNumber(const std::string& category) {
  unsigned number = 0;
  // Leading zeros pass, so "07" gives 7.
  if (!ParseNumber(category, kLastCategory, number)) return std::nullopt;
  return static_cast<int>(number);
}

std::string UsageText() {
  // The log path is worked out at each call, from the environment as it then stands.
  return "Usage: viruslist [OPTIONS]\n"
         "Shows the Virus List of a pair of virus data files.\n\n"
         "  --defs PATH            the virus definitions file (default: the sample pair)\n"
         "  --info PATH            the virus information file\n"
         "  --mac N                0: no Macintosh viruses; 1: listed everywhere;\n"
         "                         2: only under \"Macintosh Viruses\" (default 1)\n"
         "  --password-file PATH   ask for the password in this file before deleting\n"
         "  --set-password PATH    write a password file (mode 0600) and exit; the\n"
         "                         password comes from standard input or is asked for\n"
         "  --force                with --set-password: replace an existing file\n"
         "  --help-file PATH       the help text shown by Help and F1\n"
         "  --report CATEGORY      print the list report of a category (0-7 or its\n"
         "                         name, such as \"boot viruses\") and exit\n"
         "  --virus NAME           print the information report of the first virus\n"
         "                         of that name and exit\n"
         "  --script FILE|-        run headless, following the actions of a script\n"
         "  --size COLSxROWS       the headless screen's size (default 80x25)\n"
         "  --help, --version\n\n"
         "In a terminal viruslist opens the Virus List; without one, and without\n"
         "--script, --report or --virus, it prints the report of \"All Viruses\".\n"
         "While the Virus List runs in a terminal, diagnostics go to\n"
         "  " + DiagnosticsLogPath() + "\n";
}

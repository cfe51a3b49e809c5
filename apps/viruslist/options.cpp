#include "options.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

namespace {

bool ParseNumber(const std::string& text, unsigned max, unsigned& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value <= max;
}

bool ParseSize(const std::string& text, Options& options) {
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

using Setter = std::function<bool(Options&, const std::string&)>;

const std::map<std::string, Setter>& ValueOptions() {
  static const std::map<std::string, Setter> options = {
      {"--defs", [](Options& o, const std::string& v) { o.definitionsPath = v; return !v.empty(); }},
      {"--info", [](Options& o, const std::string& v) { o.infoPath = v; return !v.empty(); }},
      {"--mac", [](Options& o, const std::string& v) { return ParseNumber(v, 0xFFFF, o.showMacViruses); }},
      {"--password-file", [](Options& o, const std::string& v) { o.passwordFile = v; return !v.empty(); }},
      {"--set-password", [](Options& o, const std::string& v) { o.setPasswordFile = v; return !v.empty(); }},
      {"--help-file", [](Options& o, const std::string& v) { o.helpFile = v; return !v.empty(); }},
      {"--script", [](Options& o, const std::string& v) { o.script = v; return !v.empty(); }},
      {"--size", [](Options& o, const std::string& v) { return ParseSize(v, o); }},
  };
  return options;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  options.definitionsPath = SAMPLE_DIR "/sample.dat";
  options.infoPath = SAMPLE_DIR "/sample.inf";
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
    if (!option->second(options, value)) {
      error = "bad value '" + value + "' for option '" + name + "'";
      return false;
    }
  }
  return true;
}

std::string UsageText() {
  return "Usage: viruslist [OPTIONS]\n"
         "Shows the Virus List of a pair of virus data files.\n\n"
         "  --defs PATH            the virus definitions file (default: the sample pair)\n"
         "  --info PATH            the virus information file\n"
         "  --mac N                0: no Macintosh viruses; 1: listed everywhere;\n"
         "                         2: only under \"Macintosh Viruses\" (default 1)\n"
         "  --password-file PATH   ask for the password in this file before deleting\n"
         "  --set-password PATH    write a password file (mode 0600) and exit; the\n"
         "                         password comes from standard input or is asked for\n"
         "  --help-file PATH       the help text shown by Help and F1\n"
         "  --script FILE|-        run headless, following the actions of a script\n"
         "  --size COLSxROWS       the headless screen's size (default 80x25)\n"
         "  --help, --version\n";
}

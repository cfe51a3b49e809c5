/*
 * Helpers for running the viruslist program in tests. KnownPair writes a definitions file and an
 * information file into its own temporary directory and gives the options that point the program
 * at them. Quoted wraps text as a single shell word, and RunViruslist runs the program through the
 * shell with no input, collecting its exit status, standard output and standard error. CrLfLines
 * joins lines with CR LF endings.
 */
#include "tui_support.h"

#include <sys/wait.h>

#include <cstdlib>

namespace viruslist_test {

using namespace fixtures;

KnownPair::KnownPair() {
  InfoFileBuilder info;
  info.add("", "");
  const uint16_t alma = info.add("Alma, Älmä", "Stays in memory and infects .COM and .EXE files.");
  const uint16_t brain = info.add("Pakistani", "Infects the boot sector of floppy disks.");
  const uint16_t cascade = info.add("", "Letters fall to the bottom of the screen.");
  const uint16_t macmag = info.add("Peace", "A Macintosh virus.");
  DefinitionsBuilder defs;
  // Out of order on purpose: the list is sorted by name.
  defs.add({.name = "Cascade-1701", .infoIndex = cascade, .flags = InfectsCom | MemoryResident | Encrypting,
            .length = 1701});
  defs.add({.name = "MacMag", .infoIndex = macmag, .kind = KindMacintosh});
  defs.add({.name = "Alma.B", .infoIndex = alma, .flags = InfectsCom | InfectsExe | MemoryResident | Common,
            .length = 1808});
  defs.add({.name = "Brain", .infoIndex = brain, .kind = KindBoot, .flags = InfectsFloppy});
  definitions_ = dir_.write("VIRSCAN.DAT", defs.bytes());
  information_ = dir_.write("VIRSCAN.INF", info.bytes());
}

std::string KnownPair::arguments() const {
  return "--defs " + Quoted(definitions_) + " --info " + Quoted(information_);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Each single quote becomes '\'' to end the quoted run, add an escaped quote and reopen it, so
  // it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProgramRun RunViruslist(const std::string& arguments) {
  TempDir outputs;
  const std::string command = Quoted(VIRUSLIST_BINARY) + " " + arguments + " </dev/null >" +
                              Quoted(outputs.file("out")) + " 2>" + Quoted(outputs.file("err"));
  const int raw = std::system(command.c_str());
  // Output goes to files in a fresh temporary directory, read back once the program has ended.
  const Bytes out = ReadFileBytes(outputs.file("out"));
  const Bytes err = ReadFileBytes(outputs.file("err"));
  // std::system gives a wait status; only a normal exit yields the program's code, and anything
  // else, such as a signal, is reported as -1.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(out.begin(), out.end()),
          std::string(err.begin(), err.end())};
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one included, ends in CR LF; an empty list gives an empty string.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace viruslist_test

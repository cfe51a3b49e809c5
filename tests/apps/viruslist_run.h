// Runs the real viruslist program: a data pair built in code, a script
// written beside it, and what the program printed and how it ended.
#pragma once

#include <string>
#include <vector>

#include "support/fixtures.h"

namespace viruslist {

struct ProgramRun {
  int status = -1;  // the exit status; 128 + the signal when killed
  std::string out;
  std::string err;
};

// Runs viruslist with these arguments, `input` on its standard input.
ProgramRun RunProgram(const fixtures::TempDir& dir, const std::vector<std::string>& args,
                      const std::string& input = "");

// The scripts name controls by number: in the Virus List 102 the category
// selector, 105 the count line, 106 the date line, 112 Delete, 19999 Help,
// 1 OK, 2 Cancel, and category i's list box kListBox + i; 102 is the Delete
// dialog's question and 1000 a message box's text.
constexpr int kListBox = 114;

// A data pair and the program's options; each run() writes the files the
// first time, then the script, and runs the program on them.
class Session {
 public:
  Session();

  ProgramRun run(const std::string& script);
  const std::string& defsPath();
  const std::string& infoPath();

  fixtures::TempDir dir;
  fixtures::DefinitionsBuilder defs;
  fixtures::InfoFileBuilder info;
  unsigned mac = 1;
  std::vector<std::string> extraArgs;

 private:
  void writeFiles();
  std::string defsPath_, infoPath_;
};

// What the script actions print: one `lines` block, a `state` line.
std::string LinesBlock(const std::vector<std::string>& lines);
std::string StateLine(bool enabled, bool visible, bool focus, int selected);
// A list line as `lines` prints it: the name, an escaped tab, the infects word.
std::string ListLine(const std::string& name, const std::string& infects);
std::string Returned(int result);  // "VIRUSLIST returned N\n"
// The Delete dialog's question about a virus, as `text 102` prints it.
std::string Question(const std::string& name);

}  // namespace viruslist

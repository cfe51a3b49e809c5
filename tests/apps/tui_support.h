// What the viruslist tests share: a small data pair with known viruses, and
// running the program with its output captured.
#pragma once

#include <string>
#include <vector>

#include "support/fixtures.h"

namespace viruslist_test {

// Four viruses, in list order: Alma.B (programs, common, aliases with
// non-ASCII letters), Brain (boot), Cascade-1701 (programs, encrypting) and
// MacMag (Macintosh). Definitions dated 1994-06-15.
class KnownPair {
 public:
  KnownPair();
  const std::string& definitions() const { return definitions_; }
  const std::string& information() const { return information_; }
  // "--defs D --info I", quoted for a shell.
  std::string arguments() const;
  const fixtures::TempDir& dir() const { return dir_; }

 private:
  fixtures::TempDir dir_;
  std::string definitions_, information_;
};

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out, err;
};
// Runs viruslist with these shell-quoted arguments, without a terminal
// (standard input from /dev/null).
ProgramRun RunViruslist(const std::string& arguments);

std::string Quoted(const std::string& text);
// The lines, each ended by CR LF, as the reports end theirs.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace viruslist_test

// Running a helper program of the system (the print service's clients)
// without a shell: the arguments go to it as they are, never through a
// command line that could be reinterpreted.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dodored2 {

struct ProgramRun {
  bool started = false;  // false: the program could not be run at all
  bool exitedZero = false;
  std::string output;   // its standard output
  std::string errors;   // its standard error
  std::string failure;  // why it did not start or finish, when it did not
  bool cancelled = false;  // the caller stopped waiting for it
};

// Asked about every tenth of a second while the program runs; false ends
// the program with its group at once.
using KeepWaiting = std::function<bool()>;

// Runs argv[0] (looked up on PATH) with `input` on its standard input and
// waits for it. `environment` holds NAME=VALUE settings added to ours. A
// program that has not finished after `secondsAllowed` is killed with its
// whole process group (it runs in a group of its own): a hung print service
// must not hang the dialog with it, nor leave children behind. Nor must it
// keep the user waiting: `keepWaiting` lets the caller give up sooner.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input,
                      const std::vector<std::string>& environment = {}, int secondsAllowed = 120,
                      const KeepWaiting& keepWaiting = {});

}  // namespace dodored2

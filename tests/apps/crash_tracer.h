// Runs a program under ptrace and kills it dead (SIGKILL) at a chosen
// moment of its work in one folder: just before, or just after, its n-th
// step there. A step is a system call that can change what the folder
// holds: a write into a file in it, a sync of such a file or of the folder,
// a rename or a removal. A kill anywhere else leaves the folder as one of
// these moments does.
#pragma once

#include <string>
#include <vector>

namespace crash {

// A step count that lets the program run to its end.
constexpr unsigned kNoKill = ~0u;
// The status of a run that could not be traced (ptrace not permitted).
constexpr int kCannotTrace = 125;

enum class Moment { BeforeStep, AfterStep };

struct TracedRun {
  bool killed = false;  // stopped at the chosen moment
  unsigned steps = 0;   // steps that began
  int status = -1;      // exit status when it ran to its end; 128 + signal when killed
  std::string err;      // what it printed on standard error
};

// argv[0] is the program's path. Standard input is empty; standard output
// goes to `outPath`. Kills at step number `step` (counted from 0).
TracedRun RunUntilStep(const std::vector<std::string>& argv, const std::string& watchedFolder, unsigned step,
                       Moment moment, const std::string& outPath, const std::string& errPath);

}  // namespace crash

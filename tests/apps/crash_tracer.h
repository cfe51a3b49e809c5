// Runs a program under ptrace and kills it dead (SIGKILL) at a chosen
// moment of its work on one file: just before its (n+1)-th write into that
// file, so the file holds exactly what its first n writes made of it. A
// kill anywhere else leaves the file as one of these moments does, since
// only a write changes it.
#pragma once

#include <string>
#include <vector>

namespace crash {

// A limit on the writes that lets the program run to its end.
constexpr unsigned kNoKill = ~0u;
// The status of a run that could not be traced (ptrace not permitted).
constexpr int kCannotTrace = 125;

struct TracedRun {
  bool killed = false;  // stopped before the write after the allowed ones
  unsigned writes = 0;  // writes into the file that completed
  int status = -1;      // exit status when it ran to its end; 128 + signal when killed
  std::string err;      // what it printed on standard error
};

// argv[0] is the program's path. Standard input is empty; standard output
// goes to `outPath`.
TracedRun RunUntilWrite(const std::vector<std::string>& argv, const std::string& watchedFile,
                        unsigned writesAllowed, const std::string& outPath, const std::string& errPath);

}  // namespace crash

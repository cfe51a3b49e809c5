// The console report followed by the table that matters: each case against
// its floor, measured in the same run, with the goal for the ratio. The
// verdict goes by CPU time, which other work on a shared machine disturbs
// far less than wall time; both ratios are shown.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Times {
    double real = 0, cpu = 0;  // seconds per iteration, mean of the repetitions
    int repetitions = 0;
  };
  std::map<std::string, Times> times_;  // by case name
};

}  // namespace bench

/*
 * Gathers a mean seconds-per-iteration, real and CPU, for each benchmark case while the console
 * reporter prints as usual, then prints a table comparing each case with a paired case. ReportRuns
 * must see the runs before Finalize, which reads the collected times. Repetitions of one case fold
 * into a single entry through CaseName. A pairing is skipped when either of its cases never ran,
 * so filtered runs leave gaps rather than errors.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace bench {

namespace {

struct Pairing {
  const char* name;
  const char* floor;
  double goal;  // the case may cost at most this many times its floor; 0: shown, no goal
};

// A pairing may set a case against a smaller run of itself, as BM_DeleteNames/10000 against
// BM_DeleteNames/1, or one floor against another.
constexpr Pairing kPairings[] = {
    {"BM_OpenList/2500", "BM_OpenListFloor/2500", 3},
    {"BM_OpenList/16384", "BM_OpenListFloor/16384", 3},
    {"BM_OpenList/65535", "BM_OpenListFloor/65535", 3},
    {"BM_DeleteNames/1", "BM_DeleteNamesFloor/1", 2},
    {"BM_DeleteNames/100", "BM_DeleteNamesFloor/100", 2},
    {"BM_DeleteNames/1000", "BM_DeleteNamesFloor/1000", 2},
    {"BM_DeleteNames/10000", "BM_DeleteNamesFloor/10000", 2},
    {"BM_DeleteNames/10000", "BM_DeleteNames/1", 1.5},
    {"BM_DeleteNames/1", "BM_DeleteNamesAtomicFloor/1", 1.5},
    {"BM_DeleteNames/100", "BM_DeleteNamesAtomicFloor/100", 1.5},
    {"BM_DeleteNames/1000", "BM_DeleteNamesAtomicFloor/1000", 1.5},
    {"BM_DeleteNames/10000", "BM_DeleteNamesAtomicFloor/10000", 1.5},
    {"BM_DeleteNamesAtomicFloor/1", "BM_DeleteNamesFloor/1", 0},
    {"BM_ListReport/2500", "BM_ListReportFloor/2500", 3},
    {"BM_ListReport/16384", "BM_ListReportFloor/16384", 3},
    {"BM_ListReport/65535", "BM_ListReportFloor/65535", 3},
    {"BM_FillCategory/2500", "BM_FillCategoryFloor/2500", 3},
    {"BM_FillCategory/16384", "BM_FillCategoryFloor/16384", 3},
    {"BM_FillCategory/65535", "BM_FillCategoryFloor/65535", 3},
    {"BM_Render/65535", "BM_Render/100", 1.5},
};

// "BM_OpenList/65535/real_time" and its repetitions all count as "BM_OpenList/65535".
std::string CaseName(const std::string& runName) {
  const std::string suffix = "/real_time";
  const size_t at = runName.find(suffix);
  // Everything from the first "/real_time" onward is dropped; a name without it is returned
  // unchanged.
  return at == std::string::npos ? runName : runName.substr(0, at);
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate rows, failed runs and runs with no iterations do not count toward the mean.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
    Times& t = times_[CaseName(run.benchmark_name())];
    // The adjusted times are in the run's time unit; dividing by the multiplier turns them into
    // seconds.
    const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
    const int n = ++t.repetitions;
    // Running mean: real times 2 then 4 give 2 after the first run, then 2 + (4 - 2) / 2 = 3.
    t.real += (run.GetAdjustedRealTime() / unit - t.real) / n;
    t.cpu += (run.GetAdjustedCPUTime() / unit - t.cpu) / n;
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  // The console output is finished before the ratio table is printed after it.
  ConsoleReporter::Finalize();
  std::FILE* out = stdout;
  std::fprintf(out, "\n%-28s %-32s %10s %10s %9s %9s %5s  %s\n", "case", "floor", "cpu ms", "floor ms",
               "cpu ratio", "wall ratio", "goal", "verdict");
  for (const Pairing& p : kPairings) {
    auto c = times_.find(p.name);
    auto f = times_.find(p.floor);
    if (c == times_.end() || f == times_.end()) continue;
    const double cpuRatio = c->second.cpu / f->second.cpu;
    const double wallRatio = c->second.real / f->second.real;
    // Times are shown in milliseconds, seconds times 1e3.
    std::fprintf(out, "%-28s %-32s %10.3f %10.3f %9.2f %9.2f ", p.name, p.floor, c->second.cpu * 1e3,
                 f->second.cpu * 1e3, cpuRatio, wallRatio);
    // A CPU ratio equal to the goal still counts as met; a goal of 0 prints "-" and no verdict.
    if (p.goal > 0) std::fprintf(out, "%5.1f  %s\n", p.goal, cpuRatio <= p.goal ? "met" : "OVER");
    else std::fprintf(out, "%5s\n", "-");
  }
  std::fflush(out);
}

}  // namespace bench

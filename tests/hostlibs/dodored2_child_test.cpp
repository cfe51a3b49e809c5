// Running the print service's programs: a hung one ends with everything it
// started.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

#include "dodored2/child_process.h"
#include "support/temp_dir.h"

namespace {

// Whether the process has gone (or is only waiting to be reaped).
bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  return !(stat >> pidField >> name >> state) || state == "Z";
}

TEST(ChildProcess, AHungProgramIsKilledWithTheChildrenItStarted) {
  fixtures::TempDir dir;
  const std::string pidFile = dir.file("child.pid");
  // The program starts a child of its own, then hangs.
  const dodored2::ProgramRun run = dodored2::RunProgram(
      {"sh", "-c", "sleep 600 & echo $! > \"$0\"; exec sleep 600", pidFile}, "", {}, /*secondsAllowed=*/1);
  EXPECT_TRUE(run.started);
  EXPECT_FALSE(run.exitedZero);
  EXPECT_EQ(run.failure, "sh did not finish");
  pid_t child = 0;
  std::ifstream(pidFile) >> child;
  ASSERT_GT(child, 0);
  // A kill is delivered asynchronously: give it a moment to land.
  for (int i = 0; i < 100 && !Gone(child); ++i) usleep(10000);
  EXPECT_TRUE(Gone(child)) << "the program's child outlived it";
  if (!Gone(child)) kill(child, SIGKILL);
}

}  // namespace

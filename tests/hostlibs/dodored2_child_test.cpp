// Running the print service's programs: a hung one ends with everything it
// started.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

#include "dodored2/child_process.h"
#include "support/processes.h"
#include "support/temp_dir.h"

namespace {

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
  const bool ended = fixtures::ProcessEnds(child);
  EXPECT_TRUE(ended) << "the program's child outlived it";
  if (!ended) kill(child, SIGKILL);
}

}  // namespace

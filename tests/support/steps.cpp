#include "support/steps.h"

namespace fixtures {

// Hands queued steps to the driver one at a time: whenever a loop needs input, the driver calls
// takeNext, which runs the next step, or the fallback once none remain.
StepRunner::StepRunner(win16::HeadlessDriver& driver) : driver_(driver) {
  driver_.setRefill([this] { return takeNext(); });
}

StepRunner::~StepRunner() {
  // Unhooks before checking, so the driver keeps no callback into a destroyed runner.
  driver_.setRefill(nullptr);
  expectAllTaken();
}

bool StepRunner::takeNext() {
  if (steps_.empty()) return fallback_ && fallback_();
  std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
  return true;
}

void StepRunner::expectAllTaken() {
  EXPECT_EQ(steps_.size(), 0u) << "steps were never taken: the loop they were meant for ended first or never ran";
  EXPECT_TRUE(driver_.queueEmpty()) << "input queued for a loop was never taken";
  steps_.clear();
}

}  // namespace fixtures

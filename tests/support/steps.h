// Steps a test takes inside the modal loops of the headless desktop. Each
// step runs when a loop is idle and waits for input, so it sees what the
// input queued by the step before it did. A step that never runs, or input
// that no loop takes, fails the test: when the call that runs the loops
// returns with some left, and at the latest when the test ends.
//
//   StepRunner steps(driver);
//   steps.add([&] { driver.key(VK_TAB); });
//   steps.add([&] { EXPECT_EQ(GetFocus(), ...); EndDialog(GetActiveWindow(), 0); });
//   steps.run([&] { return DialogBoxParam(...); });
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <type_traits>

#include "win16/desktop.h"

namespace fixtures {

class StepRunner {
 public:
  explicit StepRunner(win16::HeadlessDriver& driver);
  ~StepRunner();
  StepRunner(const StepRunner&) = delete;
  StepRunner& operator=(const StepRunner&) = delete;

  void add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // What an idle loop gets once every step has run: return false to give it
  // nothing (it then stops the program with a diagnostic).
  void whenDone(std::function<bool()> fallback) { fallback_ = std::move(fallback); }

  // Calls `loops` (which runs one or more modal loops) and fails the test
  // when it returns before every step has run and all queued input is taken.
  template <typename Loops>
  auto run(Loops&& loops) {
    if constexpr (std::is_void_v<decltype(loops())>) {
      loops();
      expectAllTaken();
    } else {
      auto result = loops();
      expectAllTaken();
      return result;
    }
  }

  // Drops the steps left, for a test whose point is that they never run.
  void discard() { steps_.clear(); }

 private:
  bool takeNext();
  void expectAllTaken();

  win16::HeadlessDriver& driver_;
  std::deque<std::function<void()>> steps_;
  std::function<bool()> fallback_;
};

}  // namespace fixtures

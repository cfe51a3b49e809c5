// Scripts: the automation face of the desktop. One action a line, each taken
// when the current modal loop is idle, on the active window:
//   key NAME | type TEXT | click ID | select ID INDEX | dblclick ID INDEX
//   text ID | lines ID | state ID | dump
// Blank lines and lines starting with '#' are ignored. Output is UTF-8.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "win16/desktop.h"

namespace win16 {

// The exit status of a run stopped by an action that cannot apply.
constexpr int kScriptFailureStatus = 3;

class ScriptRunner {
 public:
  // Reads the script a line at a time, as its actions are taken, so a
  // script may come from a pipe that never ends; `script` must outlive the
  // runner. Output goes to `out`, flushed after each action, so it
  // interleaves in order with what the program prints.
  ScriptRunner(std::istream& script, std::ostream& out, std::ostream& err);

  // A line longer than this stops the run (no action needs one so long).
  static constexpr size_t kLongestLine = 16384;

  // Makes the script the driver's input.
  void attach(HeadlessDriver& driver);
  // Once the program's dialogs have closed: takes the remaining actions;
  // only `dump` can still apply.
  void finish();

  // An action that cannot apply (no such control, index out of range,
  // unknown key, the script ending while a dialog is open) prints
  // "script line N: what" to `err` and ends the process with
  // kScriptFailureStatus. It exits rather than throws because the modal loops
  // it would have to unwind run inside library code that must not see C++
  // exceptions.
  [[noreturn]] void fail(int line, const std::string& message) const;

 private:
  struct Action {
    int line = 0;
    std::string verb;
    std::string rest;  // everything after the verb and one space
    std::vector<std::string> args;
  };

  // The next action of the script; none at its end.
  std::optional<Action> nextAction();
  // One line of the script, without its line end; false at the end.
  bool readLine(std::string& text);
  bool takeNextActions();
  // True when the action queued input (the loop must run before the next one).
  bool perform(const Action& action);
  bool performInput(const Action& action, HWND control);
  void performOutput(const Action& action, HWND control);
  HWND controlFor(const Action& action, size_t argCount) const;
  int indexFor(const Action& action, HWND control) const;
  void dump();

  std::istream& script_;
  int lastLine_ = 0;
  int screens_ = 0;
  std::ostream& out_;
  std::ostream& err_;
  HeadlessDriver* driver_ = nullptr;
};

}  // namespace win16

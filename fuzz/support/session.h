// What every fuzz target shares. One input is one session: the library is
// loaded for that input alone, a headless desktop answers the message boxes
// it provokes, and when the session ends everything the input took (global
// memory, windows, open files) must have been given back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win16/desktop.h"
#include "zidivir2/zidivir2.h"

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// Stops the run as a crash, which libFuzzer reports with the input.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// The process's private folder, also the folder the library takes itself
// to live in, so a report saved beside the library lands there.
const std::string& Workspace();
std::string WritePrivateFile(const std::string& name, const Bytes& bytes);
Bytes ReadPrivateFile(const std::string& path);

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  HINSTANCE library() const { return library_; }
  win16::HeadlessDriver& driver() { return driver_; }

  // By default a dialog that waits for input is answered with Enter (every
  // message box closes on it); a target can take over the input here.
  void setInput(std::function<bool()> refill) { driver_.setRefill(std::move(refill)); }
  int boxesAnswered() const { return answered_; }

 private:
  bool answerWithEnter();

  win16::HeadlessDriver driver_{80, 25};
  HINSTANCE library_ = 0;
  DWORD memoryBefore_ = 0;
  size_t openFilesBefore_ = 0;
  int answered_ = 0;
};

// A top-level window to own message boxes and carry child controls.
HWND MakeOwnerWindow(const std::string& caption);
HWND MakeChild(HWND parent, const char* className, DWORD style, INT id, const std::string& text);

// A global block of exactly `bytes` (so a write past it faults), locked.
struct ExactBlock {
  explicit ExactBlock(DWORD bytes);
  ~ExactBlock();
  ExactBlock(const ExactBlock&) = delete;
  ExactBlock& operator=(const ExactBlock&) = delete;
  HGLOBAL handle = 0;
  FARPTR ptr;
};

// The whole of a global block that a handle names; frees it afterwards.
Bytes TakeBlock(HGLOBAL block);

}  // namespace fuzz

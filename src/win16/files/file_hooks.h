// The test hooks' view from inside the file services: every open, read,
// write and seek asks them first, whichever API it came through. Asking is
// on the path of every small read, so it is inline.
#pragma once

#include <array>

#include "win16/testhooks.h"

namespace win16::files {

using win16::test::FileEvent;
using win16::test::FileOp;

constexpr size_t kFileOpKinds = static_cast<size_t>(FileOp::Rename) + 1;

struct HookVerdict {
  bool fail = false;
  DWORD maxBytes = 0xFFFFFFFF;  // a shortened transfer moves at most this many
};

struct OpHooks {
  unsigned count = 0;
  unsigned failCountdown = 0;   // 0: disarmed
  unsigned shortCountdown = 0;  // 0: disarmed
  DWORD shortBytes = 0;
};

inline std::array<OpHooks, kFileOpKinds>& FileHooks() {
  static std::array<OpHooks, kFileOpKinds> hooks;
  return hooks;
}

inline OpHooks& HooksFor(FileOp op) { return FileHooks()[static_cast<size_t>(op)]; }

// True when an armed countdown reaches its operation now.
inline bool HookFires(unsigned& countdown) { return countdown != 0 && --countdown == 0; }

// The verdict while a countdown is armed.
inline HookVerdict ArmedVerdict(OpHooks& h) {
  HookVerdict verdict;
  if (HookFires(h.failCountdown)) verdict.fail = true;
  if (HookFires(h.shortCountdown)) verdict.maxBytes = h.shortBytes;
  return verdict;
}

// Counts the operation and says whether a hook fails or shortens it.
inline HookVerdict ConsultHooks(FileOp op) {
  OpHooks& h = HooksFor(op);
  ++h.count;
  if ((h.failCountdown | h.shortCountdown) == 0) [[likely]]
    return HookVerdict{};
  return ArmedVerdict(h);
}

// Where file events go while a test records them.
inline std::vector<FileEvent>*& FileEventSink() {
  static std::vector<FileEvent>* sink = nullptr;
  return sink;
}

inline bool RecordingFileEvents() { return FileEventSink() != nullptr; }
inline void RecordFileEvent(FileEvent event) {
  if (RecordingFileEvents()) FileEventSink()->push_back(std::move(event));
}

}  // namespace win16::files

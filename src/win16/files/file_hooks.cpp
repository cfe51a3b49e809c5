/*
 * Test controls over the per-operation file hooks that ConsultHooks reads.
 */
#include "files/file_hooks.h"

#include "kernel/hooks_internal.h"

namespace win16::detail {
// Clears every kind's count and countdowns.
void ResetFileHooks() {
  win16::files::FileHooks().fill({});
  win16::files::FileEventSink() = nullptr;
}
}  // namespace win16::detail

namespace win16::test {

// With n of 2, the next operation passes and the second fails. An n of 0 disarms.
void FailNthFileOp(FileOp op, unsigned n) { win16::files::HooksFor(op).failCountdown = n; }

void ShortenNthFileOp(FileOp op, unsigned n, DWORD bytes) {
  auto& h = win16::files::HooksFor(op);
  h.shortCountdown = n;
  h.shortBytes = bytes;
}

void RecordFileEvents(std::vector<FileEvent>* events) { win16::files::FileEventSink() = events; }

unsigned FileOpCount(FileOp op) { return win16::files::HooksFor(op).count; }

void ResetHooks() {
  win16::detail::ResetMemoryHooks();
  win16::detail::ResetFileHooks();
}

}  // namespace win16::test

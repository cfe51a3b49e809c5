#include "files/file_hooks.h"

#include <array>

#include "kernel/hooks_internal.h"

namespace win16::files {
namespace {

struct OpHooks {
  unsigned count = 0;
  unsigned failCountdown = 0;   // 0: disarmed
  unsigned shortCountdown = 0;  // 0: disarmed
  DWORD shortBytes = 0;
};

std::array<OpHooks, 4>& Hooks() {
  static std::array<OpHooks, 4> hooks;
  return hooks;
}

OpHooks& HooksFor(FileOp op) { return Hooks()[static_cast<size_t>(op)]; }

// True when an armed countdown reaches its operation now.
bool Fires(unsigned& countdown) { return countdown != 0 && --countdown == 0; }

}  // namespace

HookVerdict ConsultHooks(FileOp op) {
  OpHooks& h = HooksFor(op);
  ++h.count;
  HookVerdict verdict;
  if (Fires(h.failCountdown)) verdict.fail = true;
  if (Fires(h.shortCountdown)) verdict.maxBytes = h.shortBytes;
  return verdict;
}

}  // namespace win16::files

namespace win16::detail {
void ResetFileHooks() { win16::files::Hooks().fill({}); }
}  // namespace win16::detail

namespace win16::test {

void FailNthFileOp(FileOp op, unsigned n) { win16::files::HooksFor(op).failCountdown = n; }

void ShortenNthFileOp(FileOp op, unsigned n, DWORD bytes) {
  auto& h = win16::files::HooksFor(op);
  h.shortCountdown = n;
  h.shortBytes = bytes;
}

unsigned FileOpCount(FileOp op) { return win16::files::HooksFor(op).count; }

void ResetHooks() {
  win16::detail::ResetMemoryHooks();
  win16::detail::ResetFileHooks();
}

}  // namespace win16::test

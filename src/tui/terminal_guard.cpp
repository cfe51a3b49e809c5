#include "tui/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "win16/runtime.h"

namespace tui {

namespace {

struct GuardedSignal {
  int number;
  const char* what;
};
constexpr GuardedSignal kSignals[] = {{SIGINT, "interrupted"}, {SIGTERM, "terminated"}, {SIGHUP, "hung up"}};

const char* g_program = "";
void (*g_restore)() = nullptr;
bool g_atExitInstalled = false;

void WriteError(const char* text) {
  // write() because the handler may only use async-signal-safe calls for output.
  ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

void RestoreOnce() {
  if (g_restore) g_restore();
}

void OnSignal(int number) {
  RestoreOnce();
  for (const GuardedSignal& s : kSignals) {
    if (s.number != number) continue;
    WriteError(g_program);
    WriteError(": ");
    WriteError(s.what);
    WriteError("\n");
  }
  signal(number, SIG_DFL);
  raise(number);
}

}  // namespace

void GuardTerminal(const char* programName, void (*restore)()) {
  g_program = programName;
  g_restore = restore;
  win16::SetFaultHook(&RestoreOnce);
  if (!g_atExitInstalled) g_atExitInstalled = std::atexit(&RestoreOnce) == 0;
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  for (const GuardedSignal& s : kSignals) sigaction(s.number, &action, nullptr);
}

void UnguardTerminal() {
  for (const GuardedSignal& s : kSignals) signal(s.number, SIG_DFL);
  win16::SetFaultHook(nullptr);
  g_restore = nullptr;
}

}  // namespace tui

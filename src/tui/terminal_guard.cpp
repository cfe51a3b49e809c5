#include "tui/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>

#include "win16/runtime.h"

namespace tui {

namespace {

// Every signal whose default action ends the process (the real-time signals
// are added at run time: their numbers are not constants).
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,
                                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS};

struct LastWords {
  int number;
  const char* what;
};
constexpr LastWords kLastWords[] = {{SIGINT, "interrupted"}, {SIGTERM, "terminated"}, {SIGHUP, "hung up"}};

const char* g_program = "";
void (*g_restore)() = nullptr;
bool g_atExitInstalled = false;
std::terminate_handler g_previousTerminate = nullptr;
// What each signal did before the guard, put back when it ends.
struct sigaction g_previous[_NSIG];
bool g_guarded[_NSIG];

void WriteError(const char* text) {
  // write() because the handler may only use async-signal-safe calls for output.
  ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

void RestoreOnce() {
  if (g_restore) g_restore();
}

template <typename Visit>
void ForEachEndingSignal(Visit visit) {
  for (int number : kEndingSignals) visit(number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) visit(number);
}

void OnEndingSignal(int number) {
  RestoreOnce();
  for (const LastWords& s : kLastWords) {
    if (s.number != number) continue;
    WriteError(g_program);
    WriteError(": ");
    WriteError(s.what);
    WriteError("\n");
  }
  // The signal is blocked while its handler runs: raised again with its
  // default action it ends the process as soon as the handler returns (a
  // fault re-executes the faulting instruction and ends it the same way).
  signal(number, SIG_DFL);
  raise(number);
}

void OnTerminate() {
  RestoreOnce();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

}  // namespace

void GuardTerminal(const char* programName, void (*restore)()) {
  g_program = programName;
  g_restore = restore;
  win16::SetFaultHook(&RestoreOnce);
  if (!g_atExitInstalled) g_atExitInstalled = std::atexit(&RestoreOnce) == 0;
  std::terminate_handler previous = std::set_terminate(&OnTerminate);
  if (previous != &OnTerminate) g_previousTerminate = previous;
  struct sigaction action {};
  action.sa_handler = &OnEndingSignal;
  sigemptyset(&action.sa_mask);
  ForEachEndingSignal([&](int number) {
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (sigaction(number, nullptr, &g_previous[number]) != 0 || g_previous[number].sa_handler == SIG_IGN) return;
    g_guarded[number] = sigaction(number, &action, nullptr) == 0;
  });
}

void UnguardTerminal() {
  ForEachEndingSignal([](int number) {
    if (g_guarded[number]) sigaction(number, &g_previous[number], nullptr);
    g_guarded[number] = false;
  });
  std::set_terminate(g_previousTerminate);
  g_previousTerminate = nullptr;
  win16::SetFaultHook(nullptr);
  g_restore = nullptr;
}

}  // namespace tui

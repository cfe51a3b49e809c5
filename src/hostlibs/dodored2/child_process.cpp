#include "dodored2/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace dodored2 {
namespace {

using Clock = std::chrono::steady_clock;

class Pipe {
 public:
  Pipe() = default;
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  // Both ends close on exec; the child's copies made with dup2 do not.
  bool open() { return ::pipe2(fds_, O_CLOEXEC) == 0; }
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void closeRead() { CloseEnd(fds_[0]); }
  void closeWrite() { CloseEnd(fds_[1]); }

 private:
  static void CloseEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
};

// Writing to a program that has already exited must come back as EPIPE, not
// end this process; the signal is blocked on this thread meanwhile and any
// that arrived is taken off again before the old mask returns.
class BrokenPipeIgnored {
 public:
  BrokenPipeIgnored() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &old_);
  }
  ~BrokenPipeIgnored() {
    if (!wasPending_) {
      const timespec now{0, 0};
      while (sigtimedwait(&pipeOnly_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
  BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

 private:
  sigset_t pipeOnly_, old_;
  bool wasPending_ = false;
};

std::string NameOf(const std::string& setting) { return setting.substr(0, setting.find('=')); }

// Our environment with each setting replacing a variable of the same name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> result;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string name = NameOf(*entry);
    bool replaced = false;
    for (const std::string& setting : settings) replaced |= NameOf(setting) == name;
    if (!replaced) result.push_back(*entry);
  }
  result.insert(result.end(), settings.begin(), settings.end());
  return result;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child between fork and exec: only async-signal-safe calls. An
// exec that fails reports its errno through the status pipe.
[[noreturn]] void ExecChild(const Pipe& in, const Pipe& out, const Pipe& err, const Pipe& status, char* const* argv,
                            char* const* envp) {
  // A group of its own, so ending it ends whatever it started as well.
  ::setpgid(0, 0);
  ::dup2(in.readEnd(), STDIN_FILENO);
  ::dup2(out.writeEnd(), STDOUT_FILENO);
  ::dup2(err.writeEnd(), STDERR_FILENO);
  ::execvpe(argv[0], argv, envp);
  const int code = errno;
  [[maybe_unused]] ssize_t ignored = ::write(status.writeEnd(), &code, sizeof code);
  ::_exit(127);
}

// The errno of a failed exec, or 0 once the program runs (the pipe closes).
int ExecError(const Pipe& status) {
  int code = 0;
  ssize_t n;
  while ((n = ::read(status.readEnd(), &code, sizeof code)) < 0 && errno == EINTR) {
  }
  return n == static_cast<ssize_t>(sizeof code) ? code : 0;
}

bool ReadSome(int fd, std::string& into) {
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) into.append(buffer, static_cast<size_t>(n));
  return n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN));
}

enum class Ending { Finished, TimedOut, Cancelled };
constexpr int kAskEveryMs = 100;

// Feeds the input and collects both outputs until the program closes them
// all, the time runs out or the caller stops waiting.
Ending Exchange(Pipe& in, Pipe& out, Pipe& err, const std::string& input, ProgramRun& run, Clock::time_point deadline,
                const KeepWaiting& keepWaiting) {
  BrokenPipeIgnored brokenPipe;
  ::fcntl(in.writeEnd(), F_SETFL, O_NONBLOCK);
  size_t written = 0;
  if (input.empty()) in.closeWrite();
  while (in.writeEnd() >= 0 || out.readEnd() >= 0 || err.readEnd() >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Ending::TimedOut;
    pollfd fds[3] = {{in.writeEnd(), POLLOUT, 0}, {out.readEnd(), POLLIN, 0}, {err.readEnd(), POLLIN, 0}};
    const int ready = ::poll(fds, 3, static_cast<int>(keepWaiting ? std::min<long long>(left, kAskEveryMs) : left));
    if (ready < 0 && errno != EINTR) return Ending::TimedOut;
    if (ready == 0 && keepWaiting && !keepWaiting()) return Ending::Cancelled;
    if (ready <= 0) continue;
    if (fds[0].revents) {
      const ssize_t n = ::write(in.writeEnd(), input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      // A program that stops reading early gets no more; what it does with
      // a short input shows in its exit status.
      if (written == input.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) in.closeWrite();
    }
    if (fds[1].revents && !ReadSome(out.readEnd(), run.output)) out.closeRead();
    if (fds[2].revents && !ReadSome(err.readEnd(), run.errors)) err.closeRead();
  }
  return Ending::Finished;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input,
                      const std::vector<std::string>& environment, int secondsAllowed, const KeepWaiting& keepWaiting) {
  ProgramRun run;
  if (argv.empty()) {
    run.failure = "no program to run";
    return run;
  }
  Pipe in, out, err, status;
  if (!in.open() || !out.open() || !err.open() || !status.open()) {
    run.failure = std::string("cannot make pipes: ") + std::strerror(errno);
    return run;
  }
  std::vector<std::string> args = argv;
  std::vector<std::string> env = EnvironmentWith(environment);
  std::vector<char*> argPointers = Pointers(args);
  std::vector<char*> envPointers = Pointers(env);

  const pid_t pid = ::fork();
  if (pid < 0) {
    run.failure = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
    return run;
  }
  if (pid == 0) ExecChild(in, out, err, status, argPointers.data(), envPointers.data());
  ::setpgid(pid, pid);  // also here: the group must exist before any kill

  in.closeRead();
  out.closeWrite();
  err.closeWrite();
  status.closeWrite();
  if (const int code = ExecError(status)) {
    WaitFor(pid);
    run.failure = argv[0] + ": " + std::strerror(code);
    return run;
  }
  run.started = true;
  const Ending ending =
      Exchange(in, out, err, input, run, Clock::now() + std::chrono::seconds(secondsAllowed), keepWaiting);
  if (ending != Ending::Finished) {
    ::kill(-pid, SIGKILL);  // the program and every child it left behind
    run.cancelled = ending == Ending::Cancelled;
    run.failure = argv[0] + (run.cancelled ? " was cancelled" : " did not finish");
  }
  const int wstatus = WaitFor(pid);
  run.exitedZero = run.failure.empty() && WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
  if (run.failure.empty() && !run.exitedZero)
    run.failure = argv[0] + (WIFEXITED(wstatus) ? " failed with status " + std::to_string(WEXITSTATUS(wstatus))
                                                : std::string(" was stopped by a signal"));
  return run;
}

}  // namespace dodored2

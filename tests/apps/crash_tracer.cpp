/*
 * Runs a program as a ptrace child and kills it at a chosen step of its work in one folder.
 * RunUntilStep copies the arguments and environment before the fork, the child stops itself so the
 * parent can set tracing options, and the loop then resumes it from one system-call boundary to
 * the next. IsStep counts any rename or removal, wherever it points, and any write, sync or
 * truncation through a descriptor whose path lies in the watched folder. At the chosen step's
 * entry (BeforeStep) or at the next system-call exit after it (AfterStep), the child gets SIGKILL
 * and the run is marked killed.
 */
#include "crash_tracer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "support/fixtures.h"

// Read by Environment to copy the caller's environment into the traced program's.
extern char** environ;

namespace crash {

namespace {

// System calls that change a file through a descriptor (the first
// argument, or for copy_file_range the third), or that change a folder.
bool IsWrite(unsigned long long number) {
  // fsync also counts for a descriptor of the folder itself, since DescriptorIn accepts the
  // folder's own path.
  return number == SYS_write || number == SYS_pwrite64 || number == SYS_writev || number == SYS_pwritev ||
         number == SYS_pwritev2 || number == SYS_fsync || number == SYS_fdatasync || number == SYS_ftruncate;
}
bool IsNameChange(unsigned long long number) {
  return number == SYS_rename || number == SYS_renameat || number == SYS_renameat2 || number == SYS_unlink ||
         number == SYS_unlinkat;
}

// Resolves the descriptor through its /proc link. A failed or empty readlink counts as outside.
// The added "/" keeps a sibling such as "data2" from matching "data". The folder must be canonical
// because the link holds a resolved path.
bool DescriptorIn(pid_t pid, unsigned long long fd, const std::string& folder) {
  char link[PATH_MAX];
  const std::string proc = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  const ssize_t n = readlink(proc.c_str(), link, sizeof link - 1);
  if (n <= 0) return false;
  const std::string path(link, size_t(n));
  return path == folder || path.rfind(folder + "/", 0) == 0;
}

// Reads entry arguments, so it is only called at entry stops.
bool IsStep(pid_t pid, const __ptrace_syscall_info& info, const std::string& folder) {
  const auto nr = info.entry.nr;
  if (IsNameChange(nr)) return true;
  if (nr == SYS_copy_file_range) return DescriptorIn(pid, info.entry.args[2], folder);
  return IsWrite(nr) && DescriptorIn(pid, info.entry.args[0], folder);
}

// The traced program may not keep its own watch at exit: the leak check
// would need to trace it too.
std::vector<std::string> Environment() {
  // Drops every existing ASAN_OPTIONS so that the single one appended is the one in force.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
  env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  return env;
}

// The pointers point into `words`, which must outlive them and stay unresized. The trailing null
// ends the list as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: everything is prepared before the fork, so only plain
// system calls happen between fork and exec.
[[noreturn]] void StartTraced(char* const* argv, char* const* envp, const char* outPath, const char* errPath) {
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Status 126 if a redirection cannot be opened. The parent sees it as a plain exit.
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // The parent sees status 125 as an exit at its first wait and returns it with killed false.
  if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kCannotTrace);
  // Gives the parent a stop before exec, in which it can set its options.
  raise(SIGSTOP);
  execve(argv[0], argv, envp);
  _exit(127);
}

// A death by signal maps to 128 plus its number, so SIGKILL (9) gives 137.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

TracedRun RunUntilStep(const std::vector<std::string>& argv, const std::string& watchedFolder, unsigned step,
                       Moment moment, const std::string& outPath, const std::string& errPath) {
  std::vector<std::string> args = argv, env = Environment();
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  // Throws if the folder does not exist.
  const std::string watched = std::filesystem::canonical(watchedFolder).string();

  TracedRun run;
  const pid_t pid = fork();
  if (pid == 0) StartTraced(argp.data(), envp.data(), outPath.c_str(), errPath.c_str());
  int raw = 0;
  waitpid(pid, &raw, 0);  // stopped by its own SIGSTOP
  // The child exited before stopping, such as with kCannotTrace, 126 or 127.
  if (WIFEXITED(raw)) {
    run.status = WEXITSTATUS(raw);
    return run;
  }
  // TRACESYSGOOD sets bit 0x80 on system-call stops, setting them apart from a real SIGTRAP.
  // TRACEEXEC turns exec's trap into an event stop. EXITKILL kills the child if the tracer dies.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
  int deliver = 0;
  bool killAtExit = false;
  for (;;) {
    // Resumes the child up to its next entry or exit stop, passing on any signal held back from
    // the previous stop.
    ptrace(PTRACE_SYSCALL, pid, nullptr, deliver);
    deliver = 0;
    waitpid(pid, &raw, 0);
    if (WIFEXITED(raw) || WIFSIGNALED(raw)) break;
    const int stop = WSTOPSIG(raw);
    if (stop == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info);
      bool kill = false;
      // Only entries are counted. With kNoKill the index never reaches the step in practice, so
      // the program runs to its end.
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY && IsStep(pid, info, watched)) {
        const unsigned index = run.steps++;
        kill = index == step && moment == Moment::BeforeStep;
        killAtExit = index == step && moment == Moment::AfterStep;
      } else if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
        // Entry and exit stops alternate, so this exit is the counted call's own, and its effect
        // is already done.
        kill = killAtExit;
      }
      if (kill) {
        ::kill(pid, SIGKILL);
        // Reaps the child so that StatusOf sees the SIGKILL.
        waitpid(pid, &raw, 0);
        run.killed = true;
        break;
      }
    } else if (raw >> 16 != PTRACE_EVENT_EXEC) {
      deliver = stop;  // a signal of the program's own
    }
  }
  run.status = StatusOf(raw);
  const fixtures::Bytes err = fixtures::ReadFileBytes(errPath);
  run.err.assign(err.begin(), err.end());
  return run;
}

}  // namespace crash

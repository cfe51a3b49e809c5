/*
 * Sends standard error to a log file under the user's state folder, and later back again.
 * DivertStandardError keeps a close-on-exec copy of descriptor 2 in g_savedStderr before it
 * replaces that descriptor, and RestoreStandardError puts the copy back. The two calls therefore
 * go in pairs, and g_savedStderr at -1 means nothing is diverted.
 */
#include "diagnostics_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The standard error that was diverted, or -1.
int g_savedStderr = -1;

std::string StateFolder() {
  // Only an absolute XDG_STATE_HOME counts; an unset, empty or relative one falls back to HOME.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') return state;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/state";
}

int OpenLog() {
  const std::filesystem::path path = DiagnosticsLogPath();
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  return fd >= 0 ? fd : open("/dev/null", O_WRONLY | O_CLOEXEC);
}

}  // namespace

std::string DiagnosticsLogPath() { return StateFolder() + "/viruslist/viruslist.log"; }

void DivertStandardError() {
  // A second call would otherwise save the log itself over the real standard error.
  if (g_savedStderr >= 0) return;
  const int log = OpenLog();
  if (log < 0) return;
  g_savedStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (g_savedStderr >= 0) dup2(log, STDERR_FILENO);
  close(log);
}

void RestoreStandardError() {
  if (g_savedStderr < 0) return;
  dup2(g_savedStderr, STDERR_FILENO);
  close(g_savedStderr);
  g_savedStderr = -1;
}

/*
 * Ends the program on a protection fault or fatal error: Stop runs the hook set by SetFaultHook at
 * most once, flushes stdout, writes the message to stderr and aborts. ModuleDirectory gives the
 * folder set by SetModuleDirectory, else the folder of the running executable read from
 * /proc/self/exe, else ".".
 */
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "win16/runtime.h"

namespace win16 {

namespace {
void (*g_faultHook)() = nullptr;
std::string g_moduleDirectory;

[[noreturn]] void Stop(const std::string& message) {
  if (auto hook = g_faultHook) {
    g_faultHook = nullptr;  // a fault inside the hook must not recurse
    hook();
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}
}  // namespace

void SetFaultHook(void (*hook)()) { g_faultHook = hook; }

void GeneralProtectionFault(WORD selector, WORD offset) {
  char text[64];
  std::snprintf(text, sizeof text, "general protection fault at %04X:%04X", selector, offset);
  Stop(text);
}

void FatalError(const std::string& message) { Stop("win16: " + message); }

void SetModuleDirectory(const std::string& utf8Path) { g_moduleDirectory = utf8Path; }

std::string ModuleDirectory() {
  if (!g_moduleDirectory.empty()) return g_moduleDirectory;
  char path[PATH_MAX];
  // readlink writes no terminator, so one byte of the buffer is kept free for the NUL written
  // after it.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace win16

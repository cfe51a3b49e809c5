// Host-side control of the runtime: the fault stop and its hook.
#pragma once

#include <optional>
#include <string>

#include "win16/types.h"

namespace win16 {

// Called once before the program stops on a fault (a terminal driver gives
// the screen back here); the diagnostic is printed after it returns.
void SetFaultHook(void (*hook)());
// Stops the program: "general protection fault at SSSS:OOOO".
[[noreturn]] void GeneralProtectionFault(WORD selector, WORD offset);
// Stops the program with another runtime diagnostic.
[[noreturn]] void FatalError(const std::string& message);

// The folder where registered modules' files are taken to live (by default
// the running program's folder); GetModuleFileName answers with it.
void SetModuleDirectory(const std::string& utf8Path);
std::string ModuleDirectory();

// Host paths (UTF-8, any length) across the program's ANSI boundary. A path
// a program cannot hold as it is (a name with no Windows-1252 form, or too
// long for its buffers) crosses as its short alias, which HostPathFor maps
// back to exactly that host path; none when not even that fits.
std::optional<std::string> AnsiPathFor(const std::string& hostPath);
// The host path an ANSI path names, as the file calls open it: aliases and
// names differing only in case resolved, both separators taken.
std::string HostPathFor(const std::string& ansiPath);

// A window's whole text, in ANSI bytes ("" for no window).
std::string WindowTextOf(HWND wnd);

}  // namespace win16

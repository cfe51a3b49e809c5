// Host-side control of the runtime: the fault stop and its hook.
#pragma once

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

}  // namespace win16

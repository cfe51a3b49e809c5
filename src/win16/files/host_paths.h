// From the ANSI DOS-style paths programs pass to the host's UTF-8 paths.
// Both '\' and '/' separate components.
#pragma once

#include <string>

namespace win16::files {

// The path converted as written, without looking at the file system.
std::string HostPathAsGiven(const std::string& ansiPath);

// The path with every component that does not exist as written replaced by
// an existing entry of its folder that differs only in case. Components that
// match nothing stay as written, so a new file gets the name as given.
std::string ResolveHostPath(const std::string& ansiPath);

// The host path as the program sees it: absolute, in ANSI.
std::string AnsiFullPath(const std::string& hostPath);

}  // namespace win16::files

// Saving the report as a text file at a path the user typed.
#pragma once

#include <string>

#include "dodored2/delivery.h"

namespace dodored2 {

// The host path of an ANSI path as the runtime's file services resolve it:
// '\' and '/' both separate, an alias names the entry it was made for, and
// a component that does not exist as written takes the name of an entry of
// its folder that differs only in case. A relative path stays relative to
// the current folder.
std::string ResolveAnsiPath(const std::string& ansiPath);

// Whether anything (file, folder, link) already has that name.
bool PathExists(const std::string& hostPath);
bool IsFolder(const std::string& hostPath);
// A regular file, or a link to one.
bool IsRegularFile(const std::string& hostPath);

// Writes the bytes to a temporary file beside the target and renames it
// into place, so the target is either the old file or the whole new one.
// Only a regular file is ever replaced.
Delivery WriteReportFile(const std::string& hostPath, const std::string& bytes);

}  // namespace dodored2

// From the ANSI DOS-style paths programs pass to the host's UTF-8 paths.
// Both '\' and '/' separate components.
#pragma once

#include <optional>
#include <string>

namespace win16::files {

// The path converted as written, without looking at the file system.
std::string HostPathAsGiven(const std::string& ansiPath);

// The path with every component that does not exist as written replaced by
// the host entry it is the alias of, or else by an existing entry of its
// folder that differs only in case. Components that
// match nothing stay as written, so a new file gets the name as given.
std::string ResolveHostPath(const std::string& ansiPath);

// The host path as the program sees it: absolute, in ANSI.
std::string AnsiFullPath(const std::string& hostPath);

// The longest path handed to a program: what the platform's open-file block
// holds (128 bytes with the NUL).
constexpr size_t kLongestAnsiPath = 127;

// The host path in a form a program can hold and give back: each component
// with no exact ANSI form, and then the longest components until the path
// fits kLongestAnsiPath, replaced by their aliases, so that ResolveHostPath
// maps the result back to exactly this host path. None when even that does
// not fit: a lossy path is refused, never guessed.
std::optional<std::string> AnsiPathFor(const std::string& hostPath);

}  // namespace win16::files

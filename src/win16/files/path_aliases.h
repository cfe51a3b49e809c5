// Short aliases for host path components a program cannot hold: a name with
// no Windows-1252 form, or one so long that the whole path would not fit the
// program's buffers. As on the platform, an alias is an 8.3 name ("NAME~1",
// "NAME~1.EXT") that no entry of its folder bears; it names exactly one host
// entry for the life of the process.
#pragma once

#include <optional>
#include <string>

namespace win16::files {

// The alias of entry `hostName` of folder `hostFolder` (as the path gives
// the folder, relative or absolute), made on first request.
std::string AliasFor(const std::string& hostFolder, const std::string& hostName);
// The host name an alias stands for in that folder, ignoring case.
std::optional<std::string> AliasedName(const std::string& hostFolder, const std::string& ansiAlias);

}  // namespace win16::files

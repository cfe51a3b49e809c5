#include "files/path_aliases.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <utility>

#include "win16/text.h"

namespace win16::files {
namespace {

struct AliasTable {
  std::map<std::pair<std::string, std::string>, std::string> byName;   // (folder, host name) -> alias
  std::map<std::pair<std::string, std::string>, std::string> byAlias;  // (folder, upper-case alias) -> host name
};

AliasTable& Aliases() {
  static AliasTable table;
  return table;
}

std::string Upper(const std::string& ansi) {
  std::string upper = ansi;
  for (char& c : upper) c = static_cast<char>(win16::text::AnsiToUpperChar(static_cast<unsigned char>(c)));
  return upper;
}

// Up to `most` letters and digits of the text, upper case.
std::string AsciiPart(const std::string& text, size_t most) {
  std::string part;
  for (char c : text) {
    if (part.size() == most) break;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) part += c;
    if (c >= 'a' && c <= 'z') part += static_cast<char>(c - 'a' + 'A');
  }
  return part;
}

// A name of no letters or digits still gets a stem: four hex digits of a
// hash of it, as the platform does for names it cannot shorten by letters.
std::string Stem(const std::string& base) {
  std::string stem = AsciiPart(base, 6);
  if (!stem.empty()) return stem;
  uint32_t hash = 2166136261u;
  for (unsigned char c : base) hash = (hash ^ c) * 16777619u;
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", hash & 0xFFFF);
  return hex;
}

bool EntryExists(const std::string& folder, const std::string& name) {
  struct stat st;
  const std::string path = folder.empty() ? name : folder.back() == '/' ? folder + name : folder + "/" + name;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string AliasFor(const std::string& hostFolder, const std::string& hostName) {
  AliasTable& table = Aliases();
  if (auto found = table.byName.find({hostFolder, hostName}); found != table.byName.end()) return found->second;
  const size_t dot = hostName.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  const std::string stem = Stem(hasExtension ? hostName.substr(0, dot) : hostName);
  const std::string extension = hasExtension ? AsciiPart(hostName.substr(dot + 1), 3) : "";
  for (unsigned n = 1;; ++n) {
    const std::string tail = "~" + std::to_string(n);
    std::string alias = stem.substr(0, 8 - tail.size()) + tail;
    if (!extension.empty()) alias += "." + extension;
    // A path is tried as written before aliases are looked up, so no entry
    // may bear the alias in the two cases a program writes it in.
    std::string lower = alias;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (table.byAlias.count({hostFolder, alias}) || EntryExists(hostFolder, alias) || EntryExists(hostFolder, lower))
      continue;
    table.byName[{hostFolder, hostName}] = alias;
    table.byAlias[{hostFolder, alias}] = hostName;
    return alias;
  }
}

std::optional<std::string> AliasedName(const std::string& hostFolder, const std::string& ansiAlias) {
  const AliasTable& table = Aliases();
  auto found = table.byAlias.find({hostFolder, Upper(ansiAlias)});
  if (found == table.byAlias.end()) return std::nullopt;
  return found->second;
}

}  // namespace win16::files

#include "files/host_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "files/path_aliases.h"
#include "win16/runtime.h"
#include "win16/text.h"

namespace win16::files {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> SplitComponents(const std::string& ansiPath) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : ansiPath) {
    if (IsSeparator(c)) {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

bool Exists(const std::string& hostPath) {
  struct stat st;
  return ::lstat(hostPath.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FoldCase(const std::string& ansi) {
  std::string folded = ansi;
  for (char& c : folded) c = static_cast<char>(win16::text::AnsiToLowerChar(static_cast<unsigned char>(c)));
  return folded;
}

// The entry of `folder` whose name, in ANSI, equals `ansiName` but for case;
// the smallest such name when there are several, so the choice is stable.
// Entries with no ANSI form can never be named by a program and are skipped.
std::string FindIgnoringCase(const std::string& folder, const std::string& ansiName) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!dir) return {};
  const std::string wanted = FoldCase(ansiName);
  std::string best;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    std::string ansi = win16::text::Utf8ToAnsi(name);
    if (win16::text::AnsiToUtf8(ansi) != name || FoldCase(ansi) != wanted) continue;
    if (best.empty() || name < best) best = name;
  }
  return best;
}

}  // namespace

std::string HostPathAsGiven(const std::string& ansiPath) {
  std::string host = win16::text::AnsiToUtf8(ansiPath);
  for (char& c : host)
    if (c == '\\') c = '/';
  return host;
}

std::string ResolveHostPath(const std::string& ansiPath) {
  std::string asGiven = HostPathAsGiven(ansiPath);
  if (asGiven.empty() || Exists(asGiven)) return asGiven;

  std::string resolved = IsSeparator(ansiPath.front()) ? "/" : "";
  bool matching = true;  // once a folder is missing, nothing below it can match
  for (const std::string& part : SplitComponents(ansiPath)) {
    std::string exact = Join(resolved, win16::text::AnsiToUtf8(part));
    if (matching && !Exists(exact)) {
      if (std::optional<std::string> aliased = AliasedName(resolved, part)) {
        resolved = Join(resolved, *aliased);
        continue;
      }
      std::string other = FindIgnoringCase(resolved, part);
      if (!other.empty()) {
        resolved = Join(resolved, other);
        continue;
      }
      matching = false;
    }
    resolved = std::move(exact);
  }
  if (!asGiven.empty() && asGiven.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

namespace {

// A component a program can hold as it is: its ANSI form converts back to
// exactly these bytes and holds no separator.
bool HoldsAsItIs(const std::string& hostName) {
  const std::string ansi = win16::text::Utf8ToAnsi(hostName);
  return ansi.find('\\') == std::string::npos && win16::text::AnsiToUtf8(ansi) == hostName;
}

std::vector<std::string> SplitHostComponents(const std::string& hostPath) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= hostPath.size()) {
    size_t end = hostPath.find('/', start);
    if (end == std::string::npos) end = hostPath.size();
    if (end > start) parts.push_back(hostPath.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

struct Component {
  std::string hostFolder;  // the path up to it, as ResolveHostPath builds it
  std::string hostName;
  std::string ansi;
  bool aliased = false;
};

std::string JoinAnsi(bool absolute, const std::vector<Component>& parts, bool trailingSlash) {
  std::string path = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) path += (i ? "/" : "") + parts[i].ansi;
  if (trailingSlash && !parts.empty()) path += '/';
  return path;
}

}  // namespace

std::optional<std::string> AnsiPathFor(const std::string& hostPath) {
  const bool absolute = !hostPath.empty() && hostPath.front() == '/';
  const bool trailingSlash = hostPath.size() > 1 && hostPath.back() == '/';
  const std::vector<std::string> names = SplitHostComponents(hostPath);
  // The shortest the path could become (an alias has at least 3
  // characters): past the limit, it is refused before any alias is made.
  size_t shortest = (absolute ? 1 : 0) + (trailingSlash ? 1 : 0);
  for (const std::string& name : names) {
    shortest += std::min<size_t>(std::min(name.size(), size_t{3}), win16::text::Utf8ToAnsi(name).size()) + 1;
    if (shortest > kLongestAnsiPath + 1) return std::nullopt;
  }
  std::vector<Component> parts;
  std::string folder = absolute ? "/" : "";
  for (const std::string& name : names) {
    Component part{folder, name, win16::text::Utf8ToAnsi(name)};
    if (!HoldsAsItIs(name)) {
      part.ansi = AliasFor(folder, name);
      part.aliased = true;
    }
    folder = Join(folder, name);
    parts.push_back(std::move(part));
  }
  // Too long: the longest components give way to their aliases first.
  while (JoinAnsi(absolute, parts, trailingSlash).size() > kLongestAnsiPath) {
    Component* longest = nullptr;
    for (Component& part : parts)
      if (!part.aliased && part.ansi.size() > 12 && (!longest || part.ansi.size() > longest->ansi.size()))
        longest = &part;
    if (!longest) return std::nullopt;
    longest->ansi = AliasFor(longest->hostFolder, longest->hostName);
    longest->aliased = true;
  }
  return JoinAnsi(absolute, parts, trailingSlash);
}

std::string AnsiFullPath(const std::string& hostPath) {
  std::string full = hostPath;
  if (full.empty() || full.front() != '/') {
    std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    if (cwd) full = Join(cwd.get(), full);
  }
  return AnsiPathFor(full).value_or(win16::text::Utf8ToAnsi(full));
}

}  // namespace win16::files

namespace win16 {

std::optional<std::string> AnsiPathFor(const std::string& hostPath) { return files::AnsiPathFor(hostPath); }
std::string HostPathFor(const std::string& ansiPath) { return files::ResolveHostPath(ansiPath); }

}  // namespace win16

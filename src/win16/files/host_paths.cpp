#include "files/host_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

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

std::string AnsiFullPath(const std::string& hostPath) {
  std::string full = hostPath;
  if (full.empty() || full.front() != '/') {
    std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    if (cwd) full = Join(cwd.get(), full);
  }
  return win16::text::Utf8ToAnsi(full);
}

}  // namespace win16::files

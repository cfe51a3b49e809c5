/*
 * Saves report bytes at a host path by writing a hidden temporary file in the same folder and
 * renaming it over the target, and answers small stat-based questions about what a path names.
 * WriteReportFile is the one path data takes: it refuses a name held by anything but a regular
 * file, builds the temporary name from FolderOf and NameOf, writes, sets the mode, syncs and
 * closes, then renames. Any failure removes the temporary file and reports the first errno it met.
 */
#include "dodored2/report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "win16/runtime.h"

namespace dodored2 {
namespace {

std::string Child(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // Joins with exactly one separator: "out/" and "out" with "r.txt" both give "out/r.txt".
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  // A bare name lives in the current folder, and "/r.txt" in the root, which must be "/" rather
  // than an empty folder.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string NameOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string Why(const std::string& hostPath, int error) {
  return "cannot write " + hostPath + ": " + std::strerror(error);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is retried; a write of zero bytes sets EIO so the caller
    // still has an errno to report.
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A replaced file keeps its permissions; a new one gets what the umask
// allows, as if it had been created directly.
mode_t ModeFor(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) == 0) return st.st_mode & 07777;
  // The umask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ResolveAnsiPath(const std::string& ansiPath) { return win16::HostPathFor(ansiPath); }

bool PathExists(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && ::lstat(hostPath.c_str(), &st) == 0;
}

bool IsFolder(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Delivery WriteReportFile(const std::string& hostPath, const std::string& bytes) {
  if (hostPath.empty()) return Delivery::Failed("no file name was given");
  if (PathExists(hostPath) && !IsRegularFile(hostPath)) return Delivery::Failed(Why(hostPath, EINVAL));
  // The temporary sits in the target's folder so the rename stays on one file system and replaces
  // the target in one step; "r.txt" becomes ".r.txt.XXXXXX", whose Xs mkstemp fills in place.
  std::string temporary = Child(FolderOf(hostPath), "." + NameOf(hostPath) + ".XXXXXX");
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return Delivery::Failed(Why(hostPath, errno));
  int error = 0;
  // Only the first failure's errno is kept, and close is still attempted after a failed write.
  if (!WriteAll(fd, bytes) || ::fchmod(fd, ModeFor(hostPath)) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.c_str(), hostPath.c_str()) != 0) error = errno;
  if (!error) return Delivery::Done("Saved in " + std::filesystem::absolute(hostPath).string());
  ::unlink(temporary.c_str());
  return Delivery::Failed(Why(hostPath, error));
}

}  // namespace dodored2

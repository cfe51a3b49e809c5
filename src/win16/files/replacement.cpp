#include "files/replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "files/file_hooks.h"

namespace win16::files {
namespace {

// A copy is named ".NAME.w16~XXXXXX" beside NAME: hidden, and recognisably
// the runtime's, so only such names are ever removed as stale.
constexpr char kCopyMark[] = ".w16~";
constexpr size_t kCopyUniqueChars = 6;
constexpr size_t kCopyChunk = 1 << 20;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CopyPrefix(const std::string& name) { return "." + name + kCopyMark; }

bool IsCopyName(const std::string& entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kCopyUniqueChars && entry.compare(0, prefix.size(), prefix) == 0;
}

// The file's path with symbolic links followed, so the link stays and its
// target is replaced; a name that does not exist yet keeps its own name in
// its folder's canonical path.
std::string CanonicalPath(const std::string& hostPath) {
  if (char* full = ::realpath(hostPath.c_str(), nullptr)) {
    std::string path(full);
    ::free(full);
    return path;
  }
  std::string folder = FolderOf(hostPath);
  if (char* full = ::realpath(folder.c_str(), nullptr)) {
    std::string path(full);
    ::free(full);
    return (path == "/" ? path : path + "/") + NameOf(hostPath);
  }
  return hostPath;
}

// One per file being written through a copy in this process; never
// destroyed, so it outlives every handle closed at exit.
std::map<std::string, std::weak_ptr<Replacement>>& Pending() {
  static auto* pending = new std::map<std::string, std::weak_ptr<Replacement>>;
  return *pending;
}

bool LockExclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) return false;
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens and locks the file as it is once the lock is held: a writer that
// committed while this one waited has replaced the file it locked.
int OpenLocked(const std::string& path, int flags, struct stat& st) {
  for (;;) {
    // Only a regular file is a file here: a pipe would block the open, a
    // device never ends. Opening without blocking lets a pipe be refused.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENXIO ? (errno = EACCES, -1) : -1;  // a pipe with no reader
    struct stat now;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      int error = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? errno : EACCES;
      ::close(fd);
      errno = error;
      return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!LockExclusive(fd)) {
      int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    if (::stat(path.c_str(), &now) == 0 && SameFile(now, st)) return fd;
    ::close(fd);
  }
}

// Removes copies left by writers that died: a live writer holds its copy
// locked, so a copy that can be locked has no writer any more.
void RemoveStaleCopies(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = CopyPrefix(name);
  std::vector<std::string> stale;
  while (dirent* entry = ::readdir(dir)) {
    if (!IsCopyName(entry->d_name, prefix)) continue;
    const std::string path = folder + "/" + entry->d_name;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) stale.push_back(path);
    ::close(fd);
  }
  ::closedir(dir);
  for (const std::string& path : stale) {
    if (::unlink(path.c_str()) == 0) RecordFileEvent({FileEvent::Kind::Remove, path});
  }
}

bool CopyByReading(int from, int to, off_t size) {
  std::vector<char> chunk(kCopyChunk);
  for (off_t at = 0; at < size;) {
    ssize_t n = ::pread(from, chunk.data(), chunk.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;  // the file ended early: copy what there is
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::pwrite(to, chunk.data() + done, size_t(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        if (w == 0) errno = ENOSPC;
        return false;
      }
      done += w;
    }
    at += n;
  }
  return true;
}

// The whole file into the copy; in the kernel where it can.
bool CopyContents(int from, int to, off_t size) {
  off_t in = 0, out = 0;
  while (in < size) {
    ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(size - in), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) && in == 0)
      return CopyByReading(from, to, size);
    if (n < 0) return false;
    if (n == 0) break;
  }
  return true;
}

void RecordContents(int fd, const std::string& path) {
  if (!RecordingFileEvents()) return;
  struct stat st;
  if (::fstat(fd, &st) != 0) return;
  FileEvent event{FileEvent::Kind::Write, path};
  event.bytes.resize(size_t(st.st_size));
  if (::pread(fd, event.bytes.data(), event.bytes.size(), 0) == st.st_size) RecordFileEvent(std::move(event));
}

bool Sync(int fd) {
  if (ConsultHooks(FileOp::Sync).fail) {
    errno = EIO;
    return false;
  }
  return ::fsync(fd) == 0;
}

// A folder the copy cannot be made in: the file is written in place.
bool FolderRefusesCopies(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENAMETOOLONG;
}

}  // namespace

Replacement::Opened Replacement::Begin(const std::string& hostPath, int openFlags, Intent intent,
                                       mode_t createMode) {
  std::shared_ptr<Replacement> r(new Replacement);
  r->target_ = CanonicalPath(hostPath);
  r->folder_ = FolderOf(r->target_);
  Opened opened;

  struct stat original {};
  r->lockFd_ = OpenLocked(r->target_, openFlags, original);
  const bool exists = r->lockFd_ >= 0;
  if (!exists && (intent == Intent::Existing || errno != ENOENT)) {
    opened.error = errno;
    return opened;
  }
  RemoveStaleCopies(r->folder_, NameOf(r->target_));

  if (!exists) original.st_mode = createMode;
  if (!r->prepareCopy(original, exists && intent == Intent::Existing, openFlags)) {
    opened.error = errno;
    if (!FolderRefusesCopies(errno)) return opened;
    // In place: a new file is made as it would be without copies.
    if (!exists) {
      r->lockFd_ = ::open(r->target_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, createMode);
      if (r->lockFd_ < 0) {
        opened.error = errno;
        return opened;
      }
    } else if (intent == Intent::Create && ::ftruncate(r->lockFd_, 0) != 0) {
      opened.error = errno;
      return opened;
    }
  }
  // A new or emptied file is a change even if nothing is written into it.
  r->written_ = intent == Intent::Create;

  opened.fd = ::fcntl(r->fd(), F_DUPFD_CLOEXEC, 0);
  if (opened.fd < 0) {
    opened.error = errno;
    return opened;
  }
  opened.error = 0;
  opened.replacesExisting = exists && !r->copyPath_.empty();
  opened.original = original;
  Pending()[r->target_] = r;
  opened.replacement = std::move(r);
  return opened;
}

bool Replacement::prepareCopy(const struct stat& original, bool copyContents, int openFlags) {
  std::string pattern = folder_ + "/" + CopyPrefix(NameOf(target_)) + std::string(kCopyUniqueChars, 'X');
  for (;;) {
    copyFd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (copyFd_ < 0) return false;
    copyPath_ = pattern;
    // Locked while this writer lives, so no one takes it for stale; one
    // that was removed between its making and its lock is made again.
    struct stat st;
    if (LockExclusive(copyFd_) && ::fstat(copyFd_, &st) == 0 && st.st_nlink > 0) break;
    ::close(copyFd_);
    copyFd_ = -1;
    copyPath_.clear();
    pattern.replace(pattern.size() - kCopyUniqueChars, kCopyUniqueChars, kCopyUniqueChars, 'X');
  }
  RecordFileEvent({FileEvent::Kind::Create, copyPath_});

  // The owner and group where this process may set them; the mode always.
  if ((original.st_uid != ::geteuid() || original.st_gid != ::getegid()) &&
      ::fchown(copyFd_, original.st_uid, original.st_gid) != 0) {
    // Not permitted: the copy keeps this process's owner.
  }
  bool ok = ::fchmod(copyFd_, original.st_mode & 07777) == 0;
  if (ok && copyContents) {
    if (ConsultHooks(FileOp::Copy).fail) {
      errno = ENOSPC;
      ok = false;
    } else {
      // A file opened to be written only is read for its copy all the same.
      const bool readable = (openFlags & O_ACCMODE) == O_RDWR;
      int source = readable ? lockFd_ : ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
      ok = source >= 0 && CopyContents(source, copyFd_, original.st_size);
      if (!readable && source >= 0) ::close(source);
    }
    if (ok) RecordContents(copyFd_, copyPath_);
  }
  if (ok) return true;
  int error = errno;
  discardCopy();
  ::close(copyFd_);
  copyFd_ = -1;
  errno = error;
  return false;
}

Replacement::Opened Replacement::Join(const std::string& hostPath, Intent intent) {
  Opened opened;
  auto found = Pending().find(CanonicalPath(hostPath));
  if (found == Pending().end()) return opened;
  std::shared_ptr<Replacement> r = found->second.lock();
  if (!r) return opened;
  opened.fd = ::fcntl(r->fd(), F_DUPFD_CLOEXEC, 0);
  if (opened.fd < 0) {
    opened.error = errno;
    return opened;
  }
  // Emptied through the new handle, after what other handles wrote.
  opened.empty = intent == Intent::Create;
  if (opened.empty) r->written_ = true;
  opened.replacement = std::move(r);
  return opened;
}

bool Replacement::AnyPending() { return !Pending().empty(); }

const std::string& Replacement::writtenPath() const { return copyPath_.empty() ? target_ : copyPath_; }

bool Replacement::commit() {
  done_ = true;
  if (copyPath_.empty()) {  // written in place: only its data to make durable
    bool ok = !written_ || Sync(lockFd_);
    if (ok && written_) RecordFileEvent({FileEvent::Kind::Sync, target_});
    int error = errno;
    release();
    errno = error;
    return ok;
  }
  if (!written_ || lost_) {
    discardCopy();
    release();
    if (lost_) errno = EIO;
    return !lost_;
  }
  // The data first: a rename that reaches the disk before the bytes would
  // put an empty or partial file under the name after a power cut.
  if (!Sync(copyFd_)) {
    int error = errno;
    discardCopy();
    release();
    errno = error;
    return false;
  }
  RecordFileEvent({FileEvent::Kind::Sync, copyPath_});
  bool renamed = !ConsultHooks(FileOp::Rename).fail;
  if (!renamed) errno = EIO;
  else renamed = ::rename(copyPath_.c_str(), target_.c_str()) == 0;
  if (!renamed) {
    int error = errno;
    discardCopy();
    release();
    errno = error;
    return false;
  }
  RecordFileEvent({FileEvent::Kind::Rename, copyPath_, target_});
  copyPath_.clear();
  // The rename itself lasts only once the folder is synced.
  bool ok = false;
  int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ok = Sync(folder);
    int error = errno;
    ::close(folder);
    errno = error;
  }
  if (ok) RecordFileEvent({FileEvent::Kind::SyncFolder, folder_});
  int error = errno;
  release();
  errno = error;
  return ok;
}

void Replacement::discardCopy() {
  if (!copyPath_.empty() && ::unlink(copyPath_.c_str()) == 0) RecordFileEvent({FileEvent::Kind::Remove, copyPath_});
  copyPath_.clear();
}

void Replacement::release() {
  auto found = Pending().find(target_);
  if (found != Pending().end() && (found->second.expired() || found->second.lock().get() == this))
    Pending().erase(found);
  // The copy's lock goes last: it is the new file's lock once renamed.
  if (lockFd_ >= 0) ::close(lockFd_);
  if (copyFd_ >= 0) ::close(copyFd_);
  lockFd_ = copyFd_ = -1;
}

Replacement::~Replacement() {
  if (done_) return;
  discardCopy();
  release();
}

}  // namespace win16::files

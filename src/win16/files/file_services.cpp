#include "files/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/dos_errors.h"
#include "files/dos_file_table.h"
#include "files/file_hooks.h"
#include "files/host_paths.h"
#include "files/replacement.h"
#include "kernel/descriptors.h"
#include "win16/memory.h"

namespace win16::files {
namespace {

constexpr DWORD kTile = 0x10000;
constexpr int kModeMask = 0x0003;
constexpr int kAttributeReadOnly = 0x0001;

DosResult Failure(WORD error) { return DosResult{0, error}; }
DosResult Success(DWORD value) { return DosResult{value, kDosOk}; }

// Mode 3 names no access; the share bits above the low two are ignored.
bool AccessForMode(int mode, Access& access, int& flags) {
  static constexpr struct {
    Access access;
    int flags;
  } kModes[] = {{Access::Read, O_RDONLY}, {Access::Write, O_WRONLY}, {Access::ReadWrite, O_RDWR}};
  int index = mode & kModeMask;
  if (index >= 3) return false;
  access = kModes[index].access;
  flags = kModes[index].flags;
  return true;
}

// Opens a host path. Only a regular file is a file here: a folder is not,
// as under DOS, and a pipe or a device would block or never end. Opening
// without blocking keeps a pipe with no writer from hanging the open.
int OpenHost(const std::string& hostPath, int flags, mode_t permissions) {
  int fd = ::open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, permissions);
  if (fd < 0) return errno == ENXIO ? (errno = EACCES, -1) : -1;  // a pipe with no reader
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    errno = folder ? EISDIR : EACCES;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Opening tries the path as written first (one system call in the usual
// case) and resolves case only when that finds nothing.
int OpenExisting(const std::string& ansiPath, int flags, std::string& hostPath) {
  hostPath = HostPathAsGiven(ansiPath);
  int fd = OpenHost(hostPath, flags, 0);
  if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR)) return fd;
  int firstError = errno;
  std::string resolved = ResolveHostPath(ansiPath);
  if (resolved == hostPath) {
    errno = firstError;
    return -1;
  }
  hostPath = resolved;
  return OpenHost(hostPath, flags, 0);
}

// FarSpan, with the usual case (a valid buffer) decided inline.
BYTE* BufferSpan(FARPTR p, DWORD count) {
  BYTE* host = win16::detail::DataSpanOrNull(p, count);
  if (!host) [[unlikely]]
    return FarSpan(p, count);  // faults
  return host;
}

// Runs io over the buffer's host pieces, one per tile, stopping at a short
// transfer. The whole buffer is checked before any byte moves, so a bad
// buffer faults without side effects.
template <class Io>
[[gnu::noinline]] DosResult TransferHuge(FARPTR buffer, DWORD count, Io io) {
  auto forEachPiece = [&](auto step) {
    FARPTR p = buffer;
    for (DWORD done = 0; done < count;) {
      DWORD piece = std::min<DWORD>(count - done, kTile - p.off());
      if (!step(p, piece, done)) return;
      done += piece;
      p = HugeOffset(p, piece);
    }
  };
  forEachPiece([](FARPTR p, DWORD piece, DWORD) { return FarSpan(p, piece) != nullptr; });
  DosResult result = Success(0);
  forEachPiece([&](FARPTR p, DWORD piece, DWORD done) {
    long n = io(FarSpan(p, piece), piece);
    if (n < 0) {
      if (done == 0) result = Failure(DosErrorFromErrno(errno));
      return false;
    }
    result.value += static_cast<DWORD>(n);
    return static_cast<DWORD>(n) == piece;
  });
  return result;
}

// Runs io over the buffer: one piece for far addressing (the small reads
// and writes a program makes record by record), one per tile for huge.
template <class Io>
DosResult Transfer(FARPTR buffer, DWORD count, Addressing addressing, Io io) {
  if (count == 0) return Success(0);
  if (addressing == Addressing::Huge) [[unlikely]]
    return TransferHuge(buffer, count, io);
  long n = io(BufferSpan(buffer, count), count);
  if (n < 0) [[unlikely]]
    return Failure(DosErrorFromErrno(errno));
  return Success(static_cast<DWORD>(n));
}

}  // namespace

namespace {

// The host path an existing file is found at, as OpenExisting finds it.
std::string ExistingHostPath(const std::string& ansiPath) {
  std::string hostPath = HostPathAsGiven(ansiPath);
  struct stat st;
  if (::stat(hostPath.c_str(), &st) == 0) return hostPath;
  return ResolveHostPath(ansiPath);
}

// Writing goes through the file's replacement; a second handle of this
// program on the same file shares it.
Replacement::Opened OpenForWriting(const std::string& ansiPath, int flags, OpenIntent intent, mode_t permissions,
                                   std::string& hostPath) {
  const auto how = intent == OpenIntent::Create ? Replacement::Intent::Create : Replacement::Intent::Existing;
  hostPath = intent == OpenIntent::Create ? ResolveHostPath(ansiPath) : ExistingHostPath(ansiPath);
  Replacement::Opened opened = Replacement::Join(hostPath, how);
  if (opened.fd >= 0 || opened.error) return opened;
  opened = Replacement::Begin(hostPath, flags, how, permissions);
  // Handles of this program that read the file read the copy from now on:
  // a read after a write, through any handle, sees it.
  if (opened.fd >= 0 && opened.replacesExisting &&
      !OpenFiles().MoveReaders(opened.original.st_dev, opened.original.st_ino, opened.fd)) {
    opened.error = errno;
    ::close(opened.fd);
    opened.fd = -1;
    opened.replacement.reset();
  }
  return opened;
}

}  // namespace

DosResult OpenPath(const std::string& ansiPath, int mode, OpenIntent intent, int attributes, std::string* hostPath) {
  std::string tried;
  if (hostPath) hostPath->clear();
  if (ConsultHooks(FileOp::Open).fail) return Failure(kDosAccessDenied);

  Access access;
  int flags;
  if (intent == OpenIntent::Create) {
    access = Access::ReadWrite;
    flags = O_RDWR;
  } else if (!AccessForMode(mode, access, flags)) {
    return Failure(kDosInvalidFunction);
  }
  if (ansiPath.empty()) return Failure(kDosFileNotFound);

  int fd;
  bool empty = false;
  std::shared_ptr<Replacement> replacement;
  if (intent == OpenIntent::Create || access != Access::Read) {
    mode_t permissions = (attributes & kAttributeReadOnly) ? 0444 : 0644;
    Replacement::Opened opened = OpenForWriting(ansiPath, flags, intent, permissions, tried);
    fd = opened.fd;
    errno = opened.error;
    empty = opened.empty;
    replacement = std::move(opened.replacement);
  } else {
    fd = OpenExisting(ansiPath, flags, tried);
    // A file this program is writing reads as the program has written it.
    if (fd >= 0 && Replacement::AnyPending()) {
      Replacement::Opened pending = Replacement::Join(tried, Replacement::Intent::Existing);
      if (pending.fd >= 0) {
        ::close(fd);
        fd = pending.fd;
      }
    }
  }
  if (hostPath) *hostPath = tried;
  if (fd < 0) return Failure(DosErrorFromErrno(errno));

  const bool deferred = replacement && replacement->writesCopy();
  HFILE handle = OpenFiles().Add(fd, access, std::move(replacement));
  if (handle == HFILE_ERROR) return Failure(kDosTooManyOpenFiles);
  DosFile* file = OpenFiles().Find(handle);
  if (deferred) file->DeferWrites();
  if (empty) {
    if (!file->TruncateHere()) {
      int error = errno;
      ClosePath(handle);
      return Failure(DosErrorFromErrno(error));
    }
    RecordFileEvent({FileEvent::Kind::Truncate, OpenFiles().ReplacementOf(handle)->writtenPath()});
  }
  return Success(static_cast<DWORD>(handle));
}

WORD ClosePath(HFILE handle) { return OpenFiles().Close(handle); }

DosResult ReadHuge(DosFile& file, FARPTR buffer, DWORD count) {
  return TransferHuge(buffer, count, [&file](BYTE* host, DWORD n) { return file.Read(host, n); });
}

// What a write made of its replacement: a change to commit, and an event
// for a test that records them.
void NoteWrite(HFILE handle, DosFile& file, FARPTR buffer, DWORD count, Addressing addressing, off_t at) {
  Replacement* replacement = OpenFiles().ReplacementOf(handle);
  if (!replacement) return;
  replacement->noteWritten();
  if (!RecordingFileEvents()) [[likely]]
    return;
  if (count == 0) {
    RecordFileEvent({FileEvent::Kind::Truncate, replacement->writtenPath(), {}, static_cast<uint64_t>(file.Tell())});
    return;
  }
  FileEvent event{FileEvent::Kind::Write, replacement->writtenPath(), {}, static_cast<uint64_t>(at)};
  event.bytes.resize(count);
  if (addressing == Addressing::Huge) HugeRead(buffer, event.bytes.data(), count);
  else FarRead(buffer, event.bytes.data(), count);
  RecordFileEvent(std::move(event));
}

DosResult WriteHandle(HFILE handle, FARPTR buffer, DWORD count, Addressing addressing) {
  HookVerdict hook = ConsultHooks(FileOp::Write);
  DosFile* file = OpenFiles().Find(handle);
  if (!file) return Failure(kDosInvalidHandle);
  if (!file->CanWrite()) return Failure(kDosAccessDenied);
  if (hook.fail) return Failure(kDosAccessDenied);
  const off_t at = file->Tell();
  if (count == 0) {
    if (!file->TruncateHere()) return Failure(DosErrorFromErrno(errno));
    NoteWrite(handle, *file, buffer, 0, addressing, at);
    return Success(0);
  }
  count = std::min(count, hook.maxBytes);
  DosResult result =
      Transfer(buffer, count, addressing, [file](BYTE* host, DWORD n) { return file->Write(host, n); });
  if (result.ok() && result.value > 0) NoteWrite(handle, *file, buffer, result.value, addressing, at);
  return result;
}

DosResult SeekHandle(HFILE handle, LONG offset, int origin) {
  HookVerdict hook = ConsultHooks(FileOp::Seek);
  DosFile* file = OpenFiles().Find(handle);
  if (!file) return Failure(kDosInvalidHandle);
  if (hook.fail) return Failure(kDosSeekError);

  off_t base;
  switch (origin) {
    case 0:
      base = 0;
      break;
    case 1:
      base = file->Tell();
      break;
    case 2:
      base = file->Size();
      break;
    default:
      return Failure(kDosInvalidFunction);
  }
  if (base < 0) return Failure(DosErrorFromErrno(errno));
  off_t target = base + offset;
  if (target < 0 || target > kMaxFilePosition) return Failure(kDosSeekError);
  if (file->SeekTo(target) < 0) return Failure(DosErrorFromErrno(errno));
  return Success(static_cast<DWORD>(target));
}

}  // namespace win16::files

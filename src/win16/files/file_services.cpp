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

// Opens a host path; a folder is not a file here, as under DOS.
int OpenHost(const std::string& hostPath, int flags, mode_t permissions) {
  int fd = ::open(hostPath.c_str(), flags | O_CLOEXEC, permissions);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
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
  if (intent == OpenIntent::Create) {
    tried = ResolveHostPath(ansiPath);
    mode_t permissions = (attributes & kAttributeReadOnly) ? 0444 : 0644;
    fd = OpenHost(tried, flags | O_CREAT | O_TRUNC, permissions);
  } else {
    fd = OpenExisting(ansiPath, flags, tried);
  }
  if (hostPath) *hostPath = tried;
  if (fd < 0) return Failure(DosErrorFromErrno(errno));

  HFILE handle = OpenFiles().Add(fd, access);
  if (handle == HFILE_ERROR) return Failure(kDosTooManyOpenFiles);
  return Success(static_cast<DWORD>(handle));
}

WORD ClosePath(HFILE handle) { return OpenFiles().Close(handle) ? kDosOk : kDosInvalidHandle; }

DosResult ReadHuge(DosFile& file, FARPTR buffer, DWORD count) {
  return TransferHuge(buffer, count, [&file](BYTE* host, DWORD n) { return file.Read(host, n); });
}

DosResult WriteHandle(HFILE handle, FARPTR buffer, DWORD count, Addressing addressing) {
  HookVerdict hook = ConsultHooks(FileOp::Write);
  DosFile* file = OpenFiles().Find(handle);
  if (!file) return Failure(kDosInvalidHandle);
  if (!file->CanWrite()) return Failure(kDosAccessDenied);
  if (hook.fail) return Failure(kDosAccessDenied);
  if (count == 0) return file->TruncateHere() ? Success(0) : Failure(DosErrorFromErrno(errno));
  count = std::min(count, hook.maxBytes);
  return Transfer(buffer, count, addressing, [file](BYTE* host, DWORD n) { return file->Write(host, n); });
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

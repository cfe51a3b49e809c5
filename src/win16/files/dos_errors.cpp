#include "files/dos_errors.h"

#include <cerrno>

namespace win16::files {

WORD DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return kDosFileNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    case EBADF:
      return kDosInvalidHandle;
    case EINVAL:
    case EOVERFLOW:
      return kDosSeekError;
    default:
      // EACCES, EPERM, EISDIR, EROFS, EIO...: DOS has no finer word for them.
      return kDosAccessDenied;
  }
}

}  // namespace win16::files

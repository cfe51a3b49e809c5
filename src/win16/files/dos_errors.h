// DOS error codes as the file services report them (AX after a call that
// set the carry flag, nErrCode of the open-file block).
#pragma once

#include "win16/types.h"

namespace win16::files {

constexpr WORD kDosOk = 0;
constexpr WORD kDosInvalidFunction = 1;
constexpr WORD kDosFileNotFound = 2;
constexpr WORD kDosTooManyOpenFiles = 4;
constexpr WORD kDosAccessDenied = 5;
constexpr WORD kDosInvalidHandle = 6;
constexpr WORD kDosSeekError = 25;

// The DOS code closest to a host errno value.
WORD DosErrorFromErrno(int err);

}  // namespace win16::files

// The test hooks' view from inside the file services: every open, read,
// write and seek asks them first, whichever API it came through.
#pragma once

#include "win16/testhooks.h"

namespace win16::files {

using win16::test::FileOp;

struct HookVerdict {
  bool fail = false;
  DWORD maxBytes = 0xFFFFFFFF;  // a shortened transfer moves at most this many
};

// Counts the operation and says whether a hook fails or shortens it.
HookVerdict ConsultHooks(FileOp op);

}  // namespace win16::files

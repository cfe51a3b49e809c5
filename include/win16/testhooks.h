// Hooks that let tests reach failure paths: memory limits and file
// operations that fail or come up short at a chosen moment.
#pragma once

#include "win16/types.h"

namespace win16::test {

// Caps the bytes of global memory in use; 0 removes the cap.
void SetGlobalMemoryLimit(DWORD bytes);
DWORD GlobalMemoryInUse();
// Makes the n-th GlobalAlloc/GlobalReAlloc from now fail (1 = the next one);
// 0 disarms.
void FailNthGlobalAlloc(unsigned n);

enum class FileOp { Open, Read, Write, Seek };
// Makes the n-th operation of that kind from now fail (1 = the next one).
void FailNthFileOp(FileOp op, unsigned n);
// Makes the n-th read or write from now transfer at most `bytes` bytes.
void ShortenNthFileOp(FileOp op, unsigned n, DWORD bytes);
// Counts operations of a kind since the last reset.
unsigned FileOpCount(FileOp op);
// Disarms every hook and resets the counters.
void ResetHooks();

}  // namespace win16::test

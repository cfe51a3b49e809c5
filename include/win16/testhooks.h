// Hooks that let tests reach failure paths: memory limits and file
// operations that fail or come up short at a chosen moment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::test {

// Caps the bytes of global memory in use; 0 removes the cap.
void SetGlobalMemoryLimit(DWORD bytes);
DWORD GlobalMemoryInUse();
// Makes the n-th GlobalAlloc/GlobalReAlloc from now fail (1 = the next one);
// 0 disarms.
void FailNthGlobalAlloc(unsigned n);
// Makes the host memory behind the runtime's own stores (file caches, list
// box lines) run out, as under a tight `ulimit -v`; false restores it.
void ExhaustHostMemory(bool exhausted);

// Copy: making the copy a file opened for writing is written through (a
// failure there is what a full disk does). Sync: each sync of a written
// copy and of its folder when it is committed. Rename: the rename that
// commits it.
enum class FileOp { Open, Read, Write, Seek, Copy, Sync, Rename };
// Makes the n-th operation of that kind from now fail (1 = the next one).
void FailNthFileOp(FileOp op, unsigned n);
// Makes the n-th read or write from now transfer at most `bytes` bytes.
void ShortenNthFileOp(FileOp op, unsigned n, DWORD bytes);
// Counts operations of a kind since the last reset.
unsigned FileOpCount(FileOp op);
// Disarms every hook, resets the counters and stops recording file events.
void ResetHooks();

// What the runtime asks of the file system when it writes files, in order,
// for tests that simulate a crash or a power cut at any point: names made,
// renamed and removed, bytes written, and syncs of files and folders.
struct FileEvent {
  enum class Kind { Create, Write, Truncate, Sync, Rename, Remove, SyncFolder };
  Kind kind;
  std::string path;          // Rename: the old name; SyncFolder: the folder
  std::string to = {};       // Rename: the new name
  uint64_t offset = 0;       // Write: where; Truncate: the new length
  std::vector<BYTE> bytes = {};  // Write
};
// Appends every event to `events` from now on; null stops.
void RecordFileEvents(std::vector<FileEvent>* events);

}  // namespace win16::test

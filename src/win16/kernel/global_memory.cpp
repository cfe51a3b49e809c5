// Global memory blocks. Each block owns host storage and a run of
// descriptors, one per 64 KB tile, so a far pointer into it is checked
// against the tile's limit and huge pointers step __AHINCR between tiles.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "kernel/descriptors.h"
#include "kernel/hooks_internal.h"
#include "win16/memory.h"
#include "win16/testhooks.h"

namespace win16::detail {
namespace {

constexpr DWORD kTile = 0x10000;
// The largest block the platform's enhanced mode allocates (16 MB less
// 64 KB). Refusing a larger one before any host memory is taken keeps a
// size read from a hostile file from filling gigabytes with zeros.
constexpr DWORD kLargestBlock = 0xFF0000;

// One allocation: data is null when size is 0, while tiles is still at least 1. locks counts
// GlobalLock calls not yet matched by GlobalUnlock, and a locked block cannot be freed.
struct GlobalBlock {
  std::unique_ptr<BYTE[]> data;
  DWORD size = 0;
  WORD firstSelector = 0;
  WORD tiles = 0;
  WORD locks = 0;
  UINT flags = 0;
};

// Every live block, keyed by its handle. inUse is the sum of their sizes, limit is a test cap
// where 0 means none, and a nonzero failCountdown refuses the allocation that brings it to zero.
struct GlobalHeap {
  std::unordered_map<HGLOBAL, GlobalBlock> blocks;
  DWORD inUse = 0;
  DWORD limit = 0;
  unsigned failCountdown = 0;
};

GlobalHeap& Heap() {
  static GlobalHeap heap;
  return heap;
}

// Rounds up to whole 64 KB tiles with a minimum of one: 0x10001 bytes give 2 tiles, and 0 bytes
// give 1.
WORD TilesFor(DWORD size) { return static_cast<WORD>(size == 0 ? 1 : (size + kTile - 1) / kTile); }
// The handle is the block's first selector with its low bit cleared.
HGLOBAL HandleFor(WORD firstSelector) { return static_cast<HGLOBAL>(firstSelector & ~1u); }

// An allocation the test hooks, the memory cap or the size limit refuse.
bool AllocationRefused(DWORD growth, DWORD size) {
  GlobalHeap& heap = Heap();
  if (size > kLargestBlock) return true;
  // A countdown of 3 lets two allocations through and refuses the third, then stays off at 0.
  if (heap.failCountdown && --heap.failCountdown == 0) return true;
  // Only growth counts against the cap, so shrinking or keeping the size is never refused by it.
  return heap.limit && growth > 0 && heap.inUse + growth > heap.limit;
}

void MapTiles(GlobalBlock& block, HGLOBAL handle) {
  for (WORD t = 0; t < block.tiles; ++t) {
    Descriptor* d = Descriptors().Find(static_cast<WORD>(block.firstSelector + t * __AHINCR));
    // Each tile's limit is what is left of the block, capped at 64 KB: a 0x18000-byte block gets
    // limits 0x10000 and 0x8000. An empty block's one tile has no base and limit 0.
    d->base = block.size ? block.data.get() + DWORD{t} * kTile : nullptr;
    d->limit = block.size ? std::min(kTile, block.size - DWORD{t} * kTile) : 0;
    d->owner = handle;
    d->tileIndex = t;
  }
}

GlobalBlock* FindBlock(HGLOBAL handle) {
  auto it = Heap().blocks.find(handle);
  return it == Heap().blocks.end() ? nullptr : &it->second;
}

std::unique_ptr<BYTE[]> NewStorage(DWORD size) {
  if (size == 0) return nullptr;
  return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[size]);
}

}  // namespace

bool g_hostMemoryExhausted = false;

void ResetMemoryHooks() {
  Heap().limit = 0;
  Heap().failCountdown = 0;
  g_hostMemoryExhausted = false;
}

void HostAllocationPoint() {
  if (g_hostMemoryExhausted) throw std::bad_alloc();
}

}  // namespace win16::detail

using namespace win16::detail;

namespace win16::test {
void SetGlobalMemoryLimit(DWORD bytes) { Heap().limit = bytes; }
DWORD GlobalMemoryInUse() { return Heap().inUse; }
void FailNthGlobalAlloc(unsigned n) { Heap().failCountdown = n; }
void ExhaustHostMemory(bool exhausted) { g_hostMemoryExhausted = exhausted; }
}  // namespace win16::test

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  if (AllocationRefused(bytes, bytes)) return 0;
  GlobalBlock block;
  block.size = bytes;
  block.flags = flags;
  block.tiles = TilesFor(bytes);
  block.data = NewStorage(bytes);
  // Storage failure returns before any selector is taken, so there is nothing to undo.
  if (bytes && !block.data) return 0;
  // Fresh memory is zeroed whatever the flags: stale host bytes never leak in.
  if (bytes) std::memset(block.data.get(), 0, bytes);
  block.firstSelector = Descriptors().AllocateRun(block.tiles, SegmentKind::Data);
  if (!block.firstSelector) return 0;
  HGLOBAL handle = HandleFor(block.firstSelector);
  MapTiles(block, handle);
  // If storing the block throws, the selector run taken above is given back, so a refused
  // allocation keeps no descriptors.
  try {
    HostAllocationPoint();
    Heap().blocks.emplace(handle, std::move(block));
  } catch (const std::bad_alloc&) {
    Descriptors().FreeRun(block.firstSelector, block.tiles);
    return 0;
  }
  Heap().inUse += bytes;
  return handle;
}

FARPTR GlobalLock(HGLOBAL mem) {
  GlobalBlock* block = FindBlock(mem);
  // An empty block has no storage to point at, so locking it gives a null pointer and counts no
  // lock.
  if (!block || block->size == 0) return NULLFP;
  ++block->locks;
  return MAKELP(block->firstSelector, 0);
}

BOOL GlobalUnlock(HGLOBAL mem) {
  GlobalBlock* block = FindBlock(mem);
  if (!block || block->locks == 0) return FALSE;
  // The result says whether locks remain after this unlock; an unknown or unlocked block gives
  // FALSE.
  return --block->locks != 0;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  GlobalBlock* block = FindBlock(mem);
  // An unknown or locked block is not freed and its handle comes back; 0 means the block is gone.
  if (!block || block->locks) return mem;
  Descriptors().FreeRun(block->firstSelector, block->tiles);
  Heap().inUse -= block->size;
  Heap().blocks.erase(mem);
  return 0;
}

DWORD GlobalSize(HGLOBAL mem) {
  GlobalBlock* block = FindBlock(mem);
  return block ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL mem) {
  GlobalBlock* block = FindBlock(mem);
  // Reports only the lock count, clamped to 255.
  return block ? static_cast<UINT>(std::min<WORD>(block->locks, 0xFF)) : 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
  GlobalBlock* block = FindBlock(mem);
  if (!block) return 0;
  DWORD growth = bytes > block->size ? bytes - block->size : 0;
  if (AllocationRefused(growth, bytes)) return 0;
  std::unique_ptr<BYTE[]> data = NewStorage(bytes);
  if (bytes && !data) return 0;
  // The kept prefix is copied and any growth is zeroed, as GlobalAlloc zeroes fresh memory.
  DWORD kept = std::min(bytes, block->size);
  if (kept) std::memcpy(data.get(), block->data.get(), kept);
  if (bytes > kept) std::memset(data.get() + kept, 0, bytes - kept);

  WORD tiles = TilesFor(bytes);
  WORD first = block->firstSelector;
  // Shrinking frees the selectors of the trailing tiles. Growing first tries to extend the run in
  // place and otherwise moves the block to a new run, so the handle can change.
  if (tiles < block->tiles) {
    Descriptors().FreeRun(static_cast<WORD>(first + tiles * __AHINCR), block->tiles - tiles);
  } else if (tiles > block->tiles && !Descriptors().ExtendRun(first, block->tiles, tiles)) {
    first = Descriptors().AllocateRun(tiles, SegmentKind::Data);
    if (!first) return 0;
    Descriptors().FreeRun(block->firstSelector, block->tiles);
  }
  // The block leaves the map and comes back under a handle derived from the possibly new first
  // selector.
  GlobalBlock moved = std::move(*block);
  Heap().blocks.erase(mem);
  Heap().inUse = Heap().inUse - moved.size + bytes;
  moved.data = std::move(data);
  moved.size = bytes;
  moved.tiles = tiles;
  moved.firstSelector = first;
  // With GMEM_MODIFY set, the old flags stay.
  moved.flags = (flags & GMEM_MODIFY) ? moved.flags : flags;
  HGLOBAL handle = HandleFor(first);
  MapTiles(moved, handle);
  Heap().blocks.emplace(handle, std::move(moved));
  return handle;
}

DWORD GlobalHandle(UINT selector) {
  Descriptor* d = Descriptors().Find(static_cast<WORD>(selector));
  if (!d || !d->owner) return 0;
  GlobalBlock* block = FindBlock(d->owner);
  // The low word is the handle and the high word the block's first selector.
  return block ? MAKELONG(d->owner, block->firstSelector) : 0;
}

BOOL LocalInit(UINT segment, UINT start, UINT end) {
  Descriptor* d = Descriptors().Find(static_cast<WORD>(segment));
  // Only checks that the range lies inside an existing data segment.
  return d && d->kind == SegmentKind::Data && start <= end && end <= d->limit;
}

FARPTR UnlockData(UINT) { return NULLFP; }

// Global memory with real selectors, checked far access, and host-buffer
// mapping. A bad access stops the program with a general protection fault.
#pragma once

#include <string>

#include "win16/types.h"

// GlobalAlloc flags.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Null for a block of zero bytes, which has no memory to lock.
FARPTR GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
// Returns 0 on success, the handle when it could not be freed.
HGLOBAL GlobalFree(HGLOBAL mem);
DWORD GlobalSize(HGLOBAL mem);
// Keeps the contents up to the smaller size; new bytes are zero with
// GMEM_ZEROINIT. A locked block may get new selectors: lock it again.
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
// Low word: the handle of the block that owns the selector (0 if none);
// high word: the block's base selector.
DWORD GlobalHandle(UINT selector);
UINT GlobalFlags(HGLOBAL mem);  // low byte: lock count

// The local heap of a module's data segment; this runtime only records it.
BOOL LocalInit(UINT segment, UINT start, UINT end);
FARPTR UnlockData(UINT dummy);

// Huge pointer arithmetic: moves across 64 KB tiles by __AHINCR.
FARPTR HugeOffset(FARPTR base, DWORD delta);

// Checked access through far pointers. An access outside the selector's
// limit, through a free selector, or through null is a protection fault.
BYTE FarPeekB(FARPTR p);
WORD FarPeekW(FARPTR p);
DWORD FarPeekD(FARPTR p);
void FarPokeB(FARPTR p, BYTE v);
void FarPokeW(FARPTR p, WORD v);
void FarPokeD(FARPTR p, DWORD v);
// Copies within one selector (offset + count must stay within its limit).
void FarRead(FARPTR src, void* dst, DWORD count);
void FarWrite(FARPTR dst, const void* src, DWORD count);
void FarFill(FARPTR dst, BYTE value, DWORD count);
// Copies that follow a huge pointer across tiles.
void HugeRead(FARPTR src, void* dst, DWORD count);
void HugeWrite(FARPTR dst, const void* src, DWORD count);
// A host view of count bytes at p, checked once; valid until the block is
// freed or reallocated. For hot loops that would otherwise check each byte.
BYTE* FarSpan(FARPTR p, DWORD count);
// The NUL-terminated text at p, at most max bytes; a text that runs past the
// selector's limit without a NUL is a protection fault.
std::string FarString(FARPTR p, DWORD max = 0xFFFFFFFF);
// Writes text and its NUL at p.
void FarStoreString(FARPTR p, const std::string& text);

// Gives a host buffer a far pointer (limit = bytes) for the length of a call.
FARPTR MapLS(void* host, DWORD bytes);
void UnMapLS(FARPTR p);
// The host address behind a far pointer (checked: the pointer must be valid).
void* MapSL(FARPTR p);

// RAII helper around MapLS/UnMapLS.
class MappedBuffer {
 public:
  MappedBuffer(void* host, DWORD bytes) : ptr_(MapLS(host, bytes)) {}
  ~MappedBuffer() { UnMapLS(ptr_); }
  MappedBuffer(const MappedBuffer&) = delete;
  MappedBuffer& operator=(const MappedBuffer&) = delete;
  FARPTR get() const { return ptr_; }
  operator FARPTR() const { return ptr_; }

 private:
  FARPTR ptr_;
};

// A host string mapped as a far NUL-terminated text for the length of a call.
class FarText {
 public:
  explicit FarText(std::string text) : text_(std::move(text)), map_(text_.data(), text_.size() + 1) {}
  FARPTR get() const { return map_.get(); }
  operator FARPTR() const { return map_.get(); }

 private:
  std::string text_;
  MappedBuffer map_;
};

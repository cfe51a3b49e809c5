// The emulated descriptor table: selectors with a base and a limit.
#pragma once

#include <array>
#include <cstdint>

#include "win16/types.h"

namespace win16::detail {

enum class SegmentKind : uint8_t { Free, Data, Code };

struct Descriptor {
  SegmentKind kind = SegmentKind::Free;
  BYTE* base = nullptr;
  DWORD limit = 0;    // bytes reachable from offset 0
  HGLOBAL owner = 0;  // the global block it belongs to, if any
  WORD tileIndex = 0; // position within a huge block
};

// Selectors are (index << 3) | 7, as LDT selectors with RPL 3 look, so the
// tiles of a huge block lie __AHINCR apart.
constexpr WORD SelectorOf(WORD index) { return static_cast<WORD>((index << __AHSHIFT) | 7); }
constexpr WORD IndexOf(WORD selector) { return static_cast<WORD>(selector >> __AHSHIFT); }

class DescriptorTable {
 public:
  // Every index a selector can name: the table never grows or moves.
  static constexpr size_t kSize = size_t{0xFFFF >> __AHSHIFT} + 1;

  // A run of `count` consecutive free descriptors; 0 when none is left.
  WORD AllocateRun(WORD count, SegmentKind kind);
  void FreeRun(WORD firstSelector, WORD count);
  // Grows a run in place when the descriptors behind it are free.
  bool ExtendRun(WORD firstSelector, WORD oldCount, WORD newCount);
  // Null for the null selector or one that is not in use. Every far access
  // asks, so it is inline.
  Descriptor* Find(WORD selector) {
    const size_t index = IndexOf(selector);
    if ((selector & 7) != 7 || index < kFirstIndex) return nullptr;
    Descriptor& d = entries_[index];
    return d.kind == SegmentKind::Free ? nullptr : &d;
  }

 private:
  // The first indexes are never used: selectors stay above 0x100, so an
  // instance handle (a data selector) is never mistaken for a load error.
  static constexpr size_t kFirstIndex = 32;
  std::array<Descriptor, kSize> entries_{};
  // No free descriptor lies between kFirstIndex and this index: searches
  // start here, so mapping a buffer for one call does not walk every
  // block's tiles.
  size_t firstMaybeFree_ = kFirstIndex;
};

// Constant-initialised: no guard on the path of every far access.
inline DescriptorTable& Descriptors() {
  static constinit DescriptorTable table;
  return table;
}

// The host address of [p, p + count) when all of it lies in a data segment;
// null when an access there is a protection fault (FarSpan reports it).
inline BYTE* DataSpanOrNull(FARPTR p, DWORD count) {
  const Descriptor* d = Descriptors().Find(p.sel());
  if (!d || d->kind != SegmentKind::Data || DWORD{p.off()} + count > d->limit) return nullptr;
  return d->base + p.off();
}

}  // namespace win16::detail

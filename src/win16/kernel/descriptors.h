// The emulated descriptor table: selectors with a base and a limit.
#pragma once

#include <cstdint>
#include <vector>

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
  // A run of `count` consecutive free descriptors; 0 when none is left.
  WORD AllocateRun(WORD count, SegmentKind kind);
  void FreeRun(WORD firstSelector, WORD count);
  // Grows a run in place when the descriptors behind it are free.
  bool ExtendRun(WORD firstSelector, WORD oldCount, WORD newCount);
  // Null for the null selector or one that is not in use.
  Descriptor* Find(WORD selector);

 private:
  // The first indexes are never used: selectors stay above 0x100, so an
  // instance handle (a data selector) is never mistaken for a load error.
  std::vector<Descriptor> entries_ = std::vector<Descriptor>(kFirstIndex);
  static constexpr size_t kFirstIndex = 32;
};

DescriptorTable& Descriptors();

}  // namespace win16::detail

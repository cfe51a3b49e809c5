/*
 * Hands out, frees and grows runs of consecutive descriptors in a table of fixed size. AllocateRun
 * moves the firstMaybeFree_ hint forward past used entries before it searches, and FreeRun moves
 * it back down. ExtendRun grows a run in place only when the entries after it are free. Every
 * entry a run takes or gives back is reset to a default Descriptor first.
 */
#include "kernel/descriptors.h"

#include <algorithm>

namespace win16::detail {

WORD DescriptorTable::AllocateRun(WORD count, SegmentKind kind) {
  // A count of 0 returns 0, the same value as a failed allocation.
  if (count == 0) return 0;
  while (firstMaybeFree_ < kSize && entries_[firstMaybeFree_].kind != SegmentKind::Free) ++firstMaybeFree_;
  size_t runStart = firstMaybeFree_, runLength = 0;
  // A used entry restarts the run. For example, with count 2 and entries free, used, free, free,
  // the run starts at the third entry.
  for (size_t i = firstMaybeFree_; i < kSize && runLength < count; ++i) {
    if (entries_[i].kind == SegmentKind::Free) {
      if (runLength == 0) runStart = i;
      ++runLength;
    } else {
      runLength = 0;
    }
  }
  if (runLength < count) return 0;
  // Each entry is reset so that no base, limit or owner from an earlier use survives; only the
  // kind is set.
  for (size_t i = runStart; i < runStart + count; ++i) {
    entries_[i] = Descriptor{};
    entries_[i].kind = kind;
  }
  return SelectorOf(static_cast<WORD>(runStart));
}

void DescriptorTable::FreeRun(WORD firstSelector, WORD count) {
  const size_t first = IndexOf(firstSelector);
  // Selectors below kFirstIndex, the null selector among them, free nothing.
  if (first < kFirstIndex) return;
  for (size_t i = first; i < first + count && i < kSize; ++i) entries_[i] = Descriptor{};
  if (count) firstMaybeFree_ = std::min(firstMaybeFree_, first);
}

bool DescriptorTable::ExtendRun(WORD firstSelector, WORD oldCount, WORD newCount) {
  const size_t first = IndexOf(firstSelector);
  // All the entries the run would gain must lie inside the table and be free. They take the kind
  // of the run's first entry.
  if (first + newCount > kSize) return false;
  for (size_t i = first + oldCount; i < first + newCount; ++i)
    if (entries_[i].kind != SegmentKind::Free) return false;
  for (size_t i = first + oldCount; i < first + newCount; ++i) {
    entries_[i] = Descriptor{};
    entries_[i].kind = entries_[first].kind;
  }
  return true;
}

}  // namespace win16::detail

#include "kernel/descriptors.h"

namespace win16::detail {

namespace {
constexpr size_t kMaxDescriptors = 8192;
}

WORD DescriptorTable::AllocateRun(WORD count, SegmentKind kind) {
  if (count == 0) return 0;
  size_t runStart = kFirstIndex, runLength = 0;
  for (size_t i = kFirstIndex; i < entries_.size() && runLength < count; ++i) {
    if (entries_[i].kind == SegmentKind::Free) {
      if (runLength == 0) runStart = i;
      ++runLength;
    } else {
      runLength = 0;
    }
  }
  if (runLength < count) {
    if (runLength == 0) runStart = entries_.size();
    if (runStart + count > kMaxDescriptors) return 0;
    if (entries_.size() < runStart + count) entries_.resize(runStart + count);
  }
  for (size_t i = runStart; i < runStart + count; ++i) {
    entries_[i] = Descriptor{};
    entries_[i].kind = kind;
  }
  return SelectorOf(static_cast<WORD>(runStart));
}

void DescriptorTable::FreeRun(WORD firstSelector, WORD count) {
  for (size_t i = IndexOf(firstSelector); i < size_t{IndexOf(firstSelector)} + count && i < entries_.size(); ++i)
    entries_[i] = Descriptor{};
}

bool DescriptorTable::ExtendRun(WORD firstSelector, WORD oldCount, WORD newCount) {
  size_t first = IndexOf(firstSelector);
  if (first + newCount > kMaxDescriptors) return false;
  for (size_t i = first + oldCount; i < first + newCount; ++i)
    if (i < entries_.size() && entries_[i].kind != SegmentKind::Free) return false;
  if (entries_.size() < first + newCount) entries_.resize(first + newCount);
  for (size_t i = first + oldCount; i < first + newCount; ++i) {
    entries_[i] = Descriptor{};
    entries_[i].kind = entries_[first].kind;
  }
  return true;
}

Descriptor* DescriptorTable::Find(WORD selector) {
  size_t index = IndexOf(selector);
  if ((selector & 7) != 7 || index < kFirstIndex || index >= entries_.size()) return nullptr;
  Descriptor& d = entries_[index];
  return d.kind == SegmentKind::Free ? nullptr : &d;
}

DescriptorTable& Descriptors() {
  static DescriptorTable table;
  return table;
}

}  // namespace win16::detail

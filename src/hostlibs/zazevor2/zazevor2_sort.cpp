// ZAZEVOR2 SortArray: an introspective sort through the caller's callbacks.
// Quicksort partitions with few compares and swaps and walks the array in
// order, which a large table in memory rewards; a range that partitions
// badly too often is finished by heapsort, so the sort stays O(n log n)
// whatever the input order. It needs no memory of its own beyond a few
// words a level.
#include <algorithm>

#include "zazevor2.h"

namespace {

// Ranges this short are finished by insertion.
constexpr DWORD kShortRange = 8;

struct SortTarget {
  LPVOID base;
  DWORD elementSize;
  FARPROC compare;
  FARPROC swap;

  // Elements may lie beyond the first 64 KB tile.
  LPVOID At(DWORD index) const { return HugeOffset(base, index * elementSize); }
  bool Less(DWORD a, DWORD b) const {
    return CallProc<SortCompareSig>(compare, At(a), At(b), WORD{0}, WORD{0}, WORD{0}) < 0;
  }
  void Swap(DWORD a, DWORD b) const { CallProc<SortSwapSig>(swap, At(a), At(b)); }
};

// Moves the element at root down until the heap of [first, first + size) is
// ordered again; indexes are relative to first.
void SiftDown(const SortTarget& t, DWORD first, DWORD root, DWORD size) {
  for (;;) {
    DWORD largest = root;
    DWORD left = 2 * root + 1;
    DWORD right = left + 1;
    if (left < size && t.Less(first + largest, first + left)) largest = left;
    if (right < size && t.Less(first + largest, first + right)) largest = right;
    if (largest == root) return;
    t.Swap(first + root, first + largest);
    root = largest;
  }
}

void HeapSort(const SortTarget& t, DWORD first, DWORD end) {
  const DWORD size = end - first;
  for (DWORD root = size / 2; root-- > 0;) SiftDown(t, first, root, size);
  for (DWORD last = size; last > 1; --last) {
    t.Swap(first, first + last - 1);
    SiftDown(t, first, 0, last - 1);
  }
}

void InsertionSort(const SortTarget& t, DWORD first, DWORD end) {
  for (DWORD next = first + 1; next < end; ++next)
    for (DWORD at = next; at > first && t.Less(at, at - 1); --at) t.Swap(at, at - 1);
}

// Puts the median of the first, middle and last elements at first, where
// it serves as the pivot; the last is then no smaller than it.
void PivotToFront(const SortTarget& t, DWORD first, DWORD end) {
  const DWORD middle = first + (end - first) / 2, last = end - 1;
  if (t.Less(middle, first)) t.Swap(middle, first);
  if (t.Less(last, middle)) {
    t.Swap(last, middle);
    if (t.Less(middle, first)) t.Swap(middle, first);
  }
  t.Swap(first, middle);
}

// Partitions [first, end) around the pivot at first; returns where the pivot
// ends up. Elements equal to the pivot stop both scans and are spread over
// both sides, so many equal keys still split evenly.
DWORD Partition(const SortTarget& t, DWORD first, DWORD end) {
  DWORD low = first + 1, high = end - 1;
  for (;;) {
    while (low <= high && t.Less(low, first)) ++low;
    while (low <= high && t.Less(first, high)) --high;
    if (low >= high) break;
    t.Swap(low++, high--);
  }
  if (high != first) t.Swap(first, high);
  return high;
}

// A partition that leaves less than an eighth of the range on one side.
bool Unbalanced(DWORD first, DWORD pivot, DWORD end) {
  const DWORD smaller = std::min(pivot - first, end - pivot - 1);
  return smaller < (end - first) / 8;
}

// Sorts [first, end): the smaller side of each partition first, so the
// recursion is at most log2(n) deep. Once more than badLeft partitions have
// come out unbalanced, the rest of the range goes to heapsort.
void IntroSort(const SortTarget& t, DWORD first, DWORD end, int badLeft) {
  while (end - first > kShortRange) {
    if (badLeft < 0) {
      HeapSort(t, first, end);
      return;
    }
    PivotToFront(t, first, end);
    const DWORD pivot = Partition(t, first, end);
    if (Unbalanced(first, pivot, end)) --badLeft;
    if (pivot - first < end - pivot - 1) {
      IntroSort(t, first, pivot, badLeft);
      first = pivot + 1;
    } else {
      IntroSort(t, pivot + 1, end, badLeft);
      end = pivot;
    }
  }
  InsertionSort(t, first, end);
}

int Log2(DWORD count) {
  int log2 = 0;
  while (count >>= 1) ++log2;
  return log2;
}

}  // namespace

// The three zero words and the final 10 carry nothing this sort needs.
INT SortArray(LPVOID base, WORD count, WORD elementSize, FARPROC compare, WORD, WORD, WORD, FARPROC swap, WORD) {
  const SortTarget target{base, elementSize, compare, swap};
  if (count > 1) IntroSort(target, 0, count, Log2(count));
  return 1;
}

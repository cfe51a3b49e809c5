// ZAZEVOR2 SortArray: heapsort through the caller's callbacks. It needs no
// memory of its own and stays O(n log n) whatever the input order.
#include "zazevor2.h"

namespace {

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

// Moves the element at root down until the heap [0, size) is ordered again.
void SiftDown(const SortTarget& t, DWORD root, DWORD size) {
  for (;;) {
    DWORD largest = root;
    DWORD left = 2 * root + 1;
    DWORD right = left + 1;
    if (left < size && t.Less(largest, left)) largest = left;
    if (right < size && t.Less(largest, right)) largest = right;
    if (largest == root) return;
    t.Swap(root, largest);
    root = largest;
  }
}

}  // namespace

// The three zero words and the final 10 carry nothing this sort needs.
INT SortArray(LPVOID base, WORD count, WORD elementSize, FARPROC compare, WORD, WORD, WORD, FARPROC swap, WORD) {
  const SortTarget target{base, elementSize, compare, swap};
  for (DWORD root = count / 2; root-- > 0;) SiftDown(target, root, count);
  for (DWORD end = count; end > 1; --end) {
    target.Swap(0, end - 1);
    SiftDown(target, 0, end - 1);
  }
  return 1;
}

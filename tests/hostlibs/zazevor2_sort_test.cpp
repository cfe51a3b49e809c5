// SortArray through callbacks exported by a test module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "zazevor2/zazevor2.h"

namespace {

// 32-byte elements, as the virus table has: a key, the element's original
// index, and a body derived from that index, so a torn swap shows.
constexpr WORD kElementSize = 32;
// Byte offsets within an element: key word, original-index word, then 28 body bytes.
constexpr WORD kKey = 0, kIndex = 2, kBody = 4;

// Both compare callbacks increment this, and each test resets it before sorting.
unsigned g_compares = 0;

// Orders elements by their key word alone; the three trailing WORD arguments are ignored.
INT TESTCOMPAREKEYS(LPVOID first, LPVOID second, WORD, WORD, WORD) {
  ++g_compares;
  WORD a = FarPeekW(first + kKey), b = FarPeekW(second + kKey);
  return a < b ? -1 : a > b ? 1 : 0;
}

// Both elements are read in full before either is written, so the whole 32 bytes are exchanged.
void TESTSWAPELEMENTS(LPVOID first, LPVOID second) {
  BYTE a[kElementSize], b[kElementSize];
  FarRead(first, a, kElementSize);
  FarRead(second, b, kElementSize);
  FarWrite(first, b, kElementSize);
  FarWrite(second, a, kElementSize);
}

// McIlroy's adversary: values are fixed only as the sort compares, always
// so that the element it seems to use as a pivot is as small as possible.
// A quicksort with no way out of bad partitions goes quadratic against it.
struct Adversary {
  // Values are indexed by the element's original index, not its current position.
  std::vector<WORD> values;  // by original index; `gas` while not yet fixed
  // gas is set to n, above every solid value handed out (0 to n - 1), so unfixed elements compare
  // larger.
  WORD gas = 0, nextSolid = 0, candidate = 0;
} g_adversary;

// Compares by the original index. When both elements are gas, the one that is the current
// candidate is fixed, or y if neither is. Then a remaining gas element becomes the candidate.
// Example: comparing 3 and 7 with candidate 0 fixes 7 to 0; 3 becomes the candidate and compares
// larger.
INT TESTCOMPAREADVERSARY(LPVOID first, LPVOID second, WORD, WORD, WORD) {
  ++g_compares;
  Adversary& a = g_adversary;
  const WORD x = FarPeekW(first + kIndex), y = FarPeekW(second + kIndex);
  if (a.values[x] == a.gas && a.values[y] == a.gas) a.values[x == a.candidate ? x : y] = a.nextSolid++;
  if (a.values[x] == a.gas)
    a.candidate = x;
  else if (a.values[y] == a.gas)
    a.candidate = y;
  return a.values[x] < a.values[y] ? -1 : a.values[x] > a.values[y] ? 1 : 0;
}

// The ordinals 1 to 3 are the exports that SetUp registers, with a count of 3.
const Win16Export kExports[] = {
    WIN16_EXPORT(1, TESTCOMPAREKEYS, true),
    WIN16_EXPORT(2, TESTSWAPELEMENTS, true),
    WIN16_EXPORT(3, TESTCOMPAREADVERSARY, true),
};

class Zazevor2Sort : public ::testing::Test {
 protected:
  void SetUp() override {
    Win16RegisterModule({"SORTTEST", "SORTTEST.DLL", 0, nullptr, nullptr, kExports, 3, nullptr, nullptr});
    instance = LoadLibrary(FarText("SORTTEST"));
    ASSERT_GE(instance, 32);
    // The key compare and the swap are looked up in SetUp; the adversary compare is fetched only
    // by its own test.
    compare = GetProcAddress(instance, FarText("TESTCOMPAREKEYS"));
    swap = GetProcAddress(instance, FarText("TESTSWAPELEMENTS"));
    ASSERT_TRUE(compare && swap);
    g_compares = 0;
  }
  void TearDown() override {
    if (mem) {
      GlobalUnlock(mem);
      GlobalFree(mem);
    }
    FreeLibrary(instance);
  }

  FARPTR Fill(const std::vector<WORD>& keys) {
    // At least one element is allocated, so an empty key list still gets a lockable block.
    mem = GlobalAlloc(GHND, DWORD{kElementSize} * std::max<size_t>(keys.size(), 1));
    FARPTR base = GlobalLock(mem);
    for (WORD i = 0; i < keys.size(); ++i) {
      FARPTR e = At(base, i);
      FarPokeW(e + kKey, keys[i]);
      FarPokeW(e + kIndex, i);
      // The body byte is i * 31 truncated to a byte, which the checks compare against the
      // element's stored origin.
      FarFill(e + kBody, static_cast<BYTE>(i * 31), kElementSize - kBody);
    }
    return base;
  }
  // The offset is formed in a DWORD so that elements past 64K land in the next tile.
  static FARPTR At(FARPTR base, WORD i) { return HugeOffset(base, DWORD{i} * kElementSize); }

  HINSTANCE instance = 0;
  FARPROC compare, swap;
  HGLOBAL mem = 0;
};

TEST_F(Zazevor2Sort, SortsLargeArraysInNLogNWhateverTheOrder) {
  // 3000 elements of 32 bytes are 96000 bytes.
  const WORD n = 3000;  // 96,000 bytes: the array spans two tiles
  std::vector<WORD> sorted(n), reversed(n), equal(n, 7), random(n), fewKeys(n);
  std::mt19937 rng(12345);
  for (WORD i = 0; i < n; ++i) {
    sorted[i] = i;
    reversed[i] = static_cast<WORD>(n - i);
    random[i] = static_cast<WORD>(rng());
    fewKeys[i] = static_cast<WORD>(rng() % 3);
  }
  // 3 * 3000 * log2(3000) is about 103950 compares.
  const double bound = 3.0 * n * std::log2(double{n});
  for (const auto& [name, keys] : {std::pair{"sorted", sorted},
                                   {"reversed", reversed},
                                   {"equal", equal},
                                   {"random", random},
                                   {"few keys", fewKeys}}) {
    SCOPED_TRACE(name);
    g_compares = 0;
    FARPTR base = Fill(keys);
    EXPECT_EQ(SortArray(base, n, kElementSize, compare, 0, 0, 0, swap, 10), 1);
    EXPECT_LE(g_compares, bound);

    std::vector<WORD> expected = keys;
    std::sort(expected.begin(), expected.end());
    // Each origin must appear exactly once, so the result is a permutation of the input.
    std::vector<bool> seen(n);
    for (WORD i = 0; i < n; ++i) {
      FARPTR e = At(base, i);
      ASSERT_EQ(FarPeekW(e + kKey), expected[i]) << "position " << i;
      WORD origin = FarPeekW(e + kIndex);
      ASSERT_LT(origin, n);
      ASSERT_FALSE(seen[origin]) << "element " << origin << " twice";
      seen[origin] = true;
      ASSERT_EQ(FarPeekB(e + kElementSize - 1), static_cast<BYTE>(origin * 31)) << "whole elements move";
    }
    GlobalUnlock(mem);
    GlobalFree(mem);
    // Cleared so that TearDown does not free this block a second time.
    mem = 0;
  }
}

TEST_F(Zazevor2Sort, StaysNLogNAgainstAnAdversary) {
  const WORD n = 3000;
  // Every value starts as gas (3000); the next solid value and the candidate start at 0.
  g_adversary = Adversary{std::vector<WORD>(n, n), n, 0, 0};
  // The keys are all 0 and unused, since the adversary compares by index.
  FARPTR base = Fill(std::vector<WORD>(n, 0));
  FARPROC adversary = GetProcAddress(instance, FarText("TESTCOMPAREADVERSARY"));
  ASSERT_TRUE(adversary);
  EXPECT_EQ(SortArray(base, n, kElementSize, adversary, 0, 0, 0, swap, 10), 1);
  EXPECT_LE(g_compares, 3.0 * n * std::log2(double{n}));
  // Elements never compared remain gas, the largest value, so the order check still holds for
  // them.
  for (WORD i = 1; i < n; ++i) {
    const WORD before = FarPeekW(At(base, i - 1) + kIndex), after = FarPeekW(At(base, i) + kIndex);
    ASSERT_LE(g_adversary.values[before], g_adversary.values[after]) << "position " << i;
  }
}

TEST_F(Zazevor2Sort, TinyArraysNeedNoCallbacksOrOneCompare) {
  // An empty array at a null pointer must succeed.
  EXPECT_EQ(SortArray(NULLFP, 0, kElementSize, compare, 0, 0, 0, swap, 10), 1);
  FARPTR base = Fill({5});
  // A single element must succeed with no call to compare.
  EXPECT_EQ(SortArray(base, 1, kElementSize, compare, 0, 0, 0, swap, 10), 1);
  EXPECT_EQ(g_compares, 0u);
  // Freed here because Fill replaces mem. TearDown frees the last block.
  GlobalUnlock(mem);
  GlobalFree(mem);
  base = Fill({9, 4});
  EXPECT_EQ(SortArray(base, 2, kElementSize, compare, 0, 0, 0, swap, 10), 1);
  EXPECT_EQ(FarPeekW(base + kKey), 4);
  EXPECT_EQ(FarPeekW(At(base, 1) + kKey), 9);
}

}  // namespace

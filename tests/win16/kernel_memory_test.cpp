/*
 * Exercises the emulated global heap through its public calls: a block is allocated, locked to a
 * far pointer, read and written through the FarPeek, FarPoke and Huge helpers, then unlocked and
 * freed. Blocks over 64 KB are split into tiles whose selectors step by __AHINCR, so a plain far
 * offset wraps inside one tile while HugeOffset, HugeRead and HugeWrite carry into the next. Death
 * tests expect a general protection fault message for a read past a selector's limit, through a
 * freed selector or through a null pointer. Test hooks cap the heap and fail a chosen allocation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win16/windows.h"
#include "win16/testhooks.h"

namespace {

class GlobalMemory : public ::testing::Test {
 protected:
  // Runs after each test, even one that a failed ASSERT ends early, so hook settings such as a
  // limit are reset before the next test.
  void TearDown() override { win16::test::ResetHooks(); }
};

TEST_F(GlobalMemory, HugeBlockTilesLieAhincrApart) {
  HGLOBAL mem = GlobalAlloc(GHND, 3 * 0x10000 + 100);
  ASSERT_NE(mem, 0);
  FARPTR base = GlobalLock(mem);
  ASSERT_TRUE(base);
  EXPECT_EQ(base.off(), 0);
  FARPTR third = HugeOffset(base, 2 * 0x10000 + 5);
  // The offset 2 * 0x10000 + 5 lands in tile 2 at offset 5, which is two __AHINCR steps above the
  // first tile's selector.
  EXPECT_EQ(third.sel(), base.sel() + 2 * __AHINCR);
  EXPECT_EQ(third.off(), 5);
  // Every tile belongs to the block.
  EXPECT_EQ(LOWORD(GlobalHandle(third.sel())), mem);
  EXPECT_EQ(HIWORD(GlobalHandle(third.sel())), base.sel());
  GlobalUnlock(mem);
  EXPECT_EQ(GlobalFree(mem), 0);
}

TEST_F(GlobalMemory, FarOffsetWrapsWithinTileWhileHugeOffsetCrossesIt) {
  HGLOBAL mem = GlobalAlloc(GHND, 0x20000);
  FARPTR base = GlobalLock(mem);
  FarPokeB(base + 1, 0x11);                   // tile 0, offset 1
  FarPokeB(HugeOffset(base, 0x10001), 0x22);  // tile 1, offset 1
  FARPTR nearEnd = base + 0xFFFF;
  // 0xFFFF + 2 overflows the 16-bit offset to 0x0001 in tile 0, which holds 0x11. HugeOffset
  // instead reaches 0x10001, which is offset 1 in tile 1 and holds 0x22.
  EXPECT_EQ(FarPeekB(nearEnd + 2), 0x11) << "a 16-bit offset wraps to the start of its tile";
  EXPECT_EQ(FarPeekB(HugeOffset(nearEnd, 2)), 0x22) << "a huge pointer moves to the next tile";
  GlobalUnlock(mem);
  GlobalFree(mem);
}

TEST_F(GlobalMemory, HugeCopiesCrossTileBoundaries) {
  HGLOBAL mem = GlobalAlloc(GHND, 0x20000);
  FARPTR base = GlobalLock(mem);
  std::vector<BYTE> data(96);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i + 1);
  // Starts 40 bytes before the tile boundary, so 40 bytes go to tile 0 and 56 to tile 1. Byte
  // index 40 holds 40 + 1 = 41 and is the first one at 0x10000.
  FARPTR straddling = HugeOffset(base, 0x10000 - 40);
  HugeWrite(straddling, data.data(), 96);
  std::vector<BYTE> back(96);
  HugeRead(straddling, back.data(), 96);
  EXPECT_EQ(back, data);
  EXPECT_EQ(FarPeekB(HugeOffset(base, 0x10000)), 41);
  GlobalUnlock(mem);
  GlobalFree(mem);
}

using GlobalMemoryDeathTest = GlobalMemory;

TEST_F(GlobalMemoryDeathTest, AccessPastTheLimitStopsWithAFault) {
  HGLOBAL mem = GlobalAlloc(GHND, 10);
  FARPTR p = GlobalLock(mem);
  char expected[64];
  // A 10-byte block has offsets 0 to 9, so 0x000A is the first address that faults, and the
  // message names it with the block's selector.
  std::snprintf(expected, sizeof expected, "general protection fault at %04X:000A", p.sel());
  EXPECT_DEATH(FarPeekB(p + 10), expected);
  // A word at offset 9 spans bytes 9 and 10, so even a partial overrun faults.
  EXPECT_DEATH(FarPeekW(p + 9), "general protection fault");
  // Filling all 10 bytes leaves no NUL, so the scan in FarString runs past the limit.
  FarFill(p, 'x', 10);
  EXPECT_DEATH(FarString(p), "general protection fault") << "a text with no NUL inside the block";
  GlobalUnlock(mem);
  GlobalFree(mem);
  EXPECT_DEATH(FarPeekB(p), "general protection fault") << "a freed block's selector is gone";
  EXPECT_DEATH(FarPeekB(NULLFP), "general protection fault at 0000:0000");
}

TEST_F(GlobalMemory, ReAllocKeepsContentsAndRetilesSelectors) {
  HGLOBAL mem = GlobalAlloc(GHND, 0x18000);
  FARPTR p = GlobalLock(mem);
  FarPokeB(HugeOffset(p, 0x17FFF), 0x5A);
  FarPokeB(p, 0xA5);
  GlobalUnlock(mem);

  // Growing from 0x18000 to 0x38000 bytes adds tiles. Both old bytes must survive, and
  // GMEM_ZEROINIT must make the new last byte read 0.
  HGLOBAL grown = GlobalReAlloc(mem, 0x38000, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(grown, 0);
  FARPTR q = GlobalLock(grown);
  EXPECT_EQ(FarPeekB(q), 0xA5);
  EXPECT_EQ(FarPeekB(HugeOffset(q, 0x17FFF)), 0x5A);
  EXPECT_EQ(FarPeekB(HugeOffset(q, 0x37FFF)), 0);
  GlobalUnlock(grown);

  HGLOBAL shrunk = GlobalReAlloc(grown, 0x100, GMEM_MOVEABLE);
  ASSERT_NE(shrunk, 0);
  EXPECT_EQ(GlobalSize(shrunk), 0x100u);
  FARPTR r = GlobalLock(shrunk);
  EXPECT_EQ(FarPeekB(r), 0xA5);
  GlobalUnlock(shrunk);
  GlobalFree(shrunk);
}

TEST_F(GlobalMemory, EmptyBlockCannotBeLocked) {
  HGLOBAL mem = GlobalAlloc(GHND, 0);
  ASSERT_NE(mem, 0);
  EXPECT_FALSE(GlobalLock(mem));
  GlobalFree(mem);
}

TEST_F(GlobalMemory, CapAndInjectedFailuresRefuseAllocations) {
  DWORD before = win16::test::GlobalMemoryInUse();
  // The cap is 1000 bytes above current use: 2000 bytes are refused, 500 fit, and growing that
  // block to 5000 is refused.
  win16::test::SetGlobalMemoryLimit(before + 1000);
  EXPECT_EQ(GlobalAlloc(GHND, 2000), 0);
  HGLOBAL small = GlobalAlloc(GHND, 500);
  EXPECT_NE(small, 0);
  EXPECT_EQ(GlobalReAlloc(small, 5000, GMEM_MOVEABLE), 0) << "growth past the cap fails";
  EXPECT_EQ(GlobalSize(small), 500u) << "and the block is left as it was";
  GlobalFree(small);
  win16::test::SetGlobalMemoryLimit(0);

  // Only the second allocation after this call fails. Freeing the first and third brings usage
  // back to its starting value.
  win16::test::FailNthGlobalAlloc(2);
  HGLOBAL first = GlobalAlloc(GHND, 10);
  EXPECT_NE(first, 0);
  EXPECT_EQ(GlobalAlloc(GHND, 10), 0);
  HGLOBAL third = GlobalAlloc(GHND, 10);
  EXPECT_NE(third, 0);
  GlobalFree(first);
  GlobalFree(third);
  EXPECT_EQ(win16::test::GlobalMemoryInUse(), before);
}

TEST_F(GlobalMemory, NoBlockIsLargerThan16MBLess64KB) {
  // The enhanced mode's limit on one object: 16,711,680 bytes.
  const DWORD before = win16::test::GlobalMemoryInUse();
  HGLOBAL largest = GlobalAlloc(GHND, 0xFF0000);
  ASSERT_NE(largest, 0);
  EXPECT_EQ(GlobalSize(largest), 0xFF0000u);
  EXPECT_EQ(GlobalReAlloc(largest, 0xFF0001, GMEM_MOVEABLE), 0);
  EXPECT_EQ(GlobalSize(largest), 0xFF0000u) << "the block is left as it was";
  GlobalFree(largest);
  for (DWORD bytes : {DWORD{0xFF0001}, DWORD{0x40000000}, DWORD{0xFFFFFFFF}})
    EXPECT_EQ(GlobalAlloc(GHND, bytes), 0) << bytes;
  EXPECT_EQ(win16::test::GlobalMemoryInUse(), before);
}

TEST_F(GlobalMemoryDeathTest, MappedHostBufferHasItsSizeAsLimit) {
  char buffer[8] = "abc";
  FARPTR copy;
  {
    // Maps the 8-byte host array with its own size as the limit, so offset 7 is the last usable
    // byte and writes reach the array itself.
    MappedBuffer mapped(buffer, sizeof buffer);
    copy = mapped.get();
    EXPECT_EQ(FarString(mapped), "abc");
    FarPokeB(mapped.get() + 7, 'z');
    EXPECT_EQ(buffer[7], 'z');
    EXPECT_EQ(MapSL(mapped.get() + 2), static_cast<void*>(buffer + 2));
    EXPECT_DEATH(FarPokeB(mapped.get() + 8, 0), "general protection fault");
  }
  // The copied far pointer outlives the MappedBuffer, whose mapping ends with its scope, so using
  // the pointer faults.
  EXPECT_DEATH(FarPeekB(copy), "general protection fault") << "unmapped after the scope";
}

}  // namespace

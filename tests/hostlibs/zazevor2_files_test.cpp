// ZAZEVOR2 file and memory services.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "win16/testhooks.h"
#include "zazevor2/zazevor2.h"

namespace {

using fixtures::TempDir;
using win16::test::FileOp;

// Byte i is i % 251 plus the index of its 64K tile: i = 251 gives 0, and i = 65536 gives 25 + 1 =
// 26. The repeat length does not divide a tile, and the tile index shifts each tile, so bytes
// misplaced by a whole tile show.
std::string Pattern(DWORD size) {
  std::string bytes(size, '\0');
  for (DWORD i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251 + i / 65536);
  return bytes;
}

// TearDown clears the file-operation failure hooks so that no test's injected failures reach
// another.
class Zazevor2Files : public ::testing::Test {
 protected:
  void TearDown() override { win16::test::ResetHooks(); }
  TempDir dir;
};

// Names are matched without regard to case and with either separator. FileOpenWithInfo reports the
// path as it is spelled on disk.
TEST_F(Zazevor2Files, OpenAndExistFindFilesAsThePlatformDoes) {
  dir.writeText("Defs/VIRSCAN.DAT", "0123456789");
  HFILE file = FileOpen(FarText(dir.file("defs/virscan.dat")), FILE_MODE_READ);
  ASSERT_NE(file, -1);
  // The handle was opened read-only, so a write must fail with (UINT)-1.
  EXPECT_EQ(_lwrite(file, FarText("x"), 1), static_cast<UINT>(-1)) << "mode 0 reads only";
  _lclose(file);
  file = FileOpen(FarText(dir.file("Defs/VIRSCAN.DAT")), FILE_MODE_READWRITE);
  EXPECT_EQ(_lwrite(file, FarText("x"), 1), 1);
  _lclose(file);
  EXPECT_EQ(FileOpen(FarText(dir.file("defs/missing.dat")), FILE_MODE_READ), -1);

  BYTE block[OFSTRUCT_SIZE] = {};
  MappedBuffer info(block, sizeof block);
  file = FileOpenWithInfo(FarText(dir.file("DEFS/virscan.dat")), info, FILE_MODE_READ);
  ASSERT_NE(file, -1);
  EXPECT_EQ(block[OFS_CBYTES], OFSTRUCT_SIZE);
  EXPECT_EQ(reinterpret_cast<const char*>(block + OFS_SZPATHNAME), dir.file("Defs/VIRSCAN.DAT"));
  _lclose(file);
  EXPECT_EQ(FileOpenWithInfo(FarText(dir.file("none")), info, FILE_MODE_READ), -1);
  // A failed open still writes an error code into the info block.
  EXPECT_EQ(block[OFS_NERRCODE], 2);

  EXPECT_TRUE(FileExists(FarText(dir.file("defs\\VirScan.dat"))));
  EXPECT_FALSE(FileExists(FarText(dir.file("defs\\none.dat"))));
  EXPECT_FALSE(FileExists(FarText(dir.file("defs")))) << "a folder is not a file";
}

// FileLength must return the length but leave the file position where it was.
TEST_F(Zazevor2Files, LengthKeepsThePositionOrFails) {
  dir.writeText("f", "0123456789");
  HFILE file = FileOpen(FarText(dir.file("f")), FILE_MODE_READ);
  _llseek(file, 4, 0);
  EXPECT_EQ(FileLength(file), 10);
  EXPECT_EQ(_llseek(file, 0, 1), 4);
  // Failing the first, second and then third seek must each make FileLength return -1.
  for (unsigned failing = 1; failing <= 3; ++failing) {
    SCOPED_TRACE(failing);
    win16::test::FailNthFileOp(FileOp::Seek, failing);
    EXPECT_EQ(FileLength(file), -1);
    // Restores position 4, since a failed call may leave the position elsewhere.
    _llseek(file, 4, 0);
  }
  _lclose(file);
  EXPECT_EQ(FileLength(file), -1) << "closed handle";
}

// 98321 bytes written from offset 0x8000 reach 0x20011, crossing the tile boundaries at 0x10000
// and 0x20000.
TEST_F(Zazevor2Files, ReadHugeFillsABlockAcrossTiles) {
  const DWORD size = 0x18000 + 17;
  const std::string contents = Pattern(size);
  dir.writeText("body", contents);
  HGLOBAL mem = GlobalAlloc(GHND, 0x30000);
  FARPTR dest = HugeOffset(GlobalLock(mem), 0x8000);
  HFILE file = FileOpen(FarText(dir.file("body")), FILE_MODE_READ);

  EXPECT_EQ(FileReadHuge(file, dest, size), size);
  std::string back(size, '\0');
  HugeRead(dest, back.data(), size);
  EXPECT_TRUE(back == contents);

  _llseek(file, size - 100, 0);
  // Only 100 bytes remain after the seek, so a request for 1000 returns 100.
  EXPECT_EQ(FileReadHuge(file, dest, 1000), 100u) << "short at the end of the file";
  _llseek(file, 0, 0);
  // A first read cut to 0x10000 bytes makes FileReadHuge stop there and report 0x10000, not the
  // full size.
  win16::test::ShortenNthFileOp(FileOp::Read, 1, 0x10000);
  EXPECT_EQ(FileReadHuge(file, dest, size), 0x10000u);
  win16::test::FailNthFileOp(FileOp::Read, 1);
  EXPECT_EQ(FileReadHuge(file, dest, size), 0u) << "a failed read reads nothing";

  _lclose(file);
  GlobalUnlock(mem);
  GlobalFree(mem);
}

// SetUp fills a 0x18000-byte block with Pattern, so the tests can check which bytes survive a
// reallocation.
class Zazevor2Memory : public ::testing::Test {
 protected:
  void SetUp() override {
    mem = GlobalAlloc(GHND, kSize);
    FARPTR p = GlobalLock(mem);
    HugeWrite(p, pattern.data(), kSize);
    GlobalUnlock(mem);
  }
  void TearDown() override {
    GlobalFree(mem);
    win16::test::ResetHooks();
  }
  std::string Contents(DWORD count) {
    std::string bytes(count, '\0');
    HugeRead(GlobalLock(mem), bytes.data(), count);
    GlobalUnlock(mem);
    return bytes;
  }

  static constexpr DWORD kSize = 0x18000;
  const std::string pattern = Pattern(kSize);
  HGLOBAL mem = 0;
};

TEST_F(Zazevor2Memory, ReAllocKeepsContentsWhenGrowingAndShrinking) {
  // With GMEM_ZEROINIT, growing from 0x18000 to 0x30000 must keep the first 0x18000 bytes and zero
  // the rest.
  HGLOBAL grown = MemReAllocHuge(mem, 0x30000, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(grown, 0);
  // The old handle may no longer be valid, so the new one replaces it, and TearDown frees
  // whichever is current.
  mem = grown;
  EXPECT_EQ(GlobalSize(mem), 0x30000u);
  std::string after = Contents(0x30000);
  EXPECT_TRUE(after.substr(0, kSize) == pattern);
  EXPECT_EQ(after.find_first_not_of('\0', kSize), std::string::npos) << "new bytes are zero";

  // Shrinking to 0x9000 must keep that prefix of the pattern.
  HGLOBAL shrunk = MemReAllocHuge(mem, 0x9000, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(shrunk, 0);
  mem = shrunk;
  EXPECT_EQ(GlobalSize(mem), 0x9000u);
  EXPECT_TRUE(Contents(0x9000) == pattern.substr(0, 0x9000));
}

// A failed allocation, and a request for size 0, must both return 0 and leave the original block,
// its size and its bytes unchanged.
TEST_F(Zazevor2Memory, FailedReAllocLeavesTheOldBlock) {
  win16::test::FailNthGlobalAlloc(1);
  EXPECT_EQ(MemReAllocHuge(mem, 0x30000, GMEM_MOVEABLE | GMEM_ZEROINIT), 0);
  EXPECT_EQ(MemReAllocHuge(mem, 0, GMEM_MOVEABLE), 0);
  EXPECT_EQ(GlobalSize(mem), kSize);
  EXPECT_TRUE(Contents(kSize) == pattern);
}

}  // namespace

// DOS3Call's file functions and the file-operation test hooks.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/temp_dir.h"
#include "win16/testhooks.h"
#include "win16/windows.h"

namespace {

using fixtures::TempDir;
using win16::test::FileOp;

// The DOS function number sits in AH, the high byte; AL is left zero so that Seek can put the
// origin there.
constexpr WORD kRead = 0x3F00, kWrite = 0x4000, kSeek = 0x4200;

// Each test opens a 0x12345-byte file whose byte i is i % 253, so any byte read can be checked
// against its offset; TearDown closes it and disarms the hooks.
class Dos3Call : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string contents(0x12345, '\0');
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i % 253);
    dir.writeText("defs.dat", contents);
    file = _lopen(FarText(dir.file("defs.dat")), READ_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
  }
  void TearDown() override {
    _lclose(file);
    win16::test::ResetHooks();
  }

  // Starts with the carry set so each call must clear it on success.
  DOSREGS Call(WORD ax, HFILE handle, WORD cx, WORD dx = 0, WORD ds = 0) {
    DOSREGS regs;
    regs.ax = ax;
    // BX carries the handle, CX the count (or the high word of a seek offset), and DS:DX the
    // buffer (or the low word of the offset).
    regs.bx = static_cast<WORD>(handle);
    regs.cx = cx;
    regs.dx = dx;
    regs.ds = ds;
    regs.flags = DOS_CARRY;
    DOS3Call(regs);
    return regs;
  }
  // The default count matches the 96-byte record that the far buffer is mapped over.
  DOSREGS ReadRecord(WORD count = 96) { return Call(kRead, file, count, buffer.get().off(), buffer.get().sel()); }
  DOSREGS Seek(BYTE origin, LONG offset) {
    // CX gets the high word and DX the low word of the offset in two's complement: Seek(1, -96)
    // sends CX 0xFFFF and DX 0xFFA0.
    DWORD o = static_cast<DWORD>(offset);
    return Call(static_cast<WORD>(kSeek | origin), file, HIWORD(o), LOWORD(o));
  }
  // The result has AX as its low word and DX as its high word: 0x10100 comes back as DX 1, AX
  // 0x0100.
  static DWORD Position(const DOSREGS& r) { return MAKELONG(r.ax, r.dx); }
  static bool Carry(const DOSREGS& r) { return r.flags & DOS_CARRY; }

  TempDir dir;
  HFILE file = HFILE_ERROR;
  std::array<BYTE, 96> record{};
  // Declared after record, so record already exists when the buffer is mapped over its bytes.
  MappedBuffer buffer{record.data(), static_cast<DWORD>(record.size())};
};

TEST_F(Dos3Call, ReadsWritesAndSeeksThroughRegisters) {
  DOSREGS r = Seek(0, 0x10100);
  EXPECT_FALSE(Carry(r));
  EXPECT_EQ(Position(r), 0x10100u) << "DX:AX hold the 32-bit position";

  r = ReadRecord();
  EXPECT_FALSE(Carry(r));
  EXPECT_EQ(r.ax, 96);
  EXPECT_EQ(record[0], 0x10100 % 253);
  EXPECT_EQ(record[95], (0x10100 + 95) % 253);

  EXPECT_EQ(Position(Seek(1, -96)), 0x10100u) << "CX:DX is a signed offset";
  record.fill(0x5A);
  r = Call(kWrite, file, 96, buffer.get().off(), buffer.get().sel());
  EXPECT_FALSE(Carry(r));
  EXPECT_EQ(r.ax, 96);
  EXPECT_EQ(Position(Seek(1, 0)), 0x10100u + 96);

  // From the end of the 0x12345-byte file, -10 lands at 0x1233B, which leaves ten bytes for the
  // 96-byte read.
  EXPECT_EQ(Position(Seek(2, -10)), 0x12345u - 10);
  EXPECT_EQ(ReadRecord().ax, 10) << "short at the end of the file";
  EXPECT_EQ(ReadRecord().ax, 0);

  _lclose(file);
  file = HFILE_ERROR;
  std::string after = dir.readText("defs.dat");
  EXPECT_EQ(after.substr(0x10100, 96), std::string(96, 0x5A));
  EXPECT_EQ(static_cast<BYTE>(after[0x10100 + 96]), (0x10100 + 96) % 253);
}

TEST_F(Dos3Call, WriteOfZeroBytesTruncates) {
  Seek(0, 1000);
  DOSREGS r = Call(kWrite, file, 0, buffer.get().off(), buffer.get().sel());
  EXPECT_FALSE(Carry(r));
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(Position(Seek(2, 0)), 1000u);
}

TEST_F(Dos3Call, ErrorsSetCarryWithTheDosCode) {
  HFILE readOnly = _lopen(FarText(dir.file("defs.dat")), READ);
  // The calls run while the table is built, one after another; the two failing relative seeks go
  // through `file`, which is still at 0 from the open, so the check after the loop shows whether
  // they moved it.
  struct Case {
    const char* what;
    DOSREGS regs;
    WORD error;
  } cases[] = {
      {"read, bad handle", Call(kRead, 200, 96, buffer.get().off(), buffer.get().sel()), 6},
      {"write, bad handle", Call(kWrite, 4, 96, buffer.get().off(), buffer.get().sel()), 6},
      {"seek, bad handle", Call(kSeek, 0, 0, 0), 6},
      {"write, read-only handle", Call(kWrite, readOnly, 96, buffer.get().off(), buffer.get().sel()), 5},
      {"seek before the start", Seek(1, -1), 25},
      {"seek from the end, before the start", Seek(2, -0x12346), 25},
      {"seek, no such origin", Seek(3, 0), 1},
      {"unknown function", Call(0x4100, file, 0), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Carry(c.regs));
    EXPECT_EQ(c.regs.ax, c.error);
  }
  EXPECT_EQ(Position(Seek(1, 0)), 0u) << "failed seeks do not move";
  _lclose(readOnly);
}

// A hook counts operations of its kind from the moment it is armed, so the shorten below takes the
// very next read as its first.
TEST_F(Dos3Call, HooksFailOrShortenTheNthOperationOfAKind) {
  win16::test::ResetHooks();
  win16::test::FailNthFileOp(FileOp::Read, 2);
  EXPECT_EQ(ReadRecord().ax, 96);
  DOSREGS failed = ReadRecord();
  EXPECT_TRUE(Carry(failed));
  EXPECT_EQ(failed.ax, 5);
  EXPECT_EQ(ReadRecord().ax, 96) << "only the n-th one fails";

  // The reads so far moved the position by 96, 0 and 96; this one adds 40, for 232 in all.
  win16::test::ShortenNthFileOp(FileOp::Read, 1, 40);
  EXPECT_EQ(ReadRecord().ax, 40);
  EXPECT_EQ(Position(Seek(1, 0)), 96u * 2 + 40) << "a short read moves the position by what it read";

  win16::test::ShortenNthFileOp(FileOp::Write, 1, 10);
  EXPECT_EQ(_lwrite(file, buffer, 96), 10);
  win16::test::FailNthFileOp(FileOp::Seek, 1);
  EXPECT_EQ(_llseek(file, 0, 0), -1);
  win16::test::FailNthFileOp(FileOp::Open, 1);
  EXPECT_EQ(_lopen(FarText(dir.file("defs.dat")), READ), HFILE_ERROR);
}

// Each kind is counted whichever way the program reaches it: _lopen, OpenFile and _lcreat count as
// opens, and _lread, _hread and DOS3Call's read count as reads.
TEST_F(Dos3Call, EveryApiCountsTowardsItsKind) {
  win16::test::ResetHooks();
  BYTE block[OFSTRUCT_SIZE];
  MappedBuffer info(block, sizeof block);
  _lclose(_lopen(FarText(dir.file("defs.dat")), READ));
  _lclose(OpenFile(FarText(dir.file("defs.dat")), info, OF_EXIST));
  _lclose(_lcreat(FarText(dir.file("new.dat")), 0));
  _lread(file, buffer, 10);
  _hread(file, buffer, 10);
  ReadRecord();
  _lwrite(file, buffer, 1);
  Call(kWrite, file, 1, buffer.get().off(), buffer.get().sel());
  _llseek(file, 0, 0);
  Seek(0, 0);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Open), 3u);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Read), 3u);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Write), 2u);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Seek), 2u);

  // The reset drops an armed hook along with the counts, so the first read afterwards is whole.
  win16::test::FailNthFileOp(FileOp::Read, 1);
  win16::test::ResetHooks();
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Read), 0u);
  EXPECT_EQ(ReadRecord().ax, 96) << "reset disarms the hooks";
}

}  // namespace

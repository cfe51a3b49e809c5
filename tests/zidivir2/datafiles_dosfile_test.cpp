// The exported DOS file routines: FIL4_READ, FIL4_WRITE, FIL4_SEEK, STR4_LENGTH.
#include <gtest/gtest.h>

#include <cstring>

#include "support/fixtures.h"
#include "win16/testhooks.h"

using namespace fixtures;
using win16::test::FileOp;

namespace {

class DosFileTest : public ::testing::Test {
 protected:
  // Byte i holds i modulo 256, so a byte read back reveals its offset; each test opens the file
  // for reading and writing.
  void SetUp() override {
    win16::test::ResetHooks();
    Bytes content(1000);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i);
    path = dir.write("FILE.BIN", content);
    file = _lopen(FarText(path), READ_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
  }
  void TearDown() override {
    _lclose(file);
    win16::test::ResetHooks();
  }
  // A zero move from the current position (origin 1) returns where the pointer stands without
  // moving it.
  LONG Position() { return _llseek(file, 0, 1); }

  TempDir dir;
  std::string path;
  HFILE file = HFILE_ERROR;
};

TEST_F(DosFileTest, SeekFlagsChooseTheOriginAndDirection) {
  // Per the rows: 0x0008 counts back from the end (10 gives 990), 0x0001 is absolute, 0x0002 moves
  // forward and 0x0000 back from the current position; 0x0009 and 0x000B act like 0x0008, 0x0003
  // like 0x0001, 0x0004 like 0x0000; a target before the start (500 − 600, 1000 − 1001) gives -1,
  // while 70000 past the end does not.
  struct Row {
    WORD flags;
    LONG offset;
    LONG expected;  // from a position of 500 in a file of 1000 bytes
  } rows[] = {
      {0x0008, 10, 990}, {0x0008, 0, 1000},  {0x0001, 96, 96},    {0x0002, 96, 596},
      {0x0000, 96, 404}, {0x0000, 0, 500},   {0x0009, 10, 990},   {0x000B, 10, 990},
      {0x0003, 96, 96},  {0x0004, 96, 404},  {0x0002, -100, 400}, {0x0001, 70000, 70000},
      {0x0000, 600, -1}, {0x0008, 1001, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("flags " + std::to_string(row.flags) + " offset " + std::to_string(row.offset));
    // Every row starts from 500.
    ASSERT_EQ(_llseek(file, 500, 0), 500);
    EXPECT_EQ(FIL4_SEEK(file, row.offset, row.flags), row.expected);
    if (row.expected != -1) {
      EXPECT_EQ(Position(), row.expected);
    }
  }
}

TEST_F(DosFileTest, ReadAndWriteReportTheBytesMoved) {
  BYTE buffer[16] = {};
  MappedBuffer bufferPtr(buffer, sizeof buffer);
  ASSERT_EQ(FIL4_SEEK(file, 990, 0x0001), 990);
  // Only 10 bytes remain after 990; the first holds 990 modulo 256.
  EXPECT_EQ(FIL4_READ(file, bufferPtr, 16), 10);
  EXPECT_EQ(buffer[0], static_cast<BYTE>(990));
  EXPECT_EQ(FIL4_READ(file, bufferPtr, 16), 0) << "end of the file";

  std::memset(buffer, 0xAA, sizeof buffer);
  ASSERT_EQ(FIL4_SEEK(file, 4, 0x0001), 4);
  EXPECT_EQ(FIL4_WRITE(file, bufferPtr, 3), 3);
  // Writing 3 bytes moves the pointer from 4 to 7.
  EXPECT_EQ(Position(), 7);
  _lclose(file);
  Bytes after = ReadFileBytes(path);
  EXPECT_EQ(after.size(), 1000u);
  // Bytes 4–6 are overwritten while neighbours 3 and 7 keep their values, and the size stays 1000.
  EXPECT_EQ((Bytes(after.begin() + 3, after.begin() + 8)), (Bytes{3, 0xAA, 0xAA, 0xAA, 7}));
  // Reopened so TearDown's _lclose has an open handle.
  file = _lopen(FarText(path), READ);
}

TEST_F(DosFileTest, FailuresAreMinusOne) {
  BYTE buffer[16] = {};
  MappedBuffer bufferPtr(buffer, sizeof buffer);
  win16::test::FailNthFileOp(FileOp::Read, 1);
  EXPECT_EQ(FIL4_READ(file, bufferPtr, 16), -1);
  win16::test::FailNthFileOp(FileOp::Write, 1);
  EXPECT_EQ(FIL4_WRITE(file, bufferPtr, 16), -1);
  win16::test::FailNthFileOp(FileOp::Seek, 1);
  EXPECT_EQ(FIL4_SEEK(file, 0, 0x0001), -1);

  // 250 is a handle this test never opened.
  const HFILE notOpen = 250;
  EXPECT_EQ(FIL4_READ(notOpen, bufferPtr, 16), -1);
  EXPECT_EQ(FIL4_SEEK(notOpen, 0, 0x0001), -1);
}

TEST_F(DosFileTest, StringLengthCountsBytesBeforeTheNul) {
  EXPECT_EQ(STR4_LENGTH(FarText("")), 0);
  EXPECT_EQ(STR4_LENGTH(FarText("Kavor")), 5);
  // 300 is more than one byte could count.
  EXPECT_EQ(STR4_LENGTH(FarText(std::string(300, 'x'))), 300);
  // Bytes above 0x7F count one each.
  EXPECT_EQ(STR4_LENGTH(FarText("\xE9t\xE9")), 3);
}

}  // namespace

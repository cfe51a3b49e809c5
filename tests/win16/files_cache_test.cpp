// The handles' read cache: what a read returns must never depend on it.
// Reads after writes, seeks, reads across and past cached blocks, two
// handles on one file, a file cut short or created again, and the test
// hooks on cached reads.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "win16/testhooks.h"
#include "win16/windows.h"

namespace {

using fixtures::TempDir;
using win16::test::FileOp;

// Larger than one cache block, so reads cross block boundaries.
constexpr DWORD kFileSize = 0x20000 + 100;
constexpr LONG kBlock = 0x10000;

std::string Pattern(size_t size, int salt) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + salt) % 251);
  return bytes;
}

// Equal byte strings; otherwise where they part, not the whole bytes.
testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
  if (got == want) return testing::AssertionSuccess();
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  return testing::AssertionFailure() << "got " << got.size() << " bytes, want " << want.size()
                                     << "; they differ from byte " << at;
}

class FileCache : public ::testing::Test {
 protected:
  void SetUp() override {
    contents = Pattern(kFileSize, 1);
    path = dir.writeText("defs.dat", contents);
    a = Open();
    b = Open();
  }
  void TearDown() override {
    _lclose(a);
    _lclose(b);
    win16::test::ResetHooks();
  }

  HFILE Open() {
    HFILE file = _lopen(FarText(path), READ_WRITE);
    EXPECT_NE(file, HFILE_ERROR);
    return file;
  }
  // count bytes at `at` through `file` (_lread below 64 KB, where its
  // error value cannot be a count, _hread beyond); what the read returned.
  static std::string ReadAt(HFILE file, LONG at, DWORD count) {
    EXPECT_EQ(_llseek(file, at, 0), at);
    std::string bytes(count, '\0');
    MappedBuffer buffer(bytes.data(), count);
    LONG got;
    if (count < 0xFFFF) {
      const UINT n = _lread(file, buffer, static_cast<UINT>(count));
      got = n == static_cast<UINT>(-1) ? -1 : static_cast<LONG>(n);
    } else {
      got = _hread(file, buffer, static_cast<LONG>(count));
    }
    bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return bytes;
  }
  static void WriteAt(HFILE file, LONG at, const std::string& bytes) {
    ASSERT_EQ(_llseek(file, at, 0), at);
    FarText text(bytes);
    ASSERT_EQ(_lwrite(file, text, static_cast<UINT>(bytes.size())), bytes.size());
  }
  // Overlays the bytes on what the file is expected to hold.
  void Expect(LONG at, const std::string& bytes) {
    if (contents.size() < at + bytes.size()) contents.resize(at + bytes.size(), '\0');
    contents.replace(static_cast<size_t>(at), bytes.size(), bytes);
  }

  TempDir dir;
  std::string path, contents;
  HFILE a = HFILE_ERROR, b = HFILE_ERROR;
};

TEST_F(FileCache, SmallReadsAnywhereMatchTheFile) {
  struct Case {
    LONG at;
    DWORD count;
  } cases[] = {
      {0, 96},          {96, 96},            {kBlock - 40, 96},  // across a block boundary
      {kBlock, 1},      {kBlock - 1, 2},     {3, 0x8000},        // a large read inside the cache
      {5, kBlock + 10}, // larger than a block: straight from the file
      {static_cast<LONG>(kFileSize) - 50, 96},                  // short at the end
      {static_cast<LONG>(kFileSize), 96},  {static_cast<LONG>(kFileSize) + 500, 96},  // past the end
  };
  for (int pass = 0; pass < 2; ++pass) {  // the second time from cached blocks
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << " at " << c.at << " count " << c.count);
      const size_t from = std::min<size_t>(c.at, contents.size());
      EXPECT_TRUE(SameBytes(ReadAt(a, c.at, c.count), contents.substr(from, c.count)));
    }
  }
}

TEST_F(FileCache, WithoutMemoryForTheCacheReadsGoToTheFile) {
  win16::test::ExhaustHostMemory(true);
  for (LONG at : {LONG{0}, kBlock - 40, static_cast<LONG>(kFileSize) - 50}) {
    SCOPED_TRACE(at);
    EXPECT_TRUE(SameBytes(ReadAt(a, at, 96), contents.substr(static_cast<size_t>(at), 96)));
  }
  // A write still reaches the file and every later read.
  WriteAt(b, 10, "changed");
  Expect(10, "changed");
  EXPECT_TRUE(SameBytes(ReadAt(a, 0, 96), contents.substr(0, 96)));
  win16::test::ExhaustHostMemory(false);
  EXPECT_TRUE(SameBytes(ReadAt(a, 0, 96), contents.substr(0, 96)));
}

TEST_F(FileCache, ConsecutiveReadsContinueWhereTheLastEnded) {
  ASSERT_EQ(_llseek(a, kBlock - 100, 0), kBlock - 100);
  std::string record(96, '\0');
  MappedBuffer buffer(record.data(), 96);
  for (LONG at = kBlock - 100; at < kBlock + 200; at += 96) {
    ASSERT_EQ(_lread(a, buffer, 96), 96u);
    EXPECT_TRUE(SameBytes(record, contents.substr(at, 96))) << "at " << at;
  }
  EXPECT_EQ(_llseek(a, 0, 1), kBlock - 100 + 4 * 96) << "the position follows the bytes read";
}

TEST_F(FileCache, ReadsAfterWritesSeeTheWrittenBytes) {
  ReadAt(a, 0, 96);
  ReadAt(a, kBlock, 96);  // both blocks cached
  struct Write {
    HFILE* through;
    LONG at;
    std::string bytes;
  } writes[] = {
      {&a, 10, "same handle"},
      {&b, 200, "other handle"},
      {&a, kBlock - 4, "across the boundary"},
      {&b, static_cast<LONG>(kFileSize) - 3, "grows the file"},  // from inside to past the end
      {&b, static_cast<LONG>(kFileSize) + 100, "after a gap"},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.bytes);
    WriteAt(*w.through, w.at, w.bytes);
    Expect(w.at, w.bytes);
    for (HFILE reader : {a, b}) {
      EXPECT_TRUE(SameBytes(ReadAt(reader, w.at - 5, static_cast<DWORD>(w.bytes.size() + 10)),
                            contents.substr(w.at - 5, w.bytes.size() + 10)));
      EXPECT_TRUE(SameBytes(ReadAt(reader, 0, 0x8000), contents.substr(0, 0x8000)));
    }
  }
  EXPECT_TRUE(SameBytes(ReadAt(a, 0, static_cast<DWORD>(contents.size()) + 10), contents))
      << "the whole file in one read, as both handles wrote it";
  _lclose(a);
  _lclose(b);
  a = b = HFILE_ERROR;
  EXPECT_TRUE(SameBytes(dir.readText("defs.dat"), contents)) << "the file as written once closed";
}

TEST_F(FileCache, AFileCutShortThroughAnotherHandleReadsShort) {
  EXPECT_EQ(ReadAt(a, kBlock, 96).size(), 96u);
  ASSERT_EQ(_llseek(b, kBlock + 10, 0), kBlock + 10);
  FarText nothing("");
  ASSERT_EQ(_lwrite(b, nothing, 0), 0u);  // a zero-byte write sets the end here
  EXPECT_TRUE(SameBytes(ReadAt(a, kBlock, 96), contents.substr(kBlock, 10)));
  EXPECT_EQ(ReadAt(a, kBlock + 20, 96), "");
  EXPECT_EQ(_llseek(a, 0, 2), kBlock + 10);
}

TEST_F(FileCache, CreatingTheFileAgainEmptiesWhatOtherHandlesCached) {
  EXPECT_EQ(ReadAt(a, 0, 96).size(), 96u);
  HFILE created = _lcreat(FarText(path), 0);
  ASSERT_NE(created, HFILE_ERROR);
  WriteAt(created, 0, "new");
  _lclose(created);
  EXPECT_EQ(ReadAt(a, 0, 96), "new");
}

TEST_F(FileCache, HooksStillSeeEveryCachedRead) {
  ReadAt(a, 0, 96);  // cached from here on
  win16::test::ResetHooks();
  win16::test::FailNthFileOp(FileOp::Read, 2);
  win16::test::ShortenNthFileOp(FileOp::Read, 3, 10);
  std::string record(96, '\0');
  MappedBuffer buffer(record.data(), 96);
  ASSERT_EQ(_llseek(a, 0, 0), 0);
  EXPECT_EQ(_lread(a, buffer, 96), 96u);
  EXPECT_EQ(_lread(a, buffer, 96), static_cast<UINT>(-1)) << "the second read fails although cached";
  EXPECT_EQ(_llseek(a, 0, 1), 96) << "a failed read moves nothing";
  EXPECT_EQ(_lread(a, buffer, 96), 10u) << "the third comes up short";
  EXPECT_TRUE(SameBytes(record.substr(0, 10), contents.substr(96, 10)));
  EXPECT_EQ(_llseek(a, 0, 1), 106);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Read), 3u);
}

}  // namespace

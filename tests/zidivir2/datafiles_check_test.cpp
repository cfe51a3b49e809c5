// CheckDataFiles and the exported record accessors.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/fixtures.h"
#include "win16/testhooks.h"
#include "zazevor2/zazevor2.h"

using namespace fixtures;
using win16::test::FileOp;
using win16::test::FileOpCount;

namespace {

class DataFilesTest : public ::testing::Test {
 protected:
  // Hooks are reset before and after each test so operation counts and injected failures never
  // carry from one test into the next.
  void SetUp() override { win16::test::ResetHooks(); }
  void TearDown() override { win16::test::ResetHooks(); }

  std::string GoodDefinitions() { return dir.write("DEFS.DAT", DefinitionsBuilder().bytes()); }
  std::string GoodInfo() { return dir.write("INFO.DAT", InfoFileBuilder().bytes()); }

  TempDir dir;
};

// CheckDataFiles returns 1 when both files pass and 0 otherwise.
INT Check(const std::string& definitions, const std::string& info) {
  return CheckDataFiles(FarText(definitions), FarText(info));
}

TEST_F(DataFilesTest, CheckAcceptsFormatMarksWhateverElseTheFilesHold) {
  DefinitionsBuilder defs;
  // Checksum, virus count, header bytes, a deleted record and trailing bytes all hold unusual
  // values, yet the format version is left as built.
  defs.checksum(0x1234)
      .virusCount(999)
      .headerBytes(0, Bytes(16, 0xEE))
      .headerBytes(38, Bytes(218, 0x77));
  defs.add({.name = "Kavor", .status = DeletedMark});
  defs.trailing(Bytes(50, 0x55));
  // Exactly 192 bytes: only the first word of the index header is tested.
  Bytes info = InfoFileBuilder().bytes();
  ASSERT_EQ(info.size(), 192u);
  // Every byte but those at 128 and 129 is overwritten, so only that word keeps its built value.
  std::fill(info.begin() + 130, info.end(), 0xFF);
  std::fill(info.begin(), info.begin() + 128, 0xAB);

  EXPECT_EQ(Check(dir.write("D", defs.bytes()), dir.write("I", info)), 1);
}

TEST_F(DataFilesTest, CheckRefusesDamagedFiles) {
  Bytes goodDefs = DefinitionsBuilder().bytes();
  Bytes goodInfo = InfoFileBuilder().bytes();
  auto withVersion = [](uint32_t v) { return DefinitionsBuilder().formatVersion(v).bytes(); };
  auto cut = [](Bytes b, size_t n) {
    b.resize(n);
    return b;
  };
  struct Row {
    const char* what;
    Bytes defs, info;
  } rows[] = {
      {"formatVersion high word 1", withVersion(0x00010003), goodInfo},
      {"formatVersion 2", withVersion(2), goodInfo},
      {"formatVersion 0x0103 (byte 17 set)", withVersion(0x0103), goodInfo},
      {"definitions file of 255 bytes", cut(goodDefs, 255), goodInfo},
      {"empty definitions file", Bytes{}, goodInfo},
      {"information file of 191 bytes", goodDefs, cut(goodInfo, 191)},
      {"information file of 128 bytes", goodDefs, cut(goodInfo, 128)},
      {"formatMark 1", goodDefs, InfoFileBuilder().formatMark(1).bytes()},
      {"formatMark 0x0100", goodDefs, InfoFileBuilder().formatMark(0x0100).bytes()},
  };
  // Each row damages one thing in otherwise good files: the format version, the length of a file,
  // or the format mark. Every row must give 0, and SCOPED_TRACE names the failing row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Check(dir.write("D", row.defs), dir.write("I", row.info)), 0);
  }
}

TEST_F(DataFilesTest, CheckRefusesMissingFiles) {
  std::string defs = GoodDefinitions(), info = GoodInfo();
  EXPECT_EQ(Check(dir.file("NONE.DAT"), info), 0);
  EXPECT_EQ(Check(defs, dir.file("NONE.DAT")), 0);
  EXPECT_EQ(Check(defs, dir.path()), 0) << "a folder is not an information file";
}

TEST_F(DataFilesTest, CheckDoesNotOpenTheDefinitionsWhenTheInfoFileIsMissing) {
  std::string defs = GoodDefinitions(), missing = dir.file("NONE.DAT");
  // Whatever opening FileExists itself does is the baseline.
  FileExists(FarText(defs));
  FileExists(FarText(missing));
  // This baseline counts the opens FileExists makes for the two paths. The check may test whether
  // both files exist, but it must open nothing more and read nothing.
  unsigned existenceOpens = FileOpCount(FileOp::Open);
  win16::test::ResetHooks();

  EXPECT_EQ(Check(defs, missing), 0);
  EXPECT_EQ(FileOpCount(FileOp::Open), existenceOpens);
  EXPECT_EQ(FileOpCount(FileOp::Read), 0u);
}

TEST_F(DataFilesTest, CheckFailsWhenAFileCannotBeOpenedOrRead) {
  std::string defs = GoodDefinitions(), info = GoodInfo();
  ASSERT_EQ(Check(defs, info), 1);
  unsigned opens = FileOpCount(FileOp::Open), reads = FileOpCount(FileOp::Read);
  ASSERT_EQ(reads, 2u);
  // A good pair first yields the number of opens and reads a successful check makes, with exactly
  // two reads. Each of those operations is then made to fail in turn, and every such failure must
  // turn the result into 0.
  const std::pair<FileOp, unsigned> operations[] = {{FileOp::Open, opens}, {FileOp::Read, reads}};
  for (const auto& [op, count] : operations)
    for (unsigned n = 1; n <= count; ++n) {
      SCOPED_TRACE(std::string(op == FileOp::Open ? "open " : "read ") + std::to_string(n) + " fails");
      win16::test::ResetHooks();
      win16::test::FailNthFileOp(op, n);
      EXPECT_EQ(Check(defs, info), 0);
    }
}

// The accessors work on a handle the caller opened.
class RecordAccessTest : public DataFilesTest {
 protected:
  HFILE Open(const std::string& path) {
    // The handle is opened read-write so it serves both accessors. A failed open fails the test
    // but still returns HFILE_ERROR to the caller.
    HFILE file = _lopen(FarText(path), READ_WRITE);
    EXPECT_NE(file, HFILE_ERROR);
    return file;
  }
  // One record's bytes, mapped so the accessors see them through a far pointer. Name reads the
  // NUL-terminated name at its offset.
  BYTE record[VirusDefRecord::size] = {};
  MappedBuffer mapped{record, sizeof record};
  FARPTR recordPtr = mapped;
  std::string Name() const { return reinterpret_cast<const char*>(record + VirusDefRecord::name); }
};

// A read delivers a whole record, the bytes of an incomplete last one, or
// nothing past the end.
TEST_F(RecordAccessTest, ReadsWholeRecordsAndShortCountsPastThem) {
  DefinitionsBuilder three;
  three.add({.name = "Alpha"});
  three.add({.name = "Beta", .length = 0x1234});
  three.add({.name = "Gamma"});
  three.trailing(Bytes(50, 'T'));  // an incomplete fourth record
  DefinitionsBuilder one;
  one.add({.name = "Alpha"});
  struct Case {
    const char* file;
    const DefinitionsBuilder& defs;
    WORD index;
    INT count;
    const char* name = nullptr;  // and length, of the record read when it is whole
    WORD length = 0;
  } cases[] = {
      {"three and a part", three, 1, 96, "Beta", 0x1234}, {"three and a part", three, 2, 96, "Gamma"},
      {"three and a part", three, 3, 50},                 {"three and a part", three, 4, 0},
      {"one", one, 1, 0},
  };
  // Indexes count from 0 after the 256-byte header, in 96-byte records. Index 1 of "three and a
  // part" is Beta, index 3 reads only the 50 trailing bytes, and index 4, like index 1 of a
  // one-record file, reads 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", record " + std::to_string(c.index));
    HFILE file = Open(dir.write("D", c.defs.bytes()));
    EXPECT_EQ(VIRUSSCANDATFILEREAD(file, c.index, recordPtr), c.count);
    if (c.name) {
      EXPECT_EQ(Name(), c.name);
      EXPECT_EQ(FarPeekW(recordPtr + VirusDefRecord::length), c.length);
    }
    _lclose(file);
  }
}

TEST_F(RecordAccessTest, Record65535LiesAtItsFull32BitOffset) {
  constexpr uint32_t offset = 6291616;  // 256 + 96 * 65535
  std::string path = dir.file("BIG.DAT");
  WriteFileBytes(path, Bytes{});
  // The file is zero-filled to end exactly one record past the start of record 65535, an offset
  // beyond 16 bits.
  std::filesystem::resize_file(path, offset + 96);
  HFILE file = Open(path);

  std::memcpy(record + VirusDefRecord::name, "Last", 5);
  EXPECT_EQ(VIRUSSCANDATFILEWRITE(file, 65535, recordPtr), 96);
  std::memset(record, 0, sizeof record);
  EXPECT_EQ(VIRUSSCANDATFILEREAD(file, 65535, recordPtr), 96);
  EXPECT_EQ(Name(), "Last");
  _lclose(file);

  Bytes bytes = ReadFileBytes(path);
  ASSERT_EQ(bytes.size(), offset + 96);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[offset + VirusDefRecord::name])),
            "Last");
  // Had the position been cut to 16 bits, the name would land at its offset modulo 65536. That
  // byte must still hold the zero the resize left.
  EXPECT_EQ(bytes[(offset + VirusDefRecord::name) % 65536], 0) << "the position wrapped at 64 KB";
}

TEST_F(RecordAccessTest, WriteReplacesExactlyOneRecordAndLeavesTheFileOpen) {
  DefinitionsBuilder defs;
  defs.add({.name = "Alpha"});
  defs.add({.name = "Beta"});
  std::string path = dir.write("D", defs.bytes());
  Bytes before = ReadFileBytes(path);
  HFILE file = Open(path);

  std::memset(record, 0x5A, sizeof record);
  // Record 0 occupies bytes 256 to 351, so only those may change. The rest must match the copy of
  // the file taken before.
  EXPECT_EQ(VIRUSSCANDATFILEWRITE(file, 0, recordPtr), 96);
  EXPECT_EQ(VIRUSSCANDATFILEREAD(file, 1, recordPtr), 96) << "the handle stays usable";
  // Closing returns 0, so the write left the handle open and valid.
  EXPECT_EQ(_lclose(file), 0);

  Bytes expected = before;
  std::fill_n(expected.begin() + 256, 96, 0x5A);
  EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(RecordAccessTest, FailedTransfersReturnMinusOne) {
  DefinitionsBuilder defs;
  defs.add({.name = "Alpha"});
  std::string path = dir.write("D", defs.bytes());
  HFILE file = Open(path);
  // Each injected failure hits the next operation of its kind only once, making each accessor
  // return -1.
  win16::test::FailNthFileOp(FileOp::Read, 1);
  EXPECT_EQ(VIRUSSCANDATFILEREAD(file, 0, recordPtr), -1);
  win16::test::FailNthFileOp(FileOp::Write, 1);
  EXPECT_EQ(VIRUSSCANDATFILEWRITE(file, 0, recordPtr), -1);
  _lclose(file);

  HFILE readOnly = _lopen(FarText(path), READ);
  // A write through a handle opened for reading also returns -1.
  EXPECT_EQ(VIRUSSCANDATFILEWRITE(readOnly, 0, recordPtr), -1);
  _lclose(readOnly);
}

}  // namespace

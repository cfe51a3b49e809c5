// File operations that fail at each moment of the data-file routines: every
// open, move, read and write in turn. A failure must show as the routine's
// failure result, never as data from the wrong place or a write into the
// wrong record.
#include <gtest/gtest.h>

#include <cstring>

#include "support/fixtures.h"
#include "win16/testhooks.h"

using namespace fixtures;
using win16::test::FileOp;
using win16::test::FileOpCount;

namespace {

class DataFileFaults : public ::testing::Test {
 protected:
  void SetUp() override { win16::test::ResetHooks(); }
  void TearDown() override { win16::test::ResetHooks(); }

  // Runs `call` once to count the operations of a kind, then once more
  // for each of them with that one failing.
  template <class Call, class Verify>
  void FailEach(FileOp op, const char* kind, Call call, Verify verify) {
    win16::test::ResetHooks();
    call();
    const unsigned count = FileOpCount(op);
    ASSERT_GT(count, 0u) << "no " << kind << " to fail";
    for (unsigned n = 1; n <= count; ++n) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(n) + " of " + std::to_string(count) + " fails");
      win16::test::ResetHooks();
      win16::test::FailNthFileOp(op, n);
      verify(call());
      win16::test::ResetHooks();
    }
  }

  TempDir dir;
};

// The information file's header lies at 128: had the move there failed
// unnoticed, the file's first bytes (here a non-zero mark) would be judged.
TEST_F(DataFileFaults, CheckDataFilesFailsWhenAnyMoveFails) {
  const std::string defs = dir.write("DEFS.DAT", DefinitionsBuilder().bytes());
  Bytes info = InfoFileBuilder().bytes();
  std::fill_n(info.begin(), 128, 0x00);
  const std::string infoPath = dir.write("INFO.DAT", info);
  auto check = [&] { return CheckDataFiles(FarText(defs), FarText(infoPath)); };
  ASSERT_EQ(check(), 1);
  FailEach(FileOp::Seek, "move", check, [](INT result) { EXPECT_EQ(result, 0); });
}

// Texts come only from the virus's own record: any failed open, move or
// read gives no texts and the result 0, never another record's texts.
TEST_F(DataFileFaults, TextFetchGivesNothingWhenAnyFileOperationFails) {
  InfoFileBuilder info;
  info.add("zero", "Entry zero's comment.");
  info.add("one", "Entry one's comment.");
  const std::string path = dir.write("INFO.DAT", info.bytes());
  struct Fetched {
    INT result;
    std::string aliases, comment;
  };
  auto fetch = [&] {
    char aliases[InfoFile::aliasesOutputSize], comment[InfoFile::commentOutputSize];
    std::memset(aliases, 'x', sizeof aliases);
    std::memset(comment, 'x', sizeof comment);
    MappedBuffer aliasesPtr(aliases, sizeof aliases), commentPtr(comment, sizeof comment);
    INT result = VIRUSSCANDATFILEGETCOMMENT(FarText(path), 1, aliasesPtr, commentPtr);
    return Fetched{result, aliases, comment};
  };
  const Fetched good = fetch();
  ASSERT_EQ(good.result, 1);
  ASSERT_EQ(good.aliases, "one");
  auto nothing = [](const Fetched& f) {
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.aliases, "");
    EXPECT_EQ(f.comment, "");
  };
  FailEach(FileOp::Open, "open", fetch, nothing);
  FailEach(FileOp::Seek, "move", fetch, nothing);
  FailEach(FileOp::Read, "read", fetch, nothing);
}

// A record at a position of 2 GB or more lies beyond any file: its texts
// are empty. 0xFFFFFFFF must not pass for _llseek's failure and be read
// from wherever the file position was: right behind the index entry here.
TEST_F(DataFileFaults, TextRecordBeyondAnyFileIsEmpty) {
  InfoFileBuilder info;
  info.entryWidth(4).indexLimit(0).recordBase(0xFFFFFFFF).entry(0, 0);
  Bytes bytes = info.bytes();
  ASSERT_EQ(bytes.size(), InfoFile::indexTable + 4u);
  for (char c : std::string("wrong\0place\0", 12)) bytes.push_back(uint8_t(c));
  const std::string path = dir.write("INFO.DAT", bytes);
  char aliases[InfoFile::aliasesOutputSize], comment[InfoFile::commentOutputSize];
  MappedBuffer aliasesPtr(aliases, sizeof aliases), commentPtr(comment, sizeof comment);
  EXPECT_EQ(VIRUSSCANDATFILEGETCOMMENT(FarText(path), 0, aliasesPtr, commentPtr), 1);
  EXPECT_STREQ(aliases, "");
  EXPECT_STREQ(comment, "");
}

// The record accessors move first: a failed move must not read or write
// whatever record the file position was at.
TEST_F(DataFileFaults, RecordAccessorsFailWithoutTouchingAnotherRecord) {
  DefinitionsBuilder defs;
  defs.add({.name = "Alpha"});
  defs.add({.name = "Beta"});
  const std::string path = dir.write("DEFS.DAT", defs.bytes());
  const Bytes before = ReadFileBytes(path);
  HFILE file = _lopen(FarText(path), READ_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  BYTE record[VirusDefRecord::size];
  std::memset(record, 0x5A, sizeof record);
  MappedBuffer recordPtr(record, sizeof record);

  win16::test::FailNthFileOp(FileOp::Seek, 1);
  EXPECT_EQ(VIRUSSCANDATFILEWRITE(file, 1, recordPtr), -1);
  win16::test::FailNthFileOp(FileOp::Seek, 1);
  EXPECT_EQ(VIRUSSCANDATFILEREAD(file, 1, recordPtr), -1);
  EXPECT_EQ(record[VirusDefRecord::name], 0x5A) << "nothing was read";
  _lclose(file);
  EXPECT_EQ(ReadFileBytes(path), before);
}

// After the records, a deletion pass rewrites virusCount, then sums the
// header and writes the checksum. A failure there is not reported (the
// records are marked), nothing is written from a value the file did not
// deliver, and the next pass makes the checksum right again.
TEST_F(DataFileFaults, HeaderUpdateFailuresAreMendedByTheNextPass) {
  DefinitionsBuilder defs;
  defs.add({.name = "Other"});
  defs.add({.name = "Kavor", .kind = KindBoot});
  defs.virusCount(20);
  const std::string path = dir.file("DEFS.DAT");
  const Bytes original = defs.bytes();

  auto pass = [&](const char* name) {
    HFILE file = _lopen(FarText(path), READ_WRITE);
    EXPECT_NE(file, HFILE_ERROR);
    BYTE buffer[VirusDefRecord::size];
    MappedBuffer bufferPtr(buffer, sizeof buffer);
    INT result = SCN4_DELETE(file, bufferPtr, FarText(name));
    _lclose(file);
    return result;
  };
  WriteFileBytes(path, original);
  ASSERT_EQ(pass("Kavor"), 1);
  const Bytes whole = ReadFileBytes(path);
  const unsigned seeks = FileOpCount(FileOp::Seek), reads = FileOpCount(FileOp::Read),
                 writes = FileOpCount(FileOp::Write);
  ASSERT_EQ(writes, 3u) << "the record, virusCount and the checksum";

  // The header steps, last to first: the checksum's write, move and word
  // reads, then virusCount's write, moves and read.
  struct Step {
    const char* what;
    FileOp op;
    unsigned nth;
    bool countLowered;  // virusCount was written before the failure
  } steps[] = {
      {"checksum write", FileOp::Write, writes, true},
      {"move to the checksum", FileOp::Seek, seeks, true},
      {"last header word read", FileOp::Read, reads, true},
      {"first header word read", FileOp::Read, reads - 127, true},
      {"move to the header's start", FileOp::Seek, seeks - 1, true},
      {"virusCount write", FileOp::Write, writes - 1, false},
      {"move back to virusCount", FileOp::Seek, seeks - 2, false},
      {"virusCount read", FileOp::Read, reads - 128, false},
      {"move to virusCount", FileOp::Seek, seeks - 3, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    WriteFileBytes(path, original);
    win16::test::ResetHooks();
    win16::test::FailNthFileOp(step.op, step.nth);
    EXPECT_EQ(pass("Kavor"), 1);
    win16::test::ResetHooks();

    Bytes expected = whole;  // the record marked, the header complete...
    if (!step.countLowered) Poke16(expected, DefFileHeader::virusCount, 20);
    // ...but the checksum only where its write could happen.
    if (step.countLowered) Poke16(expected, DefFileHeader::headerChecksum, Peek16(original, DefFileHeader::headerChecksum));
    else Poke16(expected, DefFileHeader::headerChecksum, HeaderChecksum(expected));
    const Bytes after = ReadFileBytes(path);
    EXPECT_EQ(after, expected);

    EXPECT_EQ(pass("Nobody"), 0);
    const Bytes mended = ReadFileBytes(path);
    EXPECT_EQ(Peek16(mended, DefFileHeader::headerChecksum), HeaderChecksum(mended));
    EXPECT_EQ(Peek16(mended, DefFileHeader::virusCount), Peek16(after, DefFileHeader::virusCount));
  }
}

}  // namespace

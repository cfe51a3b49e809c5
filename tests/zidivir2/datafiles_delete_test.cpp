// Writing deletions into the definitions file: SCN4_DELETE and ADDQ30.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "support/fixtures.h"
#include "win16/testhooks.h"

using namespace fixtures;
using win16::test::FileOp;

namespace {

// Distinct non-zero bytes everywhere, so any byte changed by mistake shows.
Bytes Pattern(uint8_t seed, size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + 7 * i + 1) | 0x01;
  return bytes;
}

DefRecord Record(const std::string& name, uint16_t kind = KindGeneric, uint16_t status = 0) {
  static uint8_t seed = 0;
  return {.name = name,
          .infoIndex = 3,
          .kind = kind,
          .status = status,
          .flags = 0x0303,
          .length = 1024,
          .raw = Pattern(seed += 31, VirusDefRecord::size)};
}

DefinitionsBuilder PatternedHeader() {
  DefinitionsBuilder defs;
  defs.headerBytes(0, Pattern(5, 16))
      .headerBytes(24, Pattern(9, 10))
      .headerBytes(38, Pattern(3, 218));
  return defs;
}

// The file as deletion must leave it: the documented changes in each
// marked record, virusCount lowered, the checksum recomputed.
Bytes ExpectedAfterDeletion(Bytes file, const std::set<size_t>& marked) {
  for (size_t record : marked) {
    size_t at = DefFileHeader::size + record * VirusDefRecord::size;
    Poke16(file, at + 6, 0xDEAD);
    Poke16(file, at + 4, Peek16(file, at + 2) == 0 ? 0xCDCD : 0);
    file[at + 49] = file[at + 50] = 0xCD;
    Poke16(file, at + 34, 0);
    Poke16(file, at + 10, 0);
  }
  Poke16(file, 36, static_cast<uint16_t>(Peek16(file, 36) - marked.size()));
  Poke16(file, 34, HeaderChecksum(file));
  return file;
}

class DeleteTest : public ::testing::Test {
 protected:
  void SetUp() override { win16::test::ResetHooks(); }
  void TearDown() override { win16::test::ResetHooks(); }

  INT Delete(const std::string& name) {
    HFILE file = _lopen(FarText(path), READ_WRITE);
    EXPECT_NE(file, HFILE_ERROR);
    BYTE buffer[VirusDefRecord::size];
    MappedBuffer bufferPtr(buffer, sizeof buffer);
    INT result = SCN4_DELETE(file, bufferPtr, FarText(name));
    _lclose(file);
    return result;
  }

  void Write(const DefinitionsBuilder& defs) {
    path = dir.write("DEFS.DAT", defs.bytes());
    before = ReadFileBytes(path);
  }

  TempDir dir;
  std::string path;
  Bytes before;
};

TEST_F(DeleteTest, MarksEveryMatchingRecordAndChangesOnlyTheDocumentedBytes) {
  const std::string name22 = "ABCDEFGHIJKLMNOPQRSTUV";
  struct Row {
    const char* what;
    std::vector<DefRecord> records;
    std::string name;
    std::set<size_t> marked;
  } rows[] = {
      {"two records of one name",
       {Record("Kavor"), Record("Other"), Record("Kavor", KindBoot)},
       "Kavor",
       {0, 2}},
      {"a 3-char name is not a prefix",
       {Record("Kav"), Record("Kavo"), Record("Kavor")},
       "Kav",
       {0}},
      {"case is significant", {Record("kavor"), Record("KAVOR")}, "Kavor", {}},
      {"22-char name fills the field", {Record(name22), Record(name22.substr(0, 21))}, name22, {0}},
      {"21-char name against a full field",
       {Record(name22), Record(name22.substr(0, 21))},
       name22.substr(0, 21),
       {1}},
      {"23-char name matches nothing", {Record(name22)}, name22 + "W", {}},
      {"kinds 0 to 3",
       {Record("K", 0), Record("K", 1), Record("K", 2), Record("K", 3)},
       "K",
       {0, 1, 2, 3}},
      {"marked records are marked again",
       {Record("Kavor", 0, DeletedMark), Record("Kavor", 1, HiddenMark)},
       "Kavor",
       {0, 1}},
      {"a name no record bears", {Record("Kavor")}, "Zelbo", {}},
      {"no records at all", {}, "Kavor", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DefinitionsBuilder defs = PatternedHeader();
    for (const DefRecord& r : row.records) defs.add(r);
    defs.virusCount(40);
    Write(defs);
    EXPECT_EQ(Delete(row.name), static_cast<INT>(row.marked.size()));
    EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, row.marked));
  }
}

TEST_F(DeleteTest, IncompleteLastRecordIsNeitherComparedNorChanged) {
  DefinitionsBuilder defs = PatternedHeader();
  defs.add(Record("Kavor"));
  Bytes partial = Pattern(1, 60);
  std::memcpy(&partial[VirusDefRecord::name], "Kavor", 6);
  defs.trailing(partial);
  Write(defs);
  EXPECT_EQ(Delete("Kavor"), 1);
  EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, {0}));
}

TEST_F(DeleteTest, CountWrapsAndChecksumIsRewrittenEvenWithoutAMatch) {
  DefinitionsBuilder defs;
  defs.add(Record("Kavor"));
  defs.virusCount(0).checksum(0xBAD0);
  Write(defs);
  EXPECT_EQ(Delete("Kavor"), 1);
  Bytes after = ReadFileBytes(path);
  EXPECT_EQ(Peek16(after, DefFileHeader::virusCount), 65535);
  EXPECT_EQ(Peek16(after, DefFileHeader::headerChecksum), HeaderChecksum(after));

  defs.virusCount(7).checksum(0xBAD0);
  Write(defs);
  EXPECT_EQ(Delete("Nobody"), 0);
  after = ReadFileBytes(path);
  EXPECT_EQ(Peek16(after, DefFileHeader::virusCount), 7);
  EXPECT_EQ(Peek16(after, DefFileHeader::headerChecksum), HeaderChecksum(after))
      << "a stale checksum is corrected";
}

TEST_F(DeleteTest, ChecksumWrapsAt16Bits) {
  // formatVersion 3, count 2 and these words sum to 65536 + 5.
  DefinitionsBuilder defs;
  defs.date(0, 0, 0).virusCount(2).headerBytes(0, {0xF0, 0xFF, 0x10, 0x00});
  Write(defs);
  EXPECT_EQ(Delete("Nobody"), 0);
  EXPECT_EQ(Peek16(ReadFileBytes(path), DefFileHeader::headerChecksum), 5);
}

TEST_F(DeleteTest, FailuresReturnMinusOneAndLeaveTheHeader) {
  struct Row {
    const char* what;
    FileOp op;
    unsigned nth;
    bool shorten;
    std::set<size_t> markedBeforeFailure;
  } rows[] = {
      {"third record read fails", FileOp::Read, 3, false, {0}},
      {"second record write is short", FileOp::Write, 2, true, {0}},
      {"second record write fails", FileOp::Write, 2, false, {0}},
      {"first move fails", FileOp::Seek, 1, false, {}},
      {"move back to the matched record fails", FileOp::Seek, 2, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DefinitionsBuilder defs = PatternedHeader();
    defs.add(Record("Kavor"));
    defs.add(Record("Other"));
    defs.add(Record("Kavor"));
    defs.add(Record("Kavor"));
    Write(defs);
    if (row.shorten)
      win16::test::ShortenNthFileOp(row.op, row.nth, 40);
    else
      win16::test::FailNthFileOp(row.op, row.nth);
    EXPECT_EQ(Delete("Kavor"), -1);
    win16::test::ResetHooks();

    Bytes after = ReadFileBytes(path);
    ASSERT_EQ(after.size(), before.size());
    Bytes expected = ExpectedAfterDeletion(before, row.markedBeforeFailure);
    size_t checked = DefFileHeader::size + 2 * VirusDefRecord::size;  // up to the failing record
    EXPECT_TRUE(std::equal(after.begin() + DefFileHeader::size, after.begin() + checked,
                           expected.begin() + DefFileHeader::size));
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + DefFileHeader::size, before.begin()))
        << "virusCount and headerChecksum keep their old values";
    EXPECT_TRUE(std::equal(after.end() - VirusDefRecord::size, after.end(),
                           before.end() - VirusDefRecord::size))
        << "the scan stopped";
  }
}

TEST_F(DeleteTest, EmptyNameLeavesTheFileUntouched) {
  DefinitionsBuilder defs;
  defs.add(Record(""));
  Write(defs);
  EXPECT_EQ(Delete(""), -1);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Read), 0u);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Write), 0u);
  EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(DeleteTest, HeaderUpdateFailureIsNotReportedAndWritesNothingAstray) {
  // Moves: 1 to the records, 2 back to the match, 3 to virusCount.
  DefinitionsBuilder defs = PatternedHeader();
  defs.add(Record("Kavor"));
  defs.virusCount(9);
  Write(defs);
  win16::test::FailNthFileOp(FileOp::Seek, 3);
  EXPECT_EQ(Delete("Kavor"), 1);

  Bytes expected = ExpectedAfterDeletion(before, {0});
  Poke16(expected, DefFileHeader::virusCount, 9);
  Poke16(expected, DefFileHeader::headerChecksum, HeaderChecksum(expected));
  EXPECT_EQ(ReadFileBytes(path), expected);
}

// ADDQ30 walks an in-memory virus table.
class AddQ30Test : public DeleteTest {
 protected:
  struct Entry {
    std::string name;
    uint16_t status;
  };

  // Entries in one global block with its terminator; a leading run of
  // filler entries pushes the given ones past 64 KB when asked.
  void BuildTable(const std::vector<Entry>& entries, DWORD filler = 0) {
    DWORD count = filler + static_cast<DWORD>(entries.size());
    table = GlobalAlloc(GHND, (count + 1) * VirusEntry::size);
    ASSERT_NE(table, 0);
    base = GlobalLock(table);
    for (DWORD i = 0; i < count; ++i) {
      FARPTR e = HugeOffset(base, i * VirusEntry::size);
      const Entry& src = i < filler ? Entry{"Filler", 0} : entries[i - filler];
      FarStoreString(e + VirusEntry::name, src.name);
      FarPokeW(e + VirusEntry::status, src.status);
      FarPokeW(e + VirusEntry::infoIndex, static_cast<WORD>(i));
    }
    FarPokeW(HugeOffset(base, count * VirusEntry::size) + VirusEntry::infoIndex,
             VirusEntry::terminatorIndex);
    tableSize = (count + 1) * VirusEntry::size;
  }

  Bytes TableBytes() {
    Bytes bytes(tableSize);
    HugeRead(base, bytes.data(), tableSize);
    return bytes;
  }

  void TearDown() override {
    if (table) {
      GlobalUnlock(table);
      GlobalFree(table);
    }
    DeleteTest::TearDown();
  }

  HGLOBAL table = 0;
  FARPTR base;
  DWORD tableSize = 0;
};

TEST_F(AddQ30Test, WritesEveryMarkedEntryAndLeavesTheTable) {
  DefinitionsBuilder defs = PatternedHeader();
  defs.add(Record("Kavor"));
  defs.add(Record("Zelbo"));
  defs.add(Record("Kavor", KindBoot));
  defs.add(Record("Murin"));
  defs.virusCount(4);
  Write(defs);
  BuildTable(
      {{"Kavor", DeletedMark}, {"Zelbo", 0}, {"Murin", DeletedMark}, {"Nobody", HiddenMark}});
  Bytes tableBefore = TableBytes();

  EXPECT_EQ(ADDQ30(base, FarText(path)), 1);
  EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, {0, 2, 3}));
  EXPECT_EQ(TableBytes(), tableBefore);
  EXPECT_EQ(SetCursor(LoadCursor(0, IDC_ARROW)), LoadCursor(0, IDC_ARROW)) << "the arrow is back";
}

TEST_F(AddQ30Test, NoMarkedEntryWritesNothing) {
  DefinitionsBuilder defs;
  defs.add(Record("Kavor"));
  defs.checksum(0xBAD0);
  Write(defs);
  BuildTable({{"Kavor", 0}, {"Zelbo", HiddenMark}});
  EXPECT_EQ(ADDQ30(base, FarText(path)), 0);
  EXPECT_EQ(win16::test::FileOpCount(FileOp::Write), 0u);
  EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(AddQ30Test, ANameNotInTheFileCountsAsSuccess) {
  DefinitionsBuilder defs;
  defs.add(Record("Kavor"));
  defs.checksum(0xBAD0);
  Write(defs);
  BuildTable({{"Nobody", DeletedMark}});
  EXPECT_EQ(ADDQ30(base, FarText(path)), 1);
  EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, {}));
}

TEST_F(AddQ30Test, AFailedPassLosesOnlyItsEntry) {
  DefinitionsBuilder defs;
  defs.add(Record("Kavor"));
  defs.add(Record("Zelbo"));
  Write(defs);
  BuildTable({{"Kavor", DeletedMark}, {"Zelbo", DeletedMark}});
  win16::test::FailNthFileOp(FileOp::Read, 1);  // the first pass's first record
  EXPECT_EQ(ADDQ30(base, FarText(path)), 1);
  EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, {1}));
}

TEST_F(AddQ30Test, EveryPassFailingGivesZero) {
  DefinitionsBuilder defs;
  defs.add(Record("Kavor"));
  Write(defs);
  BuildTable({{"", DeletedMark}});
  EXPECT_EQ(ADDQ30(base, FarText(path)), 0);
  EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(AddQ30Test, UnopenableFileGivesZero) {
  BuildTable({{"Kavor", DeletedMark}});
  EXPECT_EQ(ADDQ30(base, FarText(dir.file("NONE.DAT"))), 0);
}

TEST_F(AddQ30Test, ReachesEntriesBeyondTheFirst64KB) {
  DefinitionsBuilder defs;
  defs.add(Record("Filler"));
  defs.add(Record("Kavor"));
  Write(defs);
  BuildTable({{"Kavor", DeletedMark}}, 2100);  // 2100 * 32 bytes > 64 KB
  EXPECT_EQ(ADDQ30(base, FarText(path)), 1);
  EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, {1}));
}

}  // namespace

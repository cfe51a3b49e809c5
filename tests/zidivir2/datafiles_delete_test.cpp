// Writing deletions into the definitions file: SCN4_DELETE and ADDQ30.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>

#include "model/file_model.h"
#include "support/fixtures.h"
#include "win16/testhooks.h"

using namespace fixtures;
using win16::test::FileOp;

namespace {

// Distinct non-zero bytes everywhere, so any byte changed by mistake shows.
Bytes Pattern(uint8_t seed, size_t size) {
  // Every byte is ORed with 0x01, so it is odd and never zero; with seed 5 the first two bytes are
  // 6|1 = 7 and 13|1 = 13.
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + 7 * i + 1) | 0x01;
  return bytes;
}

DefRecord Record(const std::string& name, uint16_t kind = KindGeneric, uint16_t status = 0) {
  // The static seed advances by 31 on each call and wraps modulo 256, so consecutive records get
  // different raw bytes.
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
  // Header bytes 0–15, 24–33 and 38–255 are patterned; offsets 16–23 and 34–37 are left as the
  // builder writes them.
  DefinitionsBuilder defs;
  defs.headerBytes(0, Pattern(5, 16))
      .headerBytes(24, Pattern(9, 10))
      .headerBytes(38, Pattern(3, 218));
  return defs;
}

// The file as deletion must leave it, with exactly these records marked.
Bytes ExpectedAfterDeletion(const Bytes& file, const std::set<size_t>& marked) {
  // std::set iterates in ascending order, so AfterMarking receives the record indices sorted and
  // without duplicates.
  return file_model::AfterMarking(file, std::vector<size_t>(marked.begin(), marked.end()));
}

class DeleteTest : public ::testing::Test {
 protected:
  void SetUp() override { win16::test::ResetHooks(); }
  void TearDown() override { win16::test::ResetHooks(); }

  // Opens the file afresh on each call and closes it before returning, so the test reads back what
  // was written; the buffer holds one record for SCN4_DELETE to work in.
  INT Delete(const std::string& name) {
    HFILE file = _lopen(FarText(path), READ_WRITE);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void; a failed open still goes on to the call.
    EXPECT_NE(file, HFILE_ERROR);
    BYTE buffer[VirusDefRecord::size];
    MappedBuffer bufferPtr(buffer, sizeof buffer);
    INT result = SCN4_DELETE(file, bufferPtr, FarText(name));
    _lclose(file);
    return result;
  }

  void Write(const DefinitionsBuilder& defs) {
    path = dir.write("DEFS.DAT", defs.bytes());
    // Snapshot of the file as it landed on disk, the baseline every expected file is derived from.
    before = ReadFileBytes(path);
  }

  TempDir dir;
  std::string path;
  Bytes before;
};

TEST_F(DeleteTest, MarksEveryMatchingRecordAndChangesOnlyTheDocumentedBytes) {
  const std::string name22 = "ABCDEFGHIJKLMNOPQRSTUV";
  // Each row gives the records in file order, the name to delete, and the indices that must end up
  // marked; the return value must equal how many are marked.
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
      {"bytes left in the field after a name's NUL are not part of it",
       {Record(std::string("Kav\0ZZZZZZZZZZZZZZZZZZ", 22)), Record(std::string("Kavor\0ZZZZZZZZZZZZZZZZ", 22)),
        Record(std::string("Kav\0", 4))},
       "Kav",
       {0, 2}},
      {"a NUL in the field's second word ends the name there, whatever follows it",
       {Record(std::string("ABCDEFGHIJ\0ZZZZZZZZZZZ", 22)), Record(std::string("ABCDEFGHIJKLMNOPQR\0ZZZ", 22))},
       "ABCDEFGHIJ",
       {0}},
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
      {"a deleted record is left alone, a hidden one is marked",
       {Record("Kavor", 0, DeletedMark), Record("Kavor", 1, HiddenMark), Record("Kavor")},
       "Kavor",
       {1, 2}},
      {"a name no record bears", {Record("Kavor")}, "Zelbo", {}},
      {"no records at all", {}, "Kavor", {}},
  };
  // Each row writes a fresh file, so rows cannot see one another's marks.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DefinitionsBuilder defs = PatternedHeader();
    for (const DefRecord& r : row.records) defs.add(r);
    // A count of 40 exceeds every row's marks, so the decrement never reaches the floor tested
    // separately.
    defs.virusCount(40);
    Write(defs);
    EXPECT_EQ(Delete(row.name), static_cast<INT>(row.marked.size()));
    // The whole file is compared, so a stray change anywhere, header included, fails the row.
    EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, row.marked));
  }
}

TEST_F(DeleteTest, IncompleteLastRecordIsNeitherComparedNorChanged) {
  DefinitionsBuilder defs = PatternedHeader();
  defs.add(Record("Kavor"));
  // 60 bytes is less than a whole record, yet its name field reads "Kavor"; the 6 copied bytes
  // include the NUL.
  Bytes partial = Pattern(1, 60);
  std::memcpy(&partial[VirusDefRecord::name], "Kavor", 6);
  defs.trailing(partial);
  Write(defs);
  // Only the complete record counts: one mark, and the trailing bytes stay as they were.
  EXPECT_EQ(Delete("Kavor"), 1);
  EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, {0}));
}

TEST_F(DeleteTest, CountStopsAtZeroAndChecksumIsRewrittenEvenWithoutAMatch) {
  DefinitionsBuilder defs;
  defs.add(Record("Kavor"));
  defs.add(Record("Kavor"));
  // A count of 1 against two matches, and a checksum 0xBAD0 that does not fit the header, so both
  // the floor at zero and the recomputation are exercised.
  defs.virusCount(1).checksum(0xBAD0);
  Write(defs);
  EXPECT_EQ(Delete("Kavor"), 2);
  Bytes after = ReadFileBytes(path);
  EXPECT_EQ(Peek16(after, DefFileHeader::virusCount), 0) << "a count never wraps below 0";
  // HeaderChecksum recomputes from the bytes read back, so this holds only if the written checksum
  // fits the final count.
  EXPECT_EQ(Peek16(after, DefFileHeader::headerChecksum), HeaderChecksum(after));

  // Same records with a new count and the same stale checksum; Write replaces both the file and
  // the baseline.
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
  // Read as little-endian words, 0xFFF0 + 0x0010 is exactly 65536, so with 3 and 2 the total is
  // 65541, whose low 16 bits are 5.
  defs.date(0, 0, 0).virusCount(2).headerBytes(0, {0xF0, 0xFF, 0x10, 0x00});
  Write(defs);
  EXPECT_EQ(Delete("Nobody"), 0);
  EXPECT_EQ(Peek16(ReadFileBytes(path), DefFileHeader::headerChecksum), 5);
}

// A pass that fails part-way still corrects the header for the records it
// marked; only a scan that never started leaves the file untouched.
TEST_F(DeleteTest, FailuresReturnMinusOneAndCorrectTheHeaderForWhatWasMarked) {
  // op and nth choose which file operation fails or, with shorten, is cut short;
  // markedBeforeFailure lists marks that must survive, and headerCorrected says whether the header
  // must reflect them.
  struct Row {
    const char* what;
    FileOp op;
    unsigned nth;
    bool shorten;
    std::set<size_t> markedBeforeFailure;
    bool headerCorrected;
  } rows[] = {
      {"third record read fails", FileOp::Read, 3, false, {0}, true},
      {"second record write fails", FileOp::Write, 2, false, {0}, true},
      {"move back to the matched record fails", FileOp::Seek, 2, false, {}, true},
      {"first move fails", FileOp::Seek, 1, false, {}, false},
      {"second record write is short", FileOp::Write, 2, true, {0}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DefinitionsBuilder defs = PatternedHeader();
    // Matches at 0, 2 and 3 with Other between them: a failing third read or second write comes
    // after record 0 is marked and before record 2 is.
    defs.add(Record("Kavor"));
    defs.add(Record("Other"));
    defs.add(Record("Kavor"));
    defs.add(Record("Kavor"));
    // 30 is well above any mark count here, so header corrections are plain decrements.
    defs.virusCount(30);
    Write(defs);
    if (row.shorten)
      win16::test::ShortenNthFileOp(row.op, row.nth, 40);
    else
      win16::test::FailNthFileOp(row.op, row.nth);
    EXPECT_EQ(Delete("Kavor"), -1);
    // Hooks are cleared before reading back, so ReadFileBytes is not itself made to fail.
    win16::test::ResetHooks();

    // When the scan never started, the expected file is the baseline byte for byte.
    Bytes expected = row.headerCorrected ? ExpectedAfterDeletion(before, row.markedBeforeFailure) : before;
    if (row.shorten) {  // the short write reached the file as far as it went
      // The short write let 40 bytes through, so the first 40 bytes of record 2's marked form
      // overlay the expected file at record 2's offset, with the rest of that record keeping its
      // old bytes.
      const Bytes torn = file_model::MarkedRecord(before, 2);
      std::copy(torn.begin(), torn.begin() + 40, expected.begin() + long(file_model::RecordAt(2)));
    }
    EXPECT_EQ(ReadFileBytes(path), expected);
  }
}

TEST_F(DeleteTest, EmptyNameLeavesTheFileUntouched) {
  DefinitionsBuilder defs;
  defs.add(Record(""));
  Write(defs);
  // An empty name is refused with -1 before any read or write, as the operation counts confirm.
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
  // The third move is the one to virusCount, so the record's mark is already on disk when it
  // fails.
  win16::test::FailNthFileOp(FileOp::Seek, 3);
  // The header failure is not reported: the return is still the one marked record.
  EXPECT_EQ(Delete("Kavor"), 1);

  Bytes expected = ExpectedAfterDeletion(before, {0});
  // The count keeps its old value 9, and the checksum is expected to fit the header as it then
  // stands, so it is recomputed after the count is restored.
  Poke16(expected, DefFileHeader::virusCount, 9);
  Poke16(expected, DefFileHeader::headerChecksum, HeaderChecksum(expected));
  EXPECT_EQ(ReadFileBytes(path), expected);
}

// ADDQ30 walks an in-memory virus table.
class AddQ30Test : public DeleteTest {
 protected:
  // One table entry to place: a name and its status word.
  struct Entry {
    std::string name;
    uint16_t status;
  };

  // Entries in one global block with its terminator; a leading run of
  // filler entries pushes the given ones past 64 KB when asked.
  void BuildTable(const std::vector<Entry>& entries, DWORD filler = 0) {
    // One slot more than the entries, for the terminator; GHND gives a zero-filled block, so the
    // terminator's fields other than infoIndex stay zero.
    DWORD count = filler + static_cast<DWORD>(entries.size());
    table = GlobalAlloc(GHND, (count + 1) * VirusEntry::size);
    ASSERT_NE(table, 0);
    base = GlobalLock(table);
    for (DWORD i = 0; i < count; ++i) {
      // HugeOffset lets entry offsets run past 64 KB within the one block, which the filler rows
      // need.
      FARPTR e = HugeOffset(base, i * VirusEntry::size);
      const Entry& src = i < filler ? Entry{"Filler", 0} : entries[i - filler];
      FarStoreString(e + VirusEntry::name, src.name);
      FarPokeW(e + VirusEntry::status, src.status);
      // Each entry's infoIndex is its position in the table, fillers included.
      FarPokeW(e + VirusEntry::infoIndex, static_cast<WORD>(i));
    }
    FarPokeW(HugeOffset(base, count * VirusEntry::size) + VirusEntry::infoIndex,
             VirusEntry::terminatorIndex);
    // The size includes the terminator, so TableBytes snapshots it too.
    tableSize = (count + 1) * VirusEntry::size;
  }

  // Snapshot used to check that ADDQ30 leaves the table unchanged.
  Bytes TableBytes() {
    Bytes bytes(tableSize);
    HugeRead(base, bytes.data(), tableSize);
    return bytes;
  }

  void FreeTable() {
    // Resetting table to 0 lets both the row loop and TearDown call this without freeing twice.
    if (!table) return;
    GlobalUnlock(table);
    GlobalFree(table);
    table = 0;
  }

  void TearDown() override {
    // The table is freed before the hooks are reset.
    FreeTable();
    DeleteTest::TearDown();
  }

  HGLOBAL table = 0;
  FARPTR base;
  DWORD tableSize = 0;
};

// ADDQ30 gives 1 only when records were marked; every marked entry's name
// is written in one pass, as sequential passes would leave the file.
TEST_F(AddQ30Test, MarksTheRecordsOfEveryPendingNameInOnePass) {
  // Hundreds of names alike but for their last characters, some of them
  // differing only past the 16th: every third one pending.
  std::vector<DefRecord> manyRecords;
  std::vector<Entry> manyEntries;
  std::set<size_t> manyMarked;
  // Odd indices give "Long-named virus #" plus the number, 18 characters before the digits, so
  // those names differ only from the 19th character on; even ones give "V" plus the number; every
  // index divisible by 3 is pending, whichever form it has.
  for (size_t i = 0; i < 600; ++i) {
    const std::string name = (i % 2 ? "Long-named virus #" : "V") + std::to_string(i);
    manyRecords.push_back(Record(name));
    manyEntries.push_back({name, i % 3 == 0 ? DeletedMark : uint16_t{0}});
    if (i % 3 == 0) manyMarked.insert(i);
  }
  // A marked of nullopt requires the file exactly as written, stale checksum included; an empty
  // set requires what ExpectedAfterDeletion gives with nothing marked; result is 1 only in rows
  // where some record is marked.
  struct Row {
    const char* what;
    std::vector<DefRecord> records;
    std::vector<Entry> entries;
    DWORD filler;  // entries before the given ones
    INT result;
    std::optional<std::set<size_t>> marked;  // none: the file is untouched
  } rows[] = {
      {"marked entries only",
       {Record("Kavor"), Record("Zelbo"), Record("Kavor", KindBoot), Record("Murin")},
       {{"Kavor", DeletedMark}, {"Zelbo", 0}, {"Murin", DeletedMark}, {"Nobody", HiddenMark}},
       0, 1, std::set<size_t>{0, 2, 3}},
      {"any order, a name twice",
       {Record("Kavor"), Record("Zelbo"), Record("Murin")},
       {{"Murin", DeletedMark}, {"Kavor", DeletedMark}, {"Murin", DeletedMark}},
       0, 1, std::set<size_t>{0, 2}},
      {"a record deleted before is not counted again",
       {Record("Kavor", KindGeneric, DeletedMark), Record("Kavor")},
       {{"Kavor", DeletedMark}},
       0, 1, std::set<size_t>{1}},
      {"no marked entry", {Record("Kavor")}, {{"Kavor", 0}, {"Zelbo", HiddenMark}}, 0, 0, std::nullopt},
      {"a name no record bears", {Record("Kavor")}, {{"Nobody", DeletedMark}}, 0, 0, std::set<size_t>{}},
      {"only deleted records bear it",
       {Record("Kavor", KindGeneric, DeletedMark)},
       {{"Kavor", DeletedMark}},
       0, 0, std::set<size_t>{}},
      {"an empty name", {Record("Kavor")}, {{"", DeletedMark}}, 0, 0, std::nullopt},
      {"hundreds of alike names", manyRecords, manyEntries, 0, 1, manyMarked},
      {"entries beyond the first 64 KB", {Record("Filler"), Record("Kavor")}, {{"Kavor", DeletedMark}},
       2100, 1, std::set<size_t>{1}},  // 2100 * 32 bytes > 64 KB
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DefinitionsBuilder defs = PatternedHeader();
    for (const DefRecord& r : row.records) defs.add(r);
    // The deliberately wrong checksum tells a file left alone from one whose header was rewritten.
    defs.checksum(0xBAD0);
    Write(defs);
    // With filler 2100 the given entries start at 2100 × 32 = 67200 bytes, past 64 KB; filler
    // entries have status 0, so the "Filler" record stays unmarked.
    BuildTable(row.entries, row.filler);
    Bytes tableBefore = TableBytes();

    EXPECT_EQ(ADDQ30(base, FarText(path)), row.result);
    EXPECT_EQ(ReadFileBytes(path), row.marked ? ExpectedAfterDeletion(before, *row.marked) : before);
    EXPECT_EQ(TableBytes(), tableBefore);
    // SetCursor returns the cursor it replaces, so this checks that the arrow was current after
    // ADDQ30 returned.
    EXPECT_EQ(SetCursor(LoadCursor(0, IDC_ARROW)), LoadCursor(0, IDC_ARROW)) << "the arrow is back";
    // Freed per row so the next BuildTable starts with a fresh block.
    FreeTable();
  }
}

TEST_F(AddQ30Test, WithoutHostMemoryForTheFileCacheEveryNameIsStillWritten) {
  DefinitionsBuilder defs = PatternedHeader();
  defs.add(Record("Kavor"));
  defs.add(Record("Zelbo"));
  defs.add(Record("Murin"));
  Write(defs);
  BuildTable({{"Kavor", DeletedMark}, {"Zelbo", 0}, {"Murin", DeletedMark}});
  // Host memory is exhausted only around the ADDQ30 call and restored before the file is read
  // back.
  win16::test::ExhaustHostMemory(true);
  EXPECT_EQ(ADDQ30(base, FarText(path)), 1);
  win16::test::ExhaustHostMemory(false);
  // Both pending names are still marked; Zelbo, with status 0, is not.
  EXPECT_EQ(ReadFileBytes(path), ExpectedAfterDeletion(before, std::set<size_t>{0, 2}));
}

TEST_F(AddQ30Test, AFileThatCannotBeWrittenGivesZero) {
  DefinitionsBuilder defs;
  defs.add(Record("Kavor"));
  Write(defs);
  BuildTable({{"Kavor", DeletedMark}});
  // A path in the temporary directory that was never written.
  EXPECT_EQ(ADDQ30(base, FarText(dir.file("NONE.DAT"))), 0) << "no such file";

  // Only the first read fails, so a later call runs normally.
  win16::test::FailNthFileOp(FileOp::Read, 1);  // the pass's first record
  EXPECT_EQ(ADDQ30(base, FarText(path)), 0);
  // WriteDeletions on the same table and file is expected to report Written once the failure has
  // passed.
  EXPECT_EQ(WriteDeletions(base, FarText(path)), DeletionOutcome::Written) << "the next try succeeds";
}

}  // namespace

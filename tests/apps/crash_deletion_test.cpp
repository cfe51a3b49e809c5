// A deletion killed part-way. viruslist deletes six lines of a large list
// and writes them with OK in one pass; the program is killed dead just before one of
// its writes into the definitions file, at every such moment in turn (the
// file can change at no other). Each time, every record must be untouched
// or marked exactly as documented, the header as far along as the writes
// that happened took it, and the next deletion pass must make the header's
// checksum right again.
#include <gtest/gtest.h>

#include <set>

#include "crash_tracer.h"
#include "model/file_model.h"
#include "viruslist_run.h"

using fixtures::Bytes;

namespace {

constexpr size_t kRecords = 800;  // a body of more than 64 KB

// Names that sort before every other, so that deleting the first line six
// times takes them in this order. Aa03 is borne by two records, listed as
// two lines: both are marked once.
struct Doomed {
  const char* name;
  size_t record;
};
constexpr Doomed kDoomed[] = {{"Aa00", 0},   {"Aa01", kRecords - 1}, {"Aa02", 400},
                              {"Aa03", 100}, {"Aa03", 700},          {"Aa04", 680}};
const std::vector<std::string> kPassOrder = {"Aa00", "Aa01", "Aa02", "Aa03", "Aa03", "Aa04"};

// Distinct bytes in every record, so that any byte written by mistake shows.
Bytes LargeDefinitions() {
  fixtures::DefinitionsBuilder defs;
  for (size_t k = 0; k < kRecords; ++k) {
    std::string name = "V" + std::to_string(1000 + k);
    for (const Doomed& d : kDoomed)
      if (d.record == k) name = d.name;
    Bytes raw(VirusDefRecord::size);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = uint8_t(k * 7 + i * 13 + 1);
    defs.add({.name = name, .infoIndex = uint16_t(1 + k % 0x0E00), .kind = uint16_t(k % 3), .raw = raw});
  }
  defs.virusCount(uint16_t(kRecords));
  return defs.bytes();
}

size_t RecordAt(size_t k) { return DefFileHeader::size + k * VirusDefRecord::size; }

std::string NameOf(const Bytes& file, size_t k) {
  return reinterpret_cast<const char*>(&file[RecordAt(k) + VirusDefRecord::name]);
}

struct Write {
  size_t at;
  Bytes bytes;
};

// The writes of the deletion, in order: one pass marks each record of a
// doomed name in file order, then virusCount, then the checksum.
std::vector<Write> DocumentedWrites(const Bytes& original) {
  const std::set<std::string> doomed(kPassOrder.begin(), kPassOrder.end());
  std::vector<Write> writes;
  std::vector<size_t> marked;
  for (size_t k = 0; k < kRecords; ++k) {
    if (!doomed.count(NameOf(original, k))) continue;
    writes.push_back({RecordAt(k), file_model::MarkedRecord(original, k)});
    marked.push_back(k);
  }
  const Bytes after = file_model::AfterMarking(original, marked);
  writes.push_back({DefFileHeader::virusCount, Bytes(after.begin() + 36, after.begin() + 38)});
  writes.push_back({DefFileHeader::headerChecksum, Bytes(after.begin() + 34, after.begin() + 36)});
  return writes;
}

Bytes AfterWrites(Bytes file, const std::vector<Write>& writes, size_t count) {
  for (size_t i = 0; i < count; ++i) std::copy(writes[i].bytes.begin(), writes[i].bytes.end(), file.begin() + long(writes[i].at));
  return file;
}

// Every record is either as it was or marked exactly; only the doomed
// names are ever marked.
void ExpectRecordsUntouchedOrMarked(const Bytes& original, const Bytes& after) {
  ASSERT_EQ(after.size(), original.size());
  const std::set<std::string> doomed(kPassOrder.begin(), kPassOrder.end());
  for (size_t k = 0; k < kRecords; ++k) {
    const Bytes record(after.begin() + long(RecordAt(k)), after.begin() + long(RecordAt(k + 1)));
    const bool untouched = std::equal(record.begin(), record.end(), original.begin() + long(RecordAt(k)));
    const bool marked = doomed.count(NameOf(original, k)) && record == file_model::MarkedRecord(original, k);
    EXPECT_TRUE(untouched || marked) << "record " << k << " (" << NameOf(original, k) << ") is damaged";
  }
}

// Another pass, for a name no record bears, as the next deletion would make.
void DeleteNobody(const std::string& path) {
  HFILE file = _lopen(FarText(path), READ_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  BYTE buffer[VirusDefRecord::size];
  MappedBuffer bufferPtr(buffer, sizeof buffer);
  EXPECT_EQ(SCN4_DELETE(file, bufferPtr, FarText("Nobody")), 0);
  _lclose(file);
}

class CrashDuringDeletion : public ::testing::Test {
 protected:
  void SetUp() override {
    defsPath = dir.write("VIRSCAN.DAT", original);
    fixtures::InfoFileBuilder info;
    info.add("", "");
    infoPath = dir.write("VIRSCAN.INF", info.bytes());
    std::string script = "select 114 0\n";
    for (size_t i = 0; i < kPassOrder.size(); ++i) script += "click 112\nkey Enter\n";
    script += "click 1\n";
    scriptPath = dir.write("delete.txt", Bytes(script.begin(), script.end()));
  }

  crash::TracedRun Run(unsigned writesAllowed) {
    fixtures::WriteFileBytes(defsPath, original);
    return crash::RunUntilWrite({VIRUSLIST_BINARY, "--defs", defsPath, "--info", infoPath, "--script", scriptPath},
                                defsPath, writesAllowed, dir.file("out.txt"), dir.file("err.txt"));
  }
  bool CannotTrace(const crash::TracedRun& run) { return !run.killed && run.status == crash::kCannotTrace; }

  fixtures::TempDir dir;
  const Bytes original = LargeDefinitions();
  const std::vector<Write> writes = DocumentedWrites(original);
  std::string defsPath, infoPath, scriptPath;
};

TEST_F(CrashDuringDeletion, UninterruptedRunMakesExactlyTheDocumentedWrites) {
  const crash::TracedRun run = Run(crash::kNoKill);
  if (CannotTrace(run)) GTEST_SKIP() << "this system does not let a test trace a program";
  ASSERT_FALSE(run.killed);
  EXPECT_EQ(run.status, 0) << run.err;
  const Bytes out = fixtures::ReadFileBytes(dir.file("out.txt"));
  EXPECT_EQ(std::string(out.begin(), out.end()), "VIRUSLIST returned 1\n");
  EXPECT_EQ(run.writes, writes.size());
  EXPECT_EQ(fixtures::ReadFileBytes(defsPath), AfterWrites(original, writes, writes.size()));
}

TEST_F(CrashDuringDeletion, KilledAtAnyWriteLeavesRecordsWholeAndTheNextPassMendsTheHeader) {
  for (unsigned n = 0; n < writes.size(); ++n) {
    SCOPED_TRACE("killed after " + std::to_string(n) + " writes");
    const crash::TracedRun run = Run(n);
    if (CannotTrace(run)) GTEST_SKIP() << "this system does not let a test trace a program";
    ASSERT_TRUE(run.killed) << "the program ended after " << run.writes << " writes: " << run.err;

    const Bytes after = fixtures::ReadFileBytes(defsPath);
    ExpectRecordsUntouchedOrMarked(original, after);
    EXPECT_EQ(after, AfterWrites(original, writes, n));

    DeleteNobody(defsPath);
    const Bytes mended = fixtures::ReadFileBytes(defsPath);
    EXPECT_EQ(fixtures::Peek16(mended, DefFileHeader::headerChecksum), fixtures::HeaderChecksum(mended));
    EXPECT_EQ(fixtures::Peek16(mended, DefFileHeader::virusCount), fixtures::Peek16(after, DefFileHeader::virusCount));
    EXPECT_TRUE(std::equal(mended.begin() + DefFileHeader::size, mended.end(), after.begin() + DefFileHeader::size))
        << "the mending pass changed a record";
  }
}

}  // namespace

// A deletion killed part-way. viruslist deletes six lines of a large list
// and writes them with OK; the program is killed dead just before and just
// after each of its steps in the definitions file's folder (each write,
// sync, rename and removal), at every such moment in turn. Each time the
// file under its name must be exactly the old or exactly the new one, the
// next program to write it must clear what the killed one left, and the
// deletion must then work.
#include <gtest/gtest.h>

#include <filesystem>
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
const std::vector<std::string> kDeleted = {"Aa00", "Aa01", "Aa02", "Aa03", "Aa04"};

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

class CrashDuringDeletion : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = dir.file("data");
    std::filesystem::create_directory(folder);
    defsPath = dir.write("data/VIRSCAN.DAT", original);
    fixtures::InfoFileBuilder info;
    info.add("", "");
    infoPath = dir.write("data/VIRSCAN.INF", info.bytes());
    std::string script = "select 114 0\n";
    for (size_t i = 0; i < std::size(kDoomed); ++i) script += "click 112\nkey Enter\n";
    script += "click 1\n";
    scriptPath = dir.write("delete.txt", Bytes(script.begin(), script.end()));
  }

  std::vector<std::string> Options() const { return {"--defs", defsPath, "--info", infoPath, "--script", scriptPath}; }
  crash::TracedRun Run(unsigned step, crash::Moment moment) {
    fixtures::WriteFileBytes(defsPath, original);
    std::vector<std::string> args = Options();
    args.insert(args.begin(), VIRUSLIST_BINARY);
    return crash::RunUntilStep(args, folder, step, moment, dir.file("out.txt"), dir.file("err.txt"));
  }
  bool CannotTrace(const crash::TracedRun& run) { return !run.killed && run.status == crash::kCannotTrace; }
  std::string Output() {
    const Bytes out = fixtures::ReadFileBytes(dir.file("out.txt"));
    return std::string(out.begin(), out.end());
  }

  fixtures::TempDir dir;
  const Bytes original = LargeDefinitions();
  const Bytes deleted = file_model::DeleteNames(original, kDeleted).file;
  std::string folder, defsPath, infoPath, scriptPath;
};

TEST_F(CrashDuringDeletion, UninterruptedRunWritesTheDeletionsAndLeavesNothingBeside) {
  const crash::TracedRun run = Run(crash::kNoKill, crash::Moment::BeforeStep);
  if (CannotTrace(run)) GTEST_SKIP() << "this system does not let a test trace a program";
  ASSERT_FALSE(run.killed);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Output(), "VIRUSLIST returned 1\n");
  EXPECT_EQ(fixtures::ReadFileBytes(defsPath), deleted);
  EXPECT_EQ(dir.entries("data"), (std::set<std::string>{"VIRSCAN.DAT", "VIRSCAN.INF"}));
  // At least the copy, a write of what changed, its sync, the rename and
  // the folder's sync.
  EXPECT_GE(run.steps, 5u);
}

TEST_F(CrashDuringDeletion, KilledAroundAnyStepLeavesTheOldOrTheNewFileAndTheNextRunWorks) {
  const crash::TracedRun whole = Run(crash::kNoKill, crash::Moment::BeforeStep);
  if (CannotTrace(whole)) GTEST_SKIP() << "this system does not let a test trace a program";
  for (unsigned step = 0; step < whole.steps; ++step) {
    for (crash::Moment moment : {crash::Moment::BeforeStep, crash::Moment::AfterStep}) {
      SCOPED_TRACE("killed " + std::string(moment == crash::Moment::BeforeStep ? "before" : "after") + " step " +
                   std::to_string(step) + " of " + std::to_string(whole.steps));
      const crash::TracedRun run = Run(step, moment);
      ASSERT_TRUE(run.killed) << "the program ended after " << run.steps << " steps: " << run.err;

      const Bytes after = fixtures::ReadFileBytes(defsPath);
      EXPECT_TRUE(after == original || after == deleted) << "the file under its name is neither old nor new";

      // The next program to write the file clears what was left beside it.
      const viruslist::ProgramRun next = viruslist::RunProgram(dir, Options());
      EXPECT_EQ(next.status, 0) << next.err;
      EXPECT_EQ(dir.entries("data"), (std::set<std::string>{"VIRSCAN.DAT", "VIRSCAN.INF"}));
      if (after == original) {
        EXPECT_EQ(next.out, "VIRUSLIST returned 1\n");
        EXPECT_EQ(fixtures::ReadFileBytes(defsPath), deleted);
      }
    }
  }
}

}  // namespace

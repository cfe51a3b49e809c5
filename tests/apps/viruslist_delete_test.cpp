// Deleting from the Virus List: the question, the line that goes and the
// one selected after it, the counts, and what OK and Cancel do to the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "model/file_model.h"
#include "viruslist_run.h"

using namespace viruslist;
using fixtures::Bytes;

namespace {

constexpr uint16_t kHeaderCount = 30;

// Five live viruses, sorted as listed: Arvo, Bexa, Cimo, Dron, Eska. Bexa
// and Dron infect programs, Cimo alone is polymorphic.
void AddFive(Session& s) {
  s.defs.virusCount(kHeaderCount);
  s.defs.add({.name = "Eska", .infoIndex = 1});
  s.defs.add({.name = "Cimo", .infoIndex = 2, .flags = Polymorphic});
  s.defs.add({.name = "Arvo", .infoIndex = 3});
  s.defs.add({.name = "Dron", .infoIndex = 4, .flags = InfectsCom});
  s.defs.add({.name = "Bexa", .infoIndex = 5, .flags = InfectsExe});
}

std::string Count(unsigned n) { return std::to_string(n) + " Viruses Displayed\n"; }

std::vector<std::string> Programs(const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  for (const std::string& name : names) lines.push_back(ListLine(name, "Programs"));
  return lines;
}

struct DeletionCase {
  const char* label;
  int category;
  int line;
  const char* name;
  std::vector<std::string> linesAfter;
  int selectedAfter;
  unsigned countAfter;
};

void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.label; }

class LineDeletion : public ::testing::TestWithParam<DeletionCase> {};

// The question names the virus; Yes removes its line, selects the line that
// took its place (or the new last one) and lowers the count shown; "All
// Viruses" loses one from the header's count either way.
TEST_P(LineDeletion, RemovesTheLineAndMovesTheSelection) {
  const DeletionCase& c = GetParam();
  Session s;
  AddFive(s);
  const std::string list = std::to_string(kListBox + c.category);
  std::string script;
  if (c.category != 0) script += "select 102 " + std::to_string(c.category) + "\n";
  script += "select " + list + " " + std::to_string(c.line) + "\nclick 112\ntext 102\nkey Enter\n";
  script += "lines " + list + "\nstate " + list + "\ntext 105\n";
  if (c.category != 0) script += "select 102 0\ntext 105\n";
  script += "key Esc\n";

  std::string expected =
      Question(c.name) + LinesBlock(Programs(c.linesAfter)) +
      "checked=0 enabled=1 visible=1 focus=0 default=0 selected=" + std::to_string(c.selectedAfter) + "\n" +
      Count(c.countAfter);
  if (c.category != 0) expected += Count(kHeaderCount - 1);
  ProgramRun run = s.run(script);
  EXPECT_EQ(run.out, expected + Returned(0));
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineDeletion,
    ::testing::Values(DeletionCase{"Middle", 0, 2, "Cimo", {"Arvo", "Bexa", "Dron", "Eska"}, 2, kHeaderCount - 1},
                      DeletionCase{"First", 0, 0, "Arvo", {"Bexa", "Cimo", "Dron", "Eska"}, 0, kHeaderCount - 1},
                      DeletionCase{"Last", 0, 4, "Eska", {"Arvo", "Bexa", "Cimo", "Dron"}, 3, kHeaderCount - 1},
                      DeletionCase{"LastOfAnotherCategory", 2, 1, "Dron", {"Bexa"}, 0, 1},
                      DeletionCase{"OnlyLine", 5, 0, "Cimo", {}, -1, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(VirusListDelete, NoLeavesTheListAsItWas) {
  Session s;
  AddFive(s);
  ProgramRun run = s.run("select 114 1\nclick 112\nkey Esc\nlines 114\nstate 114\ntext 105\nkey Esc\n");
  EXPECT_EQ(run.out, LinesBlock(Programs({"Arvo", "Bexa", "Cimo", "Dron", "Eska"})) +
                         "checked=0 enabled=1 visible=1 focus=0 default=0 selected=1\n" + Count(kHeaderCount) +
                         Returned(0));
}

// A list box filled before the deletion keeps the line: deleting it there
// asks again and lowers the counts again.
TEST(VirusListDelete, DeletingAgainInAnOlderListBoxAsksAgain) {
  Session s;
  AddFive(s);
  ProgramRun run = s.run(
      "select 102 2\nselect 102 0\n"
      "select 114 1\nclick 112\nkey Enter\n"
      "select 102 2\nlines 116\nselect 116 0\nclick 112\ntext 102\nkey Enter\ntext 105\n"
      "select 102 0\ntext 105\nkey Esc\n");
  EXPECT_EQ(run.out, LinesBlock(Programs({"Bexa", "Dron"})) + Question("Bexa") + Count(1) +
                         Count(kHeaderCount - 2) + Returned(0));
}

// A header that counts fewer viruses than are listed: the count shown
// stops at 0 instead of wrapping.
TEST(VirusListDelete, TheCountShownNeverFallsBelowZero) {
  Session s;
  AddFive(s);
  s.defs.virusCount(1);
  ProgramRun run = s.run("select 114 0\nclick 112\nkey Enter\ntext 105\nclick 112\nkey Enter\ntext 105\nkey Esc\n");
  EXPECT_EQ(run.out, Count(0) + Count(0) + Returned(0));
}

// --- What reaches the file ---------------------------------------------

// The file's modification time, to tell a rewrite from no write at all.
timespec ModifiedAt(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mtim;
}

constexpr timespec kOldTime = {946684800, 0};  // 2000-01-01

void SetOldModificationTime(const std::string& path) {
  timespec times[2] = {kOldTime, kOldTime};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

bool SameTime(timespec a, timespec b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Records whose scanner bytes are all set, so every change deletion makes
// shows; the header's checksum is stale to begin with.
class DeletionWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    s.defs.virusCount(kHeaderCount).checksum(0x1234);
    add("Trelm", KindBoot, 0);              // 0: deleted under "Program Viruses"
    add("Vosk", KindGeneric, 0);            // 1
    add("Trelm", KindGeneric, HiddenMark);  // 2: never listed, still matched
    add("Trelm.B", KindGeneric, 0);         // 3: a longer name: untouched
    add("Vosk", KindGenericAlt, 0);         // 4: the same name again
    add("Ulo", KindMacintosh, 0);           // 5: deleted under "Macintosh Viruses"
    // An incomplete record naming Vosk is neither read nor changed.
    Bytes tail(60, 0x5A);
    std::copy_n("Vosk", 5, tail.begin() + VirusDefRecord::name);
    s.defs.trailing(tail);
    original = fixtures::ReadFileBytes(s.defsPath());
    SetOldModificationTime(s.defsPath());
  }

  void add(const std::string& name, uint16_t kind, uint16_t status) {
    Bytes raw(96);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(0x40 + i);
    s.defs.add({.name = name, .infoIndex = 1, .kind = kind, .status = status, .flags = InfectsExe, .raw = raw});
  }

  Bytes expectedAfterDeleting(const std::vector<size_t>& records) const {
    return file_model::AfterMarking(original, records);
  }

  Session s;
  Bytes original;
};

// Listed as: Trelm, Trelm.B, Ulo, Vosk, Vosk; under "Program Viruses" the
// same without Ulo.
constexpr char kDeleteThree[] =
    "select 102 2\nselect 116 0\nclick 112\nkey Enter\n"   // Trelm
    "select 102 7\nclick 112\nkey Enter\n"                 // Ulo
    "select 102 0\nselect 114 3\nclick 112\nkey Enter\n";  // one Vosk

TEST_F(DeletionWrite, OkWritesEveryRecordOfEachDeletedName) {
  ProgramRun run = s.run(std::string(kDeleteThree) + "click 1\n");
  EXPECT_EQ(run.out, Returned(1));
  EXPECT_EQ(run.status, 0);
  Bytes after = fixtures::ReadFileBytes(s.defsPath());
  EXPECT_EQ(after, expectedAfterDeleting({0, 1, 2, 4, 5}));
}

TEST_F(DeletionWrite, CancelWritesNothing) {
  ProgramRun run = s.run(std::string(kDeleteThree) + "click 2\n");
  EXPECT_EQ(run.out, Returned(0));
  EXPECT_EQ(fixtures::ReadFileBytes(s.defsPath()), original);
  EXPECT_TRUE(SameTime(ModifiedAt(s.defsPath()), kOldTime));
}

TEST_F(DeletionWrite, OkWithoutDeletionsLeavesTheFileUntouched) {
  ProgramRun run = s.run("select 114 1\nclick 112\nkey Esc\nclick 1\n");
  EXPECT_EQ(run.out, Returned(0));
  EXPECT_EQ(fixtures::ReadFileBytes(s.defsPath()), original);
  EXPECT_TRUE(SameTime(ModifiedAt(s.defsPath()), kOldTime)) << "the file was rewritten";
}

// --- Two programs deleting at once ----------------------------------------

// Whether some process waits for a lock on the file with this inode.
bool SomeoneWaitsToLock(ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string suffix = ":" + std::to_string(inode);
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") == std::string::npos) continue;
    std::istringstream words(line);
    for (std::string word; words >> word;)
      if (word.size() > suffix.size() && word.compare(word.size() - suffix.size(), suffix.size(), suffix) == 0)
        return true;
  }
  return false;
}

// This test writes the file through the runtime and holds it open while a
// viruslist deletes another virus with OK. viruslist waits for the file and
// then marks its records in the file as this test left it: both deletions
// are in the file, whichever order they end in.
TEST(VirusListDelete, TwoDeletionsAtOnceBothReachTheFile) {
  Session s;
  AddFive(s);
  const Bytes original = fixtures::ReadFileBytes(s.defsPath());
  struct stat st {};
  ASSERT_EQ(stat(s.defsPath().c_str(), &st), 0);

  HFILE mine = _lopen(FarText(s.defsPath()), READ_WRITE);
  ASSERT_NE(mine, HFILE_ERROR);
  std::atomic<bool> finished{false};
  ProgramRun theirs;
  std::thread other([&] {
    theirs = s.run("select 114 0\nclick 112\nkey Enter\nclick 1\n");  // Arvo
    finished = true;
  });
  // Until viruslist waits for the file (or, were there no lock, has ended).
  while (!finished && !SomeoneWaitsToLock(st.st_ino)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  BYTE buffer[VirusDefRecord::size];
  MappedBuffer bufferPtr(buffer, sizeof buffer);
  EXPECT_EQ(SCN4_DELETE(mine, bufferPtr, FarText("Dron")), 1);
  EXPECT_EQ(_lclose(mine), 0);
  other.join();

  EXPECT_EQ(theirs.out, Returned(1));
  EXPECT_EQ(fixtures::ReadFileBytes(s.defsPath()), file_model::DeleteNames(original, {"Arvo", "Dron"}).file);
}

}  // namespace

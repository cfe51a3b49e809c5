// The Virus List's failures that only an in-process test can bring about:
// global memory running out for the dialog record or the table, and
// deletions that can't be written on OK.
#include <gtest/gtest.h>

#include "virus_info_fixture.h"
#include "win16/testhooks.h"

namespace infotest {
namespace {

constexpr INT kMessageText = 1000;  // a message box's text
constexpr INT kDelete = 112;
constexpr char kNoMemory[] = "Couldn't allocate enough memory";
constexpr char kNotWritten[] = "Couldn't write the deletions to the virus definitions file";

class VirusListFailureTest : public VirusInfoTest {
 protected:
  // Runs VIRUSLIST with at most `spare` bytes of global memory to spend;
  // returns its result, and checks that everything taken was given back.
  INT RunWithSpareMemory(DWORD spare) {
    const std::string defsPath = dir.write("VIRSCAN.DAT", defs.bytes());
    infoPath = missingInfoFile ? dir.file("MISSING.INF") : dir.write("VIRSCAN.INF", info.bytes());
    FarText defsText(defsPath), infoText(infoPath);
    std::vector<BYTE> block(VirusListParams::size);
    MappedBuffer params(block.data(), DWORD(block.size()));
    FarPokeD(params.get() + VirusListParams::definitionsPath, defsText.get().value);
    FarPokeD(params.get() + VirusListParams::infoFilePath, infoText.get().value);
    FarPokeW(params.get() + VirusListParams::showMacViruses, 1);

    const DWORD before = win16::test::GlobalMemoryInUse();
    win16::test::SetGlobalMemoryLimit(before + spare);
    const INT result = VIRUSLIST(params.get());
    win16::test::SetGlobalMemoryLimit(0);
    EXPECT_EQ(win16::test::GlobalMemoryInUse(), before) << "global memory left allocated";
    return result;
  }

  // Reads the text of each of the next message boxes and closes it.
  void WatchMessages(int boxes) {
    for (int i = 0; i < boxes; ++i)
      Then([this] {
        messages.push_back(Text(kMessageText));
        driver.key(VK_RETURN);
      });
  }

  bool missingInfoFile = false;
  std::vector<std::string> messages;
};

TEST_F(VirusListFailureTest, NoMemoryForTheDialogRecordEndsBeforeTheFilesAreChecked) {
  Add({.name = "Kavor"});
  // With the information file missing, a check of the files would say so
  // first; only the record's failure may show.
  missingInfoFile = true;
  WatchMessages(1);
  EXPECT_EQ(RunWithSpareMemory(1), 0);
  EXPECT_EQ(messages, std::vector<std::string>{kNoMemory});
}

TEST_F(VirusListFailureTest, NoMemoryForTheTableReportsAndEnds) {
  for (int i = 0; i < 400; ++i) Add({.name = "Virus" + std::to_string(i)});
  WatchMessages(1);
  // Room for the dialog record, none for 400 records.
  EXPECT_EQ(RunWithSpareMemory(4096), 0);
  EXPECT_EQ(messages, std::vector<std::string>{kNoMemory});
}

TEST_F(VirusListFailureTest, TheSameRoomIsEnoughForASmallTable) {
  Add({.name = "Kavor"});
  std::string line;
  Then([&] { line = Line(kAllViruses, 0); });
  EXPECT_EQ(RunWithSpareMemory(4096), 0);
  EXPECT_EQ(line, "Kavor\tPrograms");
}

// OK ends with 0 when the deletions cannot be written, and tells the user
// before the dialog closes; the file stays as it was.
TEST_F(VirusListFailureTest, OkTellsTheUserWhenTheDeletionsCannotBeWritten) {
  using win16::test::FileOp;
  struct Row {
    const char* what;
    FileOp op;
    unsigned nth;  // from the click on OK
  } rows[] = {
      {"the file cannot be opened", FileOp::Open, 1},
      {"the pass cannot read a record", FileOp::Read, 1},
      {"the commit cannot sync the file", FileOp::Sync, 1},
      {"the commit cannot rename it into place", FileOp::Rename, 1},
  };
  Add({.name = "Arvo"});
  Add({.name = "Bexa"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    messages.clear();
    ClickLine(kAllViruses, 0);
    Click(kDelete);
    Key(VK_RETURN);
    Then([&] { win16::test::FailNthFileOp(row.op, row.nth); });
    Click(IDOK);
    WatchMessages(1);
    EXPECT_EQ(RunVirusList(), 0);
    win16::test::ResetHooks();
    EXPECT_EQ(messages, std::vector<std::string>{kNotWritten});
    EXPECT_EQ(fixtures::ReadFileBytes(dir.file("VIRSCAN.DAT")), defs.bytes());
  }
}

// A deletion that marks no record (another program deleted it first) is
// no failure: OK ends with 0 and shows nothing.
TEST_F(VirusListFailureTest, OkWithNothingLeftToMarkEndsQuietlyWithZero) {
  Add({.name = "Arvo"});
  Add({.name = "Bexa"});
  ClickLine(kAllViruses, 0);
  Click(kDelete);
  Key(VK_RETURN);
  Then([&] {
    fixtures::Bytes file = defs.bytes();
    fixtures::Poke16(file, DefFileHeader::size + VirusDefRecord::status, DeletedMark);
    fixtures::WriteFileBytes(dir.file("VIRSCAN.DAT"), file);
  });
  Click(IDOK);
  EXPECT_EQ(RunVirusList(), 0);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace infotest

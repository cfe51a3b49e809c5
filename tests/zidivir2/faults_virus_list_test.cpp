// The Virus List when the platform fails it: a file operation that fails
// while the list starts, and windows that cannot be created (every window
// handle in use) for the list itself, the Delete dialog or a category's
// list box. Whatever fails, the definitions file keeps its bytes.
#include <gtest/gtest.h>

#include <optional>

#include "virus_info_fixture.h"
#include "win16/testhooks.h"

namespace infotest {
namespace {

using win16::test::FileOp;

constexpr INT kMessageText = 1000;  // a message box's text
constexpr INT kDelete = 112;
constexpr INT kCountLine = 105;
constexpr char kDamaged[] = "Unable to view Virus List\n\nVirus List is missing or damaged";

// Takes every free window handle (hidden children of one hidden window),
// so that the next CreateWindow fails; gives them back when it goes.
class AllWindowHandlesTaken {
 public:
  AllWindowHandlesTaken() {
    holder_ = CreateWindow(FarText("STATIC"), FarText(""), WS_POPUP, 0, 0, 0, 0, 0, 0, 0, NULLFP);
    FarText className("STATIC"), text("");
    while (CreateWindow(className, text, WS_CHILD, 0, 0, 0, 0, holder_, 0, 0, NULLFP)) {
    }
  }
  ~AllWindowHandlesTaken() { DestroyWindow(holder_); }
  AllWindowHandlesTaken(const AllWindowHandlesTaken&) = delete;
  AllWindowHandlesTaken& operator=(const AllWindowHandlesTaken&) = delete;

 private:
  HWND holder_ = 0;
};

class VirusListFaults : public VirusInfoTest {
 protected:
  void SetUp() override {
    VirusInfoTest::SetUp();
    for (auto [name, flags] : {std::pair{"Arvo", InfectsCom}, {"Bexa", InfectsExe}, {"Cimo", Polymorphic}}) {
      Virus virus;
      virus.name = name;
      virus.flags = flags;
      Add(virus);
    }
  }

  // Runs the list and checks that it gave back its memory and left the
  // definitions file as it was.
  INT RunAndKeepTheFile() {
    const DWORD memoryBefore = win16::test::GlobalMemoryInUse();
    const INT result = RunVirusList();
    win16::test::ResetHooks();
    EXPECT_EQ(win16::test::GlobalMemoryInUse(), memoryBefore) << "global memory left allocated";
    EXPECT_EQ(fixtures::ReadFileBytes(dir.file("VIRSCAN.DAT")), defs.bytes());
    return result;
  }

  void ConfirmDeletionOfLine(WORD line) {
    ClickLine(kAllViruses, line);
    Click(kDelete);
    Key(VK_RETURN);
  }

  std::optional<AllWindowHandlesTaken> handlesTaken;
};

// Each open, move and read of the two files while the list starts, made
// to fail in turn: the check or the load reports the files as damaged,
// and the list ends with 0.
TEST_F(VirusListFaults, EveryFailedFileOperationAtTheStartIsReportedAndEnds) {
  const FileOp ops[] = {FileOp::Open, FileOp::Seek, FileOp::Read};
  const char* names[] = {"open", "move", "read"};
  unsigned counted[3] = {};
  Then([&] {
    for (int k = 0; k < 3; ++k) counted[k] = win16::test::FileOpCount(ops[k]);
  });
  ASSERT_EQ(RunAndKeepTheFile(), 0);

  for (int k = 0; k < 3; ++k) {
    ASSERT_GT(counted[k], 0u) << names[k];
    for (unsigned n = 1; n <= counted[k]; ++n) {
      SCOPED_TRACE(std::string(names[k]) + " " + std::to_string(n) + " of " + std::to_string(counted[k]) + " fails");
      std::vector<std::string> messages;
      Then([&] {
        messages.push_back(Text(kMessageText));
        driver.key(VK_RETURN);
      });
      win16::test::FailNthFileOp(ops[k], n);
      EXPECT_EQ(RunAndKeepTheFile(), 0);
      EXPECT_EQ(messages, std::vector<std::string>{kDamaged});
    }
  }
}

TEST_F(VirusListFaults, ListThatCannotBeCreatedReturnsMinusOne) {
  handlesTaken.emplace();
  EXPECT_EQ(RunAndKeepTheFile(), -1);
  handlesTaken.reset();
}

// VIRUSDEL's dialog cannot be created: the same as No. Nothing is marked,
// so OK writes nothing and returns 0.
TEST_F(VirusListFaults, DeleteDialogThatCannotBeCreatedDeletesNothing) {
  std::string countBefore, countAfter;
  ClickLine(kAllViruses, 1);
  Then([&] {
    countBefore = Text(kCountLine);
    handlesTaken.emplace();
  });
  Click(kDelete);
  Then([&] {
    handlesTaken.reset();
    countAfter = Text(kCountLine);
    EXPECT_EQ(Line(kAllViruses, 1), "Bexa\tPrograms");
  });
  Click(IDOK);
  EXPECT_EQ(RunAndKeepTheFile(), 0);
  EXPECT_EQ(countAfter, countBefore);
}

// A category's list box cannot be created: the list ends with 0 by itself
// (nothing more is asked of the user) and the deletion confirmed before is
// dropped. The message of code 5 cannot show either: its box needs windows.
TEST_F(VirusListFaults, CategoryListBoxThatCannotBeCreatedEndsTheListDroppingDeletions) {
  ConfirmDeletionOfLine(0);
  int askedAfterwards = 0;
  Then([&] {
    handlesTaken.emplace();
    // From here on a list still open would be answered with OK, which
    // writes the deletion.
    driver.setRefill([&] {
      if (!GetActiveWindow()) return false;
      ++askedAfterwards;
      driver.key(VK_RETURN);
      return true;
    });
    SetFocus(Item(kCategories));
    driver.key(VK_DOWN);
  });
  EXPECT_EQ(RunAndKeepTheFile(), 0);
  EXPECT_EQ(askedAfterwards, 0);
  handlesTaken.reset();
}

// Without a selection the Delete dialog ends before it shows.
TEST_F(VirusListFaults, DeleteDialogWithoutASelectionReturnsZeroUnshown) {
  HWND owner = CreateWindow(FarText("STATIC"), FarText(""), WS_POPUP, 0, 0, 0, 0, 0, 0, 0, NULLFP);
  HWND listBox = CreateWindow(FarText("LISTBOX"), FarText(""), WS_CHILD, 0, 0, 80, 80, owner, 0, 0, NULLFP);
  SendMessage(listBox, LB_ADDSTRING, 0, LPARAM(FarText("Arvo\tPrograms").get().value));
  bool asked = false;
  driver.setRefill([&] {
    asked = true;
    driver.key(VK_ESCAPE);
    return true;
  });
  EXPECT_EQ(VIRUSDEL(owner, listBox, 0), 0);
  EXPECT_FALSE(asked) << "the dialog waited for input";
  EXPECT_EQ(SendMessage(listBox, LB_GETCOUNT, 0, 0), 1);
  DestroyWindow(owner);
}

}  // namespace
}  // namespace infotest

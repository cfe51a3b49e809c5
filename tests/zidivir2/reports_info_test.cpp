// The virus information report, built on the live Virus Information dialog
// as the print library would ask for it.
#include <string>
#include <vector>

#include "reports_fixture.h"
#include "win16/testhooks.h"

namespace reporttest {
namespace {

using infotest::kComments;
using infotest::kNext;

// User value that asks the information report for its Macintosh variant; the expected text then
// carries macVirus set, true or false as the report reads it, and the second test shows this even
// for a virus that is not a Macintosh virus.
constexpr DWORD kMacintosh = 1;

// Builds the expected display from the five texts alone, with every box false and macVirus unset;
// callers set the boxes they expect afterwards.
Shown Fields(std::string name, std::string aliases, std::string infects, std::string likelihood, std::string length) {
  Shown shown;
  shown.name = std::move(name);
  shown.aliases = std::move(aliases);
  shown.infects = std::move(infects);
  shown.likelihood = std::move(likelihood);
  shown.length = std::move(length);
  return shown;
}

class InfoReportTest : public ReportTest {
 protected:
  // A generic virus with .COM, .EXE, memory resident, triggered and common flags, length 1234;
  // akuna below holds what the dialog is expected to show for it.
  void AddAkuna() {
    Add({"Akuna", KindGeneric, InfectsCom | InfectsExe | MemoryResident | TriggeredEvent | Common, 1234, "Aku, Akuna-B",
         "Appends itself to programs."});
  }
  // Only the resident and triggered boxes are ticked, matching MemoryResident and TriggeredEvent;
  // Common shows up as the likelihood text instead.
  Shown akuna = [] {
    Shown shown = Fields("Akuna", "Aku, Akuna-B", ".COM and .EXE Files", "Common", "1234 bytes");
    shown.resident = shown.triggered = true;
    return shown;
  }();

  // TakeReport frees the block, so every call builds a fresh report from the dialog's current
  // state, and the text stops at the first NUL.
  std::string ReportText(DWORD userValue) {
    Report report = TakeReport(InfoReport(userValue));
    EXPECT_EQ(report.blockSize, 250000u);
    EXPECT_TRUE(report.restIsZero) << "the text ends with a NUL and the rest of the block stays zero";
    return report.text;
  }
};

// Boreal has no Common flag and so is expected as Rare; its zero length still shows as "0 bytes".
TEST_F(InfoReportTest, ReportsEachKindOfVirusAsTheDialogShowsIt) {
  AddAkuna();
  Add({"Boreal", KindGenericAlt, InfectsSys | FullStealth | Encrypting, 0, "", ""});
  Add({"Cirrus", KindBoot, InfectsFloppy | InfectsMaster | SizeStealth | Polymorphic, 1000, "Cirr",
       "Hides in the boot sector."});
  Add({"Dorado", KindMacintosh, MemoryResident | Common, 777, "Dora", "A Macintosh virus."});
  struct Case {
    Shown shown;
    std::string comment;
    DWORD userValue;  // what the Print command decides for the line
  };
  Shown boreal = Fields("Boreal", "", ".SYS Files", "Rare", "0 bytes");
  boreal.fullStealth = boreal.encrypting = true;
  // A boot virus is expected as 512 bytes although its entry says 1000, and Floppy plus Master
  // gives the joined infects text.
  Shown cirrus = Fields("Cirrus", "Cirr", "Floppy and Master Boot Records", "Rare", "512 bytes");
  cirrus.sizeStealth = cirrus.polymorphic = true;
  // The Macintosh virus is expected with no infects text and N/A for its length, and it is the
  // only case asked for with kMacintosh.
  Shown dorado = Fields("Dorado", "Dora", "", "Common", "N/A");
  dorado.macVirus = true;
  const std::vector<Case> cases = {
      {akuna, "Appends itself to programs.", 0},
      {boreal, "", 0},
      {cirrus, "Hides in the boot sector.", 0},
      {dorado, "A Macintosh virus.", kMacintosh},
  };
  // Each check is queued before its Next click, so the four checks see Akuna, Boreal, Cirrus and
  // Dorado in list order; c refers into cases, which outlives the run.
  OpenInfoOnLine(0);
  for (const Case& c : cases) {
    Then([&] { EXPECT_EQ(ReportText(c.userValue), InfoReportText(c.shown, OneLine(c.comment))) << c.shown.name; });
    Click(kNext);
  }
  RunVirusList();
}

TEST_F(InfoReportTest, TheMacintoshVariantHasNoGridWhateverTheBoxesHold) {
  AddAkuna();
  OpenInfoOnLine(0);
  Then([&] {
    Shown mac = akuna;
    mac.macVirus = false;  // box 219 is clear for a virus that is not a Macintosh virus
    EXPECT_EQ(ReportText(kMacintosh), InfoReportText(mac, OneLine("Appends itself to programs.")));
  });
  RunVirusList();
}

// In the expected layouts, a comment of 69 characters stays on one line, while one of 70 wraps
// even when it then fits one line; a leading space survives only on an unwrapped comment; with no
// space in the first 70 characters the cut comes at 70, or after 69 following a leading space;
// "several spaces" keeps two of the three spaces, breaking at the last one; a space just past the
// 70th character is no break point.
TEST_F(InfoReportTest, WrapsLongCommentsAtTheLastSpaceOfEachSeventyCharacters) {
  AddAkuna();
  const auto run = [](char c, size_t n) { return std::string(n, c); };
  struct Case {
    const char* what;
    std::string comment;
    CommentLayout layout;
  };
  const std::vector<Case> cases = {
      {"empty", "", OneLine("")},
      {"69 characters", run('a', 30) + " " + run('b', 38), OneLine(run('a', 30) + " " + run('b', 38))},
      {"short with a leading space", " Keeps its space.", OneLine(" Keeps its space.")},
      {"70 characters", run('a', 30) + " " + run('b', 39), Wrapped({run('a', 30) + " " + run('b', 39)})},
      {"70 characters with a leading space", " " + run('a', 30) + " " + run('b', 38),
       Wrapped({run('a', 30) + " " + run('b', 38)})},
      {"long with a leading space", " " + run('a', 40) + " " + run('b', 40), Wrapped({run('a', 40), run('b', 40)})},
      {"a word ending at the 70th character", run('x', 60) + " " + run('y', 9) + " zz",
       Wrapped({run('x', 60), run('y', 9) + " zz"})},
      {"several spaces at a break", run('a', 50) + "   " + run('b', 30), Wrapped({run('a', 50) + "  ", run('b', 30)})},
      {"no break point", run('c', 75) + " dd", Wrapped({run('c', 70), run('c', 5) + " dd"})},
      {"no break point after a leading space", " " + run('c', 80), Wrapped({run('c', 69), run('c', 11)})},
  };
  OpenInfoOnLine(0);
  Then([&] {
    for (const Case& c : cases) {
      // The report is expected to read the Comments control as it is now, so each case rewrites it
      // without reopening the dialog.
      SetDlgItemText(GetActiveWindow(), kComments, FarText(c.comment));
      EXPECT_EQ(ReportText(0), InfoReportText(akuna, c.layout)) << c.what;
    }
  });
  RunVirusList();
}

// In the expected layout the first line holds seven nine-letter words (69 characters) and the next
// three hold six each, which matches a 70-character window starting at each break's space: 69 to
// 138 ends at the space at 129. Five words and z then make up the 301 characters.
TEST_F(InfoReportTest, WrapsTheLongestCommentOfTheInformationFile) {
  const std::string word = "abcdefghi";
  std::string comment;
  for (int i = 0; i < 30; ++i) comment += word + " ";
  comment += "z";
  ASSERT_EQ(comment.size(), 301u);
  const auto words = [&](int n) {
    std::string text = word;
    for (int i = 1; i < n; ++i) text += " " + word;
    return text;
  };
  Add({"Lengthy", KindGeneric, InfectsCom, 300, "", comment});
  OpenInfoOnLine(0);
  Then([&] {
    Shown shown = Fields("Lengthy", "", ".COM Files", "Rare", "300 bytes");
    EXPECT_EQ(ReportText(0), InfoReportText(shown, Wrapped({words(7), words(6), words(6), words(6), words(5) + " z"})));
  });
  RunVirusList();
}

// A failed first allocation leaves the callback with no block at all, so it returns 0. With an
// 81-character comment that must wrap, failing the second allocation still yields the report, but
// with an empty comment line.
TEST_F(InfoReportTest, WithoutMemoryTheReportOrItsLongCommentIsLeftOut) {
  AddAkuna();
  OpenInfoOnLine(0);
  Then([&] {
    win16::test::FailNthGlobalAlloc(1);
    EXPECT_EQ(InfoReport(0), 0) << "no report block";
    SetDlgItemText(GetActiveWindow(), kComments, FarText(std::string(40, 'a') + " " + std::string(40, 'b')));
    win16::test::FailNthGlobalAlloc(2);
    EXPECT_EQ(ReportText(0), InfoReportText(akuna, OneLine(""))) << "no scratch block for the long comment";
  });
  RunVirusList();
}

}  // namespace
}  // namespace reporttest

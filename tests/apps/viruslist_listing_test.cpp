// The Virus List as a user sees it: the categories offered, each category's
// sorted lines with their infects words, the count and date lines, and list
// boxes that are filled once and kept.
#include <gtest/gtest.h>

#include "viruslist_run.h"

using namespace viruslist;

namespace {

const std::vector<std::string> kCategoryNames = {"All Viruses",          "Common Viruses",   "Program Viruses",
                                                 "Boot Viruses",         "Stealth Viruses",  "Polymorphic Viruses",
                                                 "Multipartite Viruses", "Macintosh Viruses"};

constexpr uint16_t kHeaderCount = 40;  // deliberately not the number of records

// One virus of every sort a category tells apart, in no particular order,
// with the records that no category may list.
void AddCatalogue(Session& s) {
  s.defs.date(11, 3, 1995).virusCount(kHeaderCount);
  s.defs.add({.name = "Zoltan", .infoIndex = 1, .flags = Common | InfectsCom});
  s.defs.add({.name = "abra", .infoIndex = 2, .flags = InfectsExe});
  s.defs.add({.name = "Abra", .infoIndex = 3, .flags = SizeStealth | InfectsCom});
  s.defs.add({.name = "Kavor", .infoIndex = 4, .kind = KindBoot, .flags = InfectsFloppy | InfectsSys});
  s.defs.add({.name = "Trelm",
              .infoIndex = 5,
              .kind = KindBoot,
              .flags = Multipartite | Polymorphic | InfectsHardDisk | InfectsExe});
  s.defs.add({.name = "Mbr-Only", .infoIndex = 6, .flags = InfectsMaster});
  s.defs.add({.name = "Odd.Prog", .infoIndex = 7, .kind = KindGenericAlt, .flags = ProgramOther});
  s.defs.add(
      {.name = "MacFoo", .infoIndex = 8, .kind = KindMacintosh, .flags = Common | FullStealth | InfectsCom});
  s.defs.add({.name = "mpeg", .infoIndex = 9, .kind = KindMacintosh});
  s.defs.add({.name = "Hidden.A", .infoIndex = 10, .status = HiddenMark, .flags = Common});
  s.defs.add({.name = "Gone.A", .infoIndex = 11, .status = DeletedMark, .flags = Common});
  s.defs.add({.name = "Reserved.A", .infoIndex = 0x0F00, .flags = Common});
  s.defs.add({.name = "Reserved.B", .infoIndex = 0x0F80, .flags = Common});
  s.defs.add({.name = "Reserved.C", .infoIndex = 0x0FFF, .flags = Common});
  s.defs.add({.name = "Edge.A", .infoIndex = 0x0EFF, .flags = Common});
  s.defs.add({.name = "Edge.B", .infoIndex = 0x1000, .flags = Common});
  s.defs.add({.name = "Cloak", .infoIndex = 12, .flags = FullStealth | Encrypting});
}

// What each category lists, in order; `mac` is the caller's showMacViruses.
std::vector<std::string> ExpectedLines(int category, unsigned mac) {
  const std::string programs = "Programs", boot = "Boot Records", both = "Boot/Programs";
  switch (category) {
    case 0: {
      std::vector<std::string> lines{ListLine("Abra", programs),   ListLine("abra", programs),
                                     ListLine("Cloak", programs),  ListLine("Edge.A", programs),
                                     ListLine("Edge.B", programs), ListLine("Kavor", boot)};
      if (mac == 1) lines.push_back(ListLine("MacFoo", programs));
      lines.push_back(ListLine("Mbr-Only", programs));
      if (mac == 1) lines.push_back(ListLine("mpeg", programs));
      for (const std::string& line :
           {ListLine("Odd.Prog", programs), ListLine("Trelm", both), ListLine("Zoltan", programs)})
        lines.push_back(line);
      return lines;
    }
    case 1:
      return {ListLine("Edge.A", programs), ListLine("Edge.B", programs), ListLine("Zoltan", programs)};
    case 2:
      return {ListLine("Abra", programs),     ListLine("abra", programs),  ListLine("Kavor", programs),
              ListLine("Odd.Prog", programs), ListLine("Trelm", programs), ListLine("Zoltan", programs)};
    case 3:
      return {ListLine("Kavor", boot), ListLine("Trelm", boot)};
    case 4:
      return {ListLine("Abra", programs), ListLine("Cloak", programs)};
    case 5:
      return {ListLine("Trelm", both)};
    case 6:
      return {ListLine("Trelm", both)};
    default:
      return {ListLine("MacFoo", programs), ListLine("mpeg", programs)};
  }
}

class CategoryListing : public ::testing::TestWithParam<unsigned> {};

TEST_P(CategoryListing, EveryCategoryShowsItsSortedLinesAndCount) {
  const unsigned mac = GetParam();
  Session s;
  s.mac = mac;
  AddCatalogue(s);
  const int categories = mac == 0 ? 7 : 8;

  std::string script = "lines 102\n";
  std::vector<std::string> offered(kCategoryNames.begin(), kCategoryNames.begin() + categories);
  std::string expected = LinesBlock(offered);
  for (int i = 0; i < categories; ++i) {
    if (i > 0) script += "select 102 " + std::to_string(i) + "\n";
    script += "lines " + std::to_string(kListBox + i) + "\ntext 105\n";
    std::vector<std::string> lines = ExpectedLines(i, mac);
    // "All Viruses" counts what the header says; the others count their lines.
    const size_t count = i == 0 ? kHeaderCount : lines.size();
    expected += LinesBlock(lines) + std::to_string(count) + " Viruses Displayed\n";
  }
  script += "text 106\nkey Esc\n";
  expected += "Definitions Date: 1995-11-03\n" + Returned(0);

  ProgramRun run = s.run(script);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(ShowMacViruses, CategoryListing, ::testing::Values(0u, 1u, 2u));

// The first category's list box is control 114, focused after the first
// paint; a category's own list box replaces it on screen, and the selector
// stays on what was chosen.
TEST(VirusListCategories, OnlyTheChosenCategorysListBoxIsShown) {
  Session s;
  AddCatalogue(s);
  ProgramRun run = s.run(
      "state 114\n"
      "select 102 3\n"
      "state 114\nstate 117\nstate 102\n"
      "select 102 0\n"
      "state 114\nstate 117\n"
      "key Esc\n");
  EXPECT_EQ(run.out, StateLine(true, true, true, 0) + StateLine(true, false, false, 0) +
                         StateLine(true, true, false, 0) + StateLine(true, true, true, 3) +
                         StateLine(true, true, false, 0) + StateLine(true, false, false, 0) + Returned(0));
  EXPECT_EQ(run.status, 0);
}

// A category's list box is filled the first time only: a virus deleted
// elsewhere afterwards still shows in it, with the count it had; a category
// first shown after the deletion leaves it out. Coming back selects line 0.
TEST(VirusListCategories, ListBoxIsKeptWhenRevisited) {
  Session s;
  AddCatalogue(s);
  ProgramRun run = s.run(
      "select 102 2\n"
      "select 116 4\n"  // Trelm
      "select 102 0\n"
      "select 114 10\n"  // Trelm
      "click 112\nkey Enter\n"
      "select 102 2\n"
      "lines 116\nstate 116\ntext 105\n"
      "select 102 5\n"
      "lines 119\ntext 105\n"
      "key Esc\n");
  EXPECT_EQ(run.out, LinesBlock(ExpectedLines(2, 1)) + StateLine(true, true, false, 0) + "6 Viruses Displayed\n" +
                         LinesBlock({}) + "0 Viruses Displayed\n" + Returned(0));
  EXPECT_EQ(run.status, 0);
}

// Choosing the category on display again changes nothing.
TEST(VirusListCategories, ChoosingTheShownCategoryKeepsTheSelection) {
  Session s;
  AddCatalogue(s);
  ProgramRun run = s.run("select 102 4\nselect 118 1\nselect 102 4\nstate 118\nkey Esc\n");
  EXPECT_EQ(run.out, StateLine(true, true, false, 1) + Returned(0));
}

// A double click on a line of any category's list box opens the Virus
// Information dialog on that line.
TEST(VirusListCategories, DoubleClickOpensTheVirusInformation) {
  Session s;
  AddCatalogue(s);
  ProgramRun run = s.run(
      "dblclick 114 5\ntext 102\nkey Esc\n"
      "select 102 3\ndblclick 117 1\ntext 102\nkey Esc\n"
      "key Esc\n");
  EXPECT_EQ(run.out, "Kavor\nTrelm\n" + Returned(0));
  EXPECT_EQ(run.status, 0);
}

// Names that differ only in case list, step and print upper case first.
TEST(VirusListOrder, CaseTwinsListStepAndPrintUpperCaseFirst) {
  Session s;
  s.defs.add({.name = "stoned", .infoIndex = 1, .flags = InfectsCom});
  s.defs.add({.name = "Stoned", .infoIndex = 2, .flags = InfectsCom});
  s.defs.add({.name = "STONED", .infoIndex = 3, .flags = InfectsCom});
  s.defs.add({.name = "Stone", .infoIndex = 4, .flags = InfectsCom});
  ProgramRun run = s.run(
      "lines 114\n"
      "dblclick 114 1\ntext 102\nclick 217\ntext 102\nclick 217\ntext 102\nclick 216\ntext 102\nkey Esc\n"
      "key Esc\n");
  EXPECT_EQ(run.out, LinesBlock({ListLine("Stone", "Programs"), ListLine("STONED", "Programs"),
                                 ListLine("Stoned", "Programs"), ListLine("stoned", "Programs")}) +
                         "STONED\nStoned\nstoned\nStoned\n" + Returned(0));

  ProgramRun report = RunProgram(s.dir, {"--defs", s.defsPath(), "--info", s.infoPath(), "--report", "0"});
  ASSERT_EQ(report.status, 0) << report.err;
  const size_t upper = report.out.find("STONED "), capital = report.out.find("Stoned "),
               lower = report.out.find("stoned ");
  ASSERT_NE(lower, std::string::npos) << report.out;
  EXPECT_LT(upper, capital);
  EXPECT_LT(capital, lower);
}

// Help shows the topic of the dialog's own help context.
TEST(VirusListHelp, ShowsTheTopicOfEachDialog) {
  Session s;
  AddCatalogue(s);
  ProgramRun run = s.run(
      "click 19999\nlines 1000\nkey Esc\n"
      "click 112\nclick 19999\nlines 1000\nkey Esc\ntext 102\nkey Esc\n"
      "key Esc\n");
  EXPECT_EQ(run.out.rfind("The Virus List\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find(".\nDelete Virus Definition\n"), std::string::npos) << run.out;
  // The question is still there after the help closes.
  const std::string tail = Question("Abra") + Returned(0);
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
}

}  // namespace

// The virus list report, built on the live Virus List dialog as the print
// library would ask for it.
#include <cstdio>
#include <string>
#include <vector>

#include "reports_fixture.h"
#include "win16/testhooks.h"

namespace reporttest {
namespace {

using infotest::kAllViruses;
using infotest::kCategories;

class ListReportTest : public ReportTest {
 protected:
  // One virus for most categories; none is polymorphic.
  void AddFourViruses() {
    Add({"Alpha", KindGeneric, InfectsCom | Common, 0, "", ""});
    Add({"Boot.AB", KindBoot, InfectsFloppy | SizeStealth, 0, "", ""});
    Add({"MacVir", KindMacintosh, 0, 0, "", ""});
    Add({"Multi", KindBoot, Multipartite | InfectsExe | InfectsFloppy, 0, "", ""});
  }

  // The report of the category on display, checked to lie in a block of the
  // given size and to end there with zeros.
  std::string ReportText(DWORD blockSize = 250000) {
    Report report = TakeReport(ListReport());
    EXPECT_EQ(report.blockSize, blockSize);
    EXPECT_TRUE(report.restIsZero) << "the text ends with a NUL and the rest of the block stays zero";
    return report.text;
  }
};

TEST_F(ListReportTest, ListsEachCategoryAsItsListBoxShowsIt) {
  AddFourViruses();
  struct Case {
    std::string category;
    std::vector<ListLine> lines;
  };
  const std::vector<Case> cases = {
      {"All Viruses",
       {{"Alpha", "Programs"}, {"Boot.AB", "Boot Records"}, {"MacVir", "Programs"}, {"Multi", "Boot/Programs"}}},
      {"Common Viruses", {{"Alpha", "Programs"}}},
      {"Program Viruses", {{"Alpha", "Programs"}, {"Multi", "Programs"}}},
      {"Boot Viruses", {{"Boot.AB", "Boot Records"}, {"Multi", "Boot Records"}}},
      {"Stealth Viruses", {{"Boot.AB", "Boot Records"}}},
      {"Polymorphic Viruses", {}},
      {"Multipartite Viruses", {{"Multi", "Boot/Programs"}}},
      {"Macintosh Viruses", {{"MacVir", "Programs"}}},
  };
  for (WORD category = 0; category < cases.size(); ++category) {
    ShowCategory(category);
    Then([&, category] {
      const std::string text = ReportText();
      EXPECT_EQ(text, ListReportText(cases[category].category, cases[category].lines)) << "category " << category;
      if (category == 0) {
        EXPECT_NE(text.find(CRLF + "Boot.AB" + std::string(32, ' ') + "Boot Records" + CRLF), std::string::npos);
      }
    });
  }
  RunVirusList();
}

TEST_F(ListReportTest, AnEmptyCategoryEndsWithFourLineEndsAfterTheHeading) {
  AddFourViruses();
  ShowCategory(5);
  Then([&] {
    const std::string heading = "Virus Name" + std::string(29, ' ') + "Infects";
    const std::string text = ReportText();
    EXPECT_EQ(text.substr(text.size() - heading.size() - 8), heading + CRLF + CRLF + CRLF + CRLF);
  });
  RunVirusList();
}

TEST_F(ListReportTest, WithoutACategoryChosenTheDisplayLineHasNoName) {
  AddFourViruses();
  Then([&] {
    SendMessage(Item(kCategories), CB_SETCURSEL, WPARAM(-1), 0);
    EXPECT_EQ(ReportText(), ListReportText("", {{"Alpha", "Programs"},
                                                {"Boot.AB", "Boot Records"},
                                                {"MacVir", "Programs"},
                                                {"Multi", "Boot/Programs"}}));
  });
  RunVirusList();
}

// The report reads the list box as it is, whatever its lines look like.
TEST_F(ListReportTest, ListsTheLinesTheListBoxHoldsNow) {
  AddFourViruses();
  const std::string longName(45, 'N');
  Then([&] {
    HWND list = Item(kAllViruses);
    SendMessage(list, LB_DELETESTRING, 1, 0);
    SendMessage(list, LB_ADDSTRING, 0, LPARAM(FarText("NoTabAtAll").get().value));
    SendMessage(list, LB_ADDSTRING, 0, LPARAM(FarText(longName + "\tPrograms").get().value));
    EXPECT_EQ(ReportText(), ListReportText("All Viruses", {{"Alpha", "Programs"},
                                                           {"MacVir", "Programs"},
                                                           {"Multi", "Boot/Programs"},
                                                           {"NoTabAtAll", ""},
                                                           {longName, "Programs"}}));
  });
  RunVirusList();
}

TEST_F(ListReportTest, LinesLongerThanAnyNameAreCutAtTheBlockEndNotPastIt) {
  AddFourViruses();
  std::vector<ListLine> lines(1000, ListLine{std::string(290, 'W'), "Programs"});
  Then([&] {
    HWND list = Item(kAllViruses);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const ListLine& line : lines)
      SendMessage(list, LB_ADDSTRING, 0, LPARAM(FarText(line.name + "\t" + line.infects).get().value));
    const std::string text = ReportText();
    EXPECT_EQ(text.size(), 250000u - 1) << "the block is filled up to its last byte, the NUL";
    EXPECT_EQ(text, ListReportText("All Viruses", lines).substr(0, 250000 - 1));
  });
  RunVirusList();
}

// Every line end goes through the block whole, even one whose CR is the
// last byte of the first 64 KB and whose LF is the first of the next.
TEST_F(ListReportTest, ALineEndAcrossA64KBoundaryIsWhole) {
  AddFourViruses();
  Then([&] {
    std::vector<ListLine> lines(1400, ListLine{"Filler", "Programs"});
    std::string expected;
    for (size_t first = 40; expected.size() <= 0x10000 || expected[0xFFFF] != '\r'; ++first) {
      ASSERT_LT(first, 100u);
      lines[0].name = std::string(first, 'F');
      expected = ListReportText("All Viruses", lines);
    }
    HWND list = Item(kAllViruses);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const ListLine& line : lines)
      SendMessage(list, LB_ADDSTRING, 0, LPARAM(FarText(line.name + "\t" + line.infects).get().value));
    EXPECT_EQ(ReportText(), expected);
  });
  RunVirusList();
}

TEST_F(ListReportTest, NoBlockNoReport) {
  AddFourViruses();
  Then([&] {
    win16::test::FailNthGlobalAlloc(1);
    EXPECT_EQ(ListReport(), 0);
  });
  RunVirusList();
}

// 5,000 viruses of the longest line (a 21-character name and
// "Boot/Programs"), every other one common: the common list passes 64 KB in
// a standard block, the whole list needs more than 250,000 bytes.
TEST_F(ListReportTest, LongListsStayExactAcrossTilesAndGetABlockThatHoldsThem) {
  constexpr int kViruses = 5000;
  const uint16_t infoIndex = info.add("", "");
  std::vector<ListLine> all, common;
  for (int i = 0; i < kViruses; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Virus-%015d", i);
    const bool isCommon = i % 2 == 0;
    defs.add({.name = name, .infoIndex = infoIndex, .flags = WORD(Multipartite | (isCommon ? Common : 0))});
    all.push_back({name, "Boot/Programs"});
    if (isCommon) common.push_back({name, "Boot/Programs"});
  }
  Then([&] {
    const std::string expected = ListReportText("All Viruses", all);
    ASSERT_GT(expected.size() + 1, 250000u);
    EXPECT_EQ(ReportText(277 + 54 * kViruses), expected);
  });
  ShowCategory(1);
  Then([&] {
    const std::string expected = ListReportText("Common Viruses", common);
    ASSERT_GT(expected.size(), 0x10000u);
    EXPECT_EQ(ReportText(), expected);
  });
  RunVirusList();
}

}  // namespace
}  // namespace reporttest

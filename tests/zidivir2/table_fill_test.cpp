// FILLVIRUSLISTBOX and the category table: which entries each category
// lists, the text of their lines, the entry each line points to, the count.
#include "table/table.h"
#include "table_helpers.h"

namespace tabletest {
namespace {

struct Line {
  std::string text;
  FARPTR entry;
};

class TableFill : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    dialog = MakeDialogWindow("");
    listBox = CreateWindow(FarText("LISTBOX"), FarText(""), WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, 0, 20, 300,
                           200, dialog, 114, instance, NULLFP);
  }

  WORD Fill(FARPTR table, WORD category, WORD showMac) {
    WORD count = 0xAAAA;
    MappedBuffer farCount(&count, sizeof count);
    FARPROC fill = GetProcAddress(instance, FarText("FILLVIRUSLISTBOX"));
    WORD result = CallProc<WORD(HWND, WORD, LPVOID, LPWORD, WORD, WORD)>(
        fill, listBox, CategoryTable::masks[category], table, farCount.get(), showMac, category);
    EXPECT_EQ(result, 0);
    return count;
  }

  std::vector<Line> Lines() {
    std::vector<Line> lines;
    LRESULT count = SendMessage(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[300] = {};
      MappedBuffer far(text, sizeof text);
      SendMessage(listBox, LB_GETTEXT, static_cast<WPARAM>(i), static_cast<LPARAM>(far.get().value));
      DWORD data = static_cast<DWORD>(SendMessage(listBox, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
      lines.push_back({text, FARPTR(data)});
    }
    return lines;
  }

  void AddStaleLine() {
    SendMessage(listBox, LB_ADDSTRING, 0, static_cast<LPARAM>(FarText("stale").get().value));
  }

  HWND dialog = 0;
  HWND listBox = 0;
};

// One entry for each rule that decides whether and how a line is shown.
const std::vector<Entry> kEntries = {
    {"Alpha", 1, KindGeneric, 0, InfectsCom | Common},
    {"Bravo", 2, KindBoot, 0, InfectsFloppy | InfectsCom},
    {"Charlie", 3, KindBoot, 0, Multipartite | InfectsHardDisk | InfectsExe},
    {"Delta", 4, KindMacintosh, 0, Common | Polymorphic | InfectsCom},
    {"Echo", 5, KindGenericAlt, 0, ProgramOther | SizeStealth},
    {"Foxtrot", 6, KindGeneric, 0, InfectsMaster},
    {"Golf", 0x0F00, KindGeneric, 0, InfectsCom},
    {"Hotel", 0x0F80, KindGeneric, 0, InfectsCom},
    {"India", 0x0FFF, KindGeneric, 0, InfectsCom},
    {"Juliet", 0x0EFF, KindGeneric, 0, 0},
    {"Kilo", 0x1000, KindGeneric, 0, 0},
    {"Lima", 7, KindGeneric, DeletedMark, InfectsCom | Common},
    {"Mike", 8, KindGeneric, HiddenMark, InfectsCom | Common},
    {"November", 9, KindGeneric, 0, FullStealth | Polymorphic | Encrypting},
};

TEST_F(TableFill, EachCategoryListsItsEntriesWithTheirInfectsWord) {
  const std::vector<std::string> allButMac = {
      "Alpha\tPrograms", "Bravo\tBoot Records", "Charlie\tBoot/Programs", "Echo\tPrograms",
      "Foxtrot\tPrograms", "Juliet\tPrograms", "Kilo\tPrograms", "November\tPrograms"};
  std::vector<std::string> allWithMac = allButMac;
  allWithMac.insert(allWithMac.begin() + 3, "Delta\tPrograms");
  struct Case {
    WORD category;
    WORD showMac;
    std::vector<std::string> lines;
  } cases[] = {
      {Category::allViruses, 0, allButMac},
      {Category::allViruses, 1, allWithMac},
      {Category::allViruses, 2, allButMac},
      {Category::common, 1, {"Alpha\tPrograms"}},
      {Category::program, 1, {"Alpha\tPrograms", "Bravo\tPrograms", "Charlie\tPrograms", "Echo\tPrograms"}},
      {Category::boot, 1, {"Bravo\tBoot Records", "Charlie\tBoot Records"}},
      {Category::stealth, 1, {"Echo\tPrograms", "November\tPrograms"}},
      {Category::polymorphic, 1, {"November\tPrograms"}},
      {Category::multipartite, 1, {"Charlie\tBoot/Programs"}},
      {Category::macintosh, 0, {"Delta\tPrograms"}},
      {Category::macintosh, 1, {"Delta\tPrograms"}},
      {Category::macintosh, 2, {"Delta\tPrograms"}},
  };
  FARPTR table = MakeTable(kEntries);
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(c.category) + ", showMac " + std::to_string(c.showMac));
    AddStaleLine();
    WORD count = Fill(table, c.category, c.showMac);
    std::vector<Line> lines = Lines();
    std::vector<std::string> texts;
    for (const Line& line : lines) {
      texts.push_back(line.text);
      // The item data points at the entry the line names.
      EXPECT_EQ(FarString(line.entry + VirusEntry::name), line.text.substr(0, line.text.find('\t')));
      EXPECT_EQ((line.entry.value - table.value) % VirusEntry::size, 0u);
    }
    EXPECT_EQ(texts, c.lines);
    EXPECT_EQ(count, c.lines.size());
  }
  FreeTable(table);
}

TEST_F(TableFill, ATableOfTheTerminatorAloneEmptiesTheListBox) {
  FARPTR table = MakeTable({});
  AddStaleLine();
  EXPECT_EQ(Fill(table, Category::allViruses, 1), 0);
  EXPECT_TRUE(Lines().empty());
  FreeTable(table);
}

TEST_F(TableFill, TheCategoryTableNamesTheEightCategoriesInOrder) {
  const char* names[] = {"All Viruses",     "Common Viruses",      "Program Viruses",      "Boot Viruses",
                         "Stealth Viruses", "Polymorphic Viruses", "Multipartite Viruses", "Macintosh Viruses"};
  for (WORD i = 0; i < Category::count; ++i) {
    char text[64] = {};
    MappedBuffer far(text, sizeof text);
    LoadString(instance, CategoryTable::stringIds[i], far, sizeof text);
    EXPECT_STREQ(text, names[i]);
  }
  EXPECT_EQ(CategoryTable::stringIds[Category::count], 0);
}

}  // namespace
}  // namespace tabletest

// FILLVIRUSLISTBOX and the category table: which entries each category
// lists, the text of their lines, the entry each line points to, the count.
#include "table/table.h"
#include "table_helpers.h"

namespace tabletest {
namespace {

// The data format's values, written out so that the library's own constants
// are checked rather than trusted.
constexpr WORD kGeneric = 0, kGenericAlt = 1, kBoot = 2, kMacintosh = 3;  // kind
// Entries with either status, such as Lima and Mike below, are expected in no category.
constexpr WORD kDeleted = 0xDEAD, kHidden = 0xFADE;                        // status
// The Program mask 0x000F takes kCom, kExe and kProgramOther, while the Boot mask 0x0030 takes
// kFloppy and kHardDisk but not kMaster: Foxtrot, with only kMaster, is listed under All Viruses
// as Programs and never as a boot virus.
constexpr WORD kCom = 0x0001, kProgramOther = 0x0008, kExe = 0x0002;      // flags
constexpr WORD kFloppy = 0x0010, kHardDisk = 0x0020, kMaster = 0x0040;
constexpr WORD kSizeStealth = 0x0200, kFullStealth = 0x0400, kEncrypting = 0x0800;
constexpr WORD kPolymorphic = 0x1000, kCommon = 0x4000, kMultipartite = 0x8000;

// Each category's string number, name and mask, by category index.
struct CategoryRow {
  WORD stringId;
  const char* name;
  WORD mask;
};
// All Viruses and Macintosh Viruses share mask 0xFFFF, so only the category index, passed
// separately to the fill, tells them apart.
constexpr CategoryRow kCategories[] = {
    {1, "All Viruses", 0xFFFF},         {2, "Common Viruses", 0x4000},
    {3, "Program Viruses", 0x000F},     {4, "Boot Viruses", 0x0030},
    {5, "Stealth Viruses", 0x0600},     {6, "Polymorphic Viruses", 0x1000},
    {7, "Multipartite Viruses", 0x8000}, {8, "Macintosh Viruses", 0xFFFF},
};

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

  // The count starts at 0xAAAA so that a fill that never writes it cannot pass as a match; the
  // mask comes from the category row and is passed along with the category index and showMac.
  WORD Fill(FARPTR table, WORD category, WORD showMac) {
    WORD count = 0xAAAA;
    MappedBuffer farCount(&count, sizeof count);
    FARPROC fill = GetProcAddress(instance, FarText("FILLVIRUSLISTBOX"));
    WORD result = CallProc<WORD(HWND, WORD, LPVOID, LPWORD, WORD, WORD)>(
        fill, listBox, kCategories[category].mask, table, farCount.get(), showMac, category);
    EXPECT_EQ(result, 0);
    return count;
  }

  // Each line's item data is read back as a far pointer, so the test can check which table entry
  // the line names.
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

  // A line added before each fill; since no expected list contains it, every fill must empty the
  // list box before adding its own lines.
  void AddStaleLine() {
    SendMessage(listBox, LB_ADDSTRING, 0, static_cast<LPARAM>(FarText("stale").get().value));
  }

  HWND dialog = 0;
  HWND listBox = 0;
};

// One entry for each rule that decides whether and how a line is shown.
const std::vector<Entry> kEntries = {
    {"Alpha", 1, kGeneric, 0, kCom | kCommon},
    {"Bravo", 2, kBoot, 0, kFloppy | kCom},
    {"Charlie", 3, kBoot, 0, kMultipartite | kHardDisk | kExe},
    {"Delta", 4, kMacintosh, 0, kCommon | kPolymorphic | kCom},
    {"Echo", 5, kGenericAlt, 0, kProgramOther | kSizeStealth},
    {"Foxtrot", 6, kGeneric, 0, kMaster},
    {"Golf", 0x0F00, kGeneric, 0, kCom},
    {"Hotel", 0x0F80, kGeneric, 0, kCom},
    {"India", 0x0FFF, kGeneric, 0, kCom},
    {"Juliet", 0x0EFF, kGeneric, 0, 0},
    {"Kilo", 0x1000, kGeneric, 0, 0},
    {"Lima", 7, kGeneric, kDeleted, kCom | kCommon},
    {"Mike", 8, kGeneric, kHidden, kCom | kCommon},
    {"November", 9, kGeneric, 0, kFullStealth | kPolymorphic | kEncrypting},
};

// Entries with info index 0x0F00 to 0x0FFF (Golf, Hotel, India) are expected nowhere, while 0x0EFF
// and 0x1000 are listed. The Macintosh entry Delta appears in All Viruses only when showMac is 1,
// and never in Common or Polymorphic despite its flags. All Viruses and Multipartite show
// Boot/Programs for a multipartite entry, Boot Records for a boot one and Programs otherwise,
// while the Program and Boot categories always show their own word.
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
      {0, 0, allButMac},
      {0, 1, allWithMac},
      {0, 2, allButMac},
      {1, 1, {"Alpha\tPrograms"}},
      {2, 1, {"Alpha\tPrograms", "Bravo\tPrograms", "Charlie\tPrograms", "Echo\tPrograms"}},
      {3, 1, {"Bravo\tBoot Records", "Charlie\tBoot Records"}},
      {4, 1, {"Echo\tPrograms", "November\tPrograms"}},
      {5, 1, {"November\tPrograms"}},
      {6, 1, {"Charlie\tBoot/Programs"}},
      {7, 0, {"Delta\tPrograms"}},
      {7, 1, {"Delta\tPrograms"}},
      {7, 2, {"Delta\tPrograms"}},
  };
  // One table serves every case, because a fill is expected to leave the table as it found it.
  FARPTR table = MakeTable(kEntries);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kCategories[c.category].name) + ", showMac " + std::to_string(c.showMac));
    AddStaleLine();
    WORD count = Fill(table, c.category, c.showMac);
    std::vector<Line> lines = Lines();
    std::vector<std::string> texts;
    for (const Line& line : lines) {
      texts.push_back(line.text);
      // The item data points at the entry the line names.
      EXPECT_EQ(FarString(line.entry + VirusEntry::name), line.text.substr(0, line.text.find('\t')));
      // The pointer's offset from the table start must be a whole number of entries, so it lands
      // on an entry's start and not inside one.
      EXPECT_EQ((line.entry.value - table.value) % VirusEntry::size, 0u);
    }
    EXPECT_EQ(texts, c.lines);
    // The returned count equals the number of lines the fill added, and the stale line is not
    // counted.
    EXPECT_EQ(count, c.lines.size());
  }
  FreeTable(table);
}

// Only the terminator record is present, so the fill is expected to add nothing, report zero and
// still clear the stale line.
TEST_F(TableFill, ATableOfTheTerminatorAloneEmptiesTheListBox) {
  FARPTR table = MakeTable({});
  AddStaleLine();
  EXPECT_EQ(Fill(table, 0, 1), 0);
  EXPECT_TRUE(Lines().empty());
  FreeTable(table);
}

// The string-ID table must end with a zero right after its eighth entry, and the string each ID
// loads must match the category's name.
TEST_F(TableFill, TheCategoryTableNamesTheEightCategoriesInOrderWithTheirMasks) {
  for (WORD i = 0; i < std::size(kCategories); ++i) {
    SCOPED_TRACE(kCategories[i].name);
    EXPECT_EQ(CategoryTable::stringIds[i], kCategories[i].stringId);
    EXPECT_EQ(CategoryTable::masks[i], kCategories[i].mask);
    char text[64] = {};
    MappedBuffer far(text, sizeof text);
    LoadString(instance, kCategories[i].stringId, far, sizeof text);
    EXPECT_STREQ(text, kCategories[i].name);
  }
  EXPECT_EQ(CategoryTable::stringIds[std::size(kCategories)], 0);
}

}  // namespace
}  // namespace tabletest

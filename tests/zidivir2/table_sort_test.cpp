// SORTVIRUSLIST: entries in lstrcmp order of their names, moved whole, with
// the terminator left in place.
#include <algorithm>
#include <cstdio>

#include "table_helpers.h"

namespace tabletest {
namespace {

class TableSort : public TableTest {
 protected:
  // Looks the export up by name and passes the table's far address; the INT it returns is not
  // checked.
  void Sort(FARPTR table) {
    FARPROC sort = GetProcAddress(instance, FarText("SORTVIRUSLIST"));
    CallProc<INT(LPVOID)>(sort, table);
  }
};

std::vector<std::string> Names(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  return names;
}

TEST_F(TableSort, OrdersByTheLanguageDriversComparison) {
  std::vector<Entry> entries;
  for (const char* name : {"beta", "Beta", "Alpha", "alpha", "_under", "10", "9", "Zz", "a"})
    entries.push_back({name, static_cast<WORD>(entries.size())});
  FARPTR table = MakeTable(entries);

  Sort(table);
  // Case-insensitive first, then upper case before lower; digits and
  // punctuation before letters.
  std::vector<std::string> names = Names(ReadEntries(table));
  // The first three names ("_under", "10", "9") are left to the is_sorted check; from index 3 the
  // letters' order is fixed.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 3, names.end()),
            (std::vector<std::string>{"a", "Alpha", "alpha", "Beta", "beta", "Zz"}));
  // Checks each neighbouring pair with the host's CompareAnsi, the same comparison the expected
  // order follows.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return win16::text::CompareAnsi(a, b) < 0;
  }));
  FreeTable(table);
}

// 5,000 entries span three 64 KB tiles; every field travels with its name.
TEST_F(TableSort, SortsALargeReversedTableMovingWholeEntries) {
  std::vector<Entry> entries;
  // Built from V04999 down, so the sort must move every entry; five-digit padding makes text order
  // equal numeric order.
  for (int i = 4999; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "V%05d", i);
    WORD w = static_cast<WORD>(i);
    entries.push_back({name, w, static_cast<WORD>(w % 4), static_cast<WORD>(w ^ 0x1234), static_cast<WORD>(w * 3),
                       static_cast<WORD>(w + 7)});
  }
  FARPTR table = MakeTable(entries);

  Sort(table);
  std::vector<Entry> expected(entries.rbegin(), entries.rend());
  EXPECT_EQ(ReadEntries(table), expected);
  // The terminator still follows entry 4,999: 5,000 × 32 = 160,000 bytes in, past two full 64 KB
  // tiles, reached through HugeOffset.
  EXPECT_EQ(FarPeekW(HugeOffset(table, 5000u * VirusEntry::size) + VirusEntry::infoIndex),
            VirusEntry::terminatorIndex);
  FreeTable(table);
}

TEST_F(TableSort, ATableOfTheTerminatorAloneIsLeftAsItIs) {
  // An empty vector gives a block holding only the terminator.
  FARPTR table = MakeTable({});
  Sort(table);
  EXPECT_TRUE(ReadEntries(table).empty());
  FreeTable(table);
}

}  // namespace
}  // namespace tabletest

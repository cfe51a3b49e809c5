// READVIRUSLIST: the file's live records become 32-byte entries in file
// order, ended by a terminator, in a block shrunk to fit.
#include <cstdio>

#include "table_helpers.h"
#include "win16/testhooks.h"

namespace tabletest {
namespace {

using fixtures::DefinitionsBuilder;
using fixtures::DefRecord;

// The message-box texts the failure cases expect: kDamagedText when the file can't be opened,
// measured or read, kMemoryText when memory runs short or the file is a header with an empty body.
const std::string kDamagedText = "Unable to view Virus List\n\nVirus List is missing or damaged";
const std::string kMemoryText = "Couldn't allocate enough memory";
// A sentinel put in headerCount before each load, so a test can tell whether READVIRUSLIST wrote
// the header's count; only the cases that fail while reading the body find 3 there instead.
constexpr WORD kUntouched = 0x5A5A;

class TableLoad : public TableTest {
 protected:
  // Loads through the export, as the dialog does.
  FARPTR Load(const std::string& path) {
    // farCount gives the export a far address for headerCount, which the tests read after the
    // call; the mapping lasts only for this call.
    MappedBuffer farCount(&headerCount, sizeof headerCount);
    FARPROC read = GetProcAddress(instance, FarText("READVIRUSLIST"));
    // Arguments in order: the window whose item 106 gets the date line, the path as far text, and
    // where the header's virus count goes; the result is the table's far address, or null on
    // failure.
    return CallProc<LPVOID(HWND, LPCSTR, LPWORD)>(read, dialog, FarText(path), farCount.get());
  }

  HWND dialog = 0;
  WORD headerCount = kUntouched;

  void SetUp() override {
    TableTest::SetUp();
    dialog = MakeDialogWindow("earlier text");
  }
};

// Status is left at zero, which the loader treats as live; the expected entries show that same
// zero status.
DefRecord Live(const std::string& name, WORD infoIndex, WORD kind = KindGeneric, WORD flags = 0, WORD length = 0) {
  return DefRecord{.name = name, .infoIndex = infoIndex, .kind = kind, .flags = flags, .length = length};
}

// Marked records are dropped whatever their other fields hold, so only the status varies here.
DefRecord Marked(const std::string& name, WORD status) {
  return DefRecord{.name = name, .infoIndex = 9, .status = status};
}

TEST_F(TableLoad, KeepsLiveRecordsInFileOrderAndDropsMarkedOnes) {
  DefinitionsBuilder defs;
  defs.date(3, 7, 1995).virusCount(1234);
  defs.add(Live("Zeta", 4, KindBoot, InfectsFloppy | Common, 512));
  defs.add(Marked("Gone", DeletedMark));
  defs.add(Live("Alpha", 0x0F10, KindMacintosh, Polymorphic, 0xFFFF));
  defs.add(Marked("Hidden", HiddenMark));
  // add returns the record's position, used below to poke scanner bytes into Mu's record alone.
  size_t last = defs.add(Live("Mu", 7, KindGenericAlt, Multipartite | InfectsExe, 1808));
  // Scanner bytes around the fields must not leak into the entries.
  defs.recordBytes(last, 4, {0xEE, 0xEE}).recordBytes(last, 34, fixtures::Bytes(32, 0xEE));
  defs.trailing(fixtures::Bytes(50, 0x41));  // an incomplete record, never converted

  FARPTR table = Load(dir.write("defs.dat", defs.bytes()));
  ASSERT_TRUE(table);
  EXPECT_EQ(ReadEntries(table), (std::vector<Entry>{
                                    {"Zeta", 4, KindBoot, 0, InfectsFloppy | Common, 512},
                                    {"Alpha", 0x0F10, KindMacintosh, 0, Polymorphic, 0xFFFF},
                                    {"Mu", 7, KindGenericAlt, 0, Multipartite | InfectsExe, 1808},
                                }));
  EXPECT_EQ(TableBlockSize(table), 4u * VirusEntry::size);  // shrunk to the entries and the terminator
  EXPECT_EQ(headerCount, 1234);                              // the header's count, not the entries'
  // The builder takes (3, 7, 1995) and the line reads "1995-03-07": the month is the first
  // argument and the day the second.
  EXPECT_EQ(WindowText(GetDlgItem(dialog, 106)), "Definitions Date: 1995-03-07");
  FreeTable(table);
}

// With no live record the table is the terminator alone, one entry's size, yet the header count of
// 2 is still passed on.
TEST_F(TableLoad, AFileOfOnlyMarkedRecordsGivesTheTerminatorAlone) {
  DefinitionsBuilder defs;
  defs.virusCount(2);
  defs.add(Marked("One", DeletedMark));
  defs.add(Marked("Two", HiddenMark));

  FARPTR table = Load(dir.write("defs.dat", defs.bytes()));
  ASSERT_TRUE(table);
  EXPECT_TRUE(ReadEntries(table).empty());
  EXPECT_EQ(TableBlockSize(table), VirusEntry::size);
  EXPECT_EQ(headerCount, 2);
  FreeTable(table);
}

TEST_F(TableLoad, NamesAlwaysEndInsideTheEntry) {
  DefinitionsBuilder defs;
  defs.add(Live("ABCDEFGHIJKLMNOPQRSTUV", 1));  // 22 characters: no NUL in the field
  defs.add(Live("abcdefghijklmnopqrstu", 2));   // 21 characters: the most a name holds
  defs.add(Live("", 3));

  FARPTR table = Load(dir.write("defs.dat", defs.bytes()));
  ASSERT_TRUE(table);
  std::vector<Entry> entries = ReadEntries(table);
  ASSERT_EQ(entries.size(), 3u);
  // The 22-character name loses its last letter, "V", so the terminating NUL fits inside the
  // entry.
  EXPECT_EQ(entries[0].name, "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(entries[1].name, "abcdefghijklmnopqrstu");
  EXPECT_EQ(entries[2].name, "");
  // Peeks the last byte of the first entry's name field, which relies on the name sitting at the
  // start of the entry.
  EXPECT_EQ(FarPeekB(table + VirusEntry::nameSize - 1), 0);
  FreeTable(table);
}

// The loader converts all three live records and appends its terminator, four entries in all; only
// ReadEntries stops at the impostor, so "After" is present but unread.
TEST_F(TableLoad, ARecordWithTheTerminatorsIndexEndsTheTable) {
  DefinitionsBuilder defs;
  defs.add(Live("Before", 1));
  defs.add(Live("Impostor", VirusEntry::terminatorIndex));
  defs.add(Live("After", 2));

  FARPTR table = Load(dir.write("defs.dat", defs.bytes()));
  ASSERT_TRUE(table);
  EXPECT_EQ(ReadEntries(table), (std::vector<Entry>{{"Before", 1}}));
  EXPECT_EQ(TableBlockSize(table), 4u * VirusEntry::size);  // the entry behind it is kept, unread
  FreeTable(table);
}

// 3,000 records: records straddle the first 64 KB tiles of the body, and
// entries 2,048 onwards lie beyond the first tile.
TEST_F(TableLoad, RecordsAndEntriesAcrossTilesArriveIntact) {
  DefinitionsBuilder defs;
  std::vector<Entry> expected;
  for (WORD i = 0; i < 3000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Virus-%04u", unsigned{i});
    // Records 3, 10, 17 and so on are marked: 429 of the 3,000, leaving 2,571 entries, the last at
    // 2,570 × 32 = 82,240 bytes, inside the second tile.
    if (i % 7 == 3) {
      defs.add(Marked(name, DeletedMark));
      continue;
    }
    // i * 37 passes 65,535 from i = 1,772 on; both sides use the same 16-bit casts, so the wrapped
    // flags still match.
    defs.add(Live(name, i, i % 4, static_cast<WORD>(i * 37), static_cast<WORD>(i + 1000)));
    expected.push_back({name, i, static_cast<WORD>(i % 4), 0, static_cast<WORD>(i * 37), static_cast<WORD>(i + 1000)});
  }

  FARPTR table = Load(dir.write("defs.dat", defs.bytes()));
  ASSERT_TRUE(table);
  EXPECT_EQ(ReadEntries(table), expected);
  // 2,571 entries plus the terminator: 2,572 × 32 = 82,304 bytes.
  EXPECT_EQ(TableBlockSize(table), (expected.size() + 1) * VirusEntry::size);
  FreeTable(table);
}

// Record numbers are 16-bit: a file beyond 65,535 records yields the first
// 65,535, never a count that wrapped to a handful.
TEST_F(TableLoad, AFileBeyondTheRecordLimitLoadsItsFirst65535Records) {
  DefinitionsBuilder defs;
  // Records 0 to 65,536; "Last" is record 65,534, the 65,535th and final one that loads, and the
  // two after it are ignored.
  for (DWORD i = 0; i < 65537; ++i) defs.add(Live(i == 65534 ? "Last" : "V", static_cast<WORD>(i % 0x0F00)));

  FARPTR table = Load(dir.write("defs.dat", defs.bytes()));
  ASSERT_TRUE(table);
  std::vector<Entry> entries = ReadEntries(table);
  ASSERT_EQ(entries.size(), 65535u);
  EXPECT_EQ(entries.back().name, "Last");
  // 65,535 entries and the terminator: 65,536 × 32 = 2,097,152 bytes.
  EXPECT_EQ(TableBlockSize(table), 65536u * VirusEntry::size);
  FreeTable(table);
}

// Each case arms one fault, loads, and expects a null table, a "Virus List" box with the case's
// text, memory use back where it was, and the date line untouched.
TEST_F(TableLoad, FailuresAreShownFreeTheBlockAndLeaveTheDateLine) {
  DefinitionsBuilder good;
  good.virusCount(3);
  good.add(Live("Alpha", 1));
  good.add(Live("Beta", 2));
  std::string goodPath = dir.write("good.dat", good.bytes());
  fixtures::Bytes headerOnly = good.bytes();
  // The good file cut to its header, so the body read from it is empty.
  headerOnly.resize(DefFileHeader::size);

  using win16::test::FileOp;
  struct Case {
    const char* what;
    std::string path;
    std::function<void()> arm;
    // A reference to one of the two file-scope texts, which outlive the table of cases.
    const std::string& message;
    WORD count;  // what the header count holds afterwards
  } cases[] = {
      {"missing file", dir.file("none.dat"), [] {}, kDamagedText, kUntouched},
      {"shorter than its header", dir.write("short.dat", fixtures::Bytes(100, 0)), [] {}, kDamagedText, kUntouched},
      {"header alone: an empty body", dir.write("empty.dat", headerOnly), [] {}, kMemoryText, kUntouched},
      {"length unknown", goodPath, [] { win16::test::FailNthFileOp(FileOp::Seek, 1); }, kDamagedText, kUntouched},
      {"no memory", goodPath, [] { win16::test::FailNthGlobalAlloc(1); }, kMemoryText, kUntouched},
      {"memory capped below the body", goodPath,
       [] { win16::test::SetGlobalMemoryLimit(win16::test::GlobalMemoryInUse() + 100); }, kMemoryText, kUntouched},
      {"header read fails", goodPath, [] { win16::test::FailNthFileOp(FileOp::Read, 1); }, kDamagedText, kUntouched},
      {"body comes up short", goodPath, [] { win16::test::ShortenNthFileOp(FileOp::Read, 2, 100); }, kDamagedText, 3},
      {"body read fails", goodPath, [] { win16::test::FailNthFileOp(FileOp::Read, 2); }, kDamagedText, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset on every pass, since an earlier case may have written 3.
    headerCount = kUntouched;
    // Taken before the fault is armed, so any block a failed load leaves behind shows as a
    // difference.
    DWORD memoryBefore = win16::test::GlobalMemoryInUse();
    // Hooks are cleared before arming and again after the load, so a fault that never fired can't
    // reach the next case or the checks.
    win16::test::ResetHooks();
    c.arm();
    // Starts non-null so EXPECT_FALSE shows that Load returned null, not that the call never ran.
    FARPTR table = FARPTR(1);
    std::optional<ShownMessage> shown = AnswerMessageBox([&] { table = Load(c.path); });
    win16::test::ResetHooks();
    // Undoes the cap armed by the capped-memory case before memory use is compared.
    win16::test::SetGlobalMemoryLimit(0);
    EXPECT_FALSE(table);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->caption, "Virus List");
    EXPECT_EQ(shown->text, c.message);
    EXPECT_EQ(headerCount, c.count);
    EXPECT_EQ(win16::test::GlobalMemoryInUse(), memoryBefore);
    // Even the body cases, whose header was read, leave the line alone: the date line is written
    // only after a successful load.
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 106)), "earlier text");
  }
}

TEST_F(TableLoad, AFailedShrinkKeepsTheWholeBlockAsTheTable) {
  DefinitionsBuilder defs;
  defs.add(Live("Alpha", 1));
  defs.add(Marked("Gone", DeletedMark));
  defs.add(Live("Beta", 2));
  std::string path = dir.write("defs.dat", defs.bytes());
  // Only the shrink fails, so the export keeps the block it read the body into and builds the
  // entries there.
  win16::test::FailNthGlobalAlloc(2);  // the body's block is the first, the shrink the second

  FARPTR table = Load(path);
  ASSERT_TRUE(table);
  EXPECT_EQ(ReadEntries(table), (std::vector<Entry>{{"Alpha", 1}, {"Beta", 2}}));
  // Three records' worth, the size of the body, not three entries: a table's block can be larger
  // than its entries.
  EXPECT_EQ(TableBlockSize(table), 3u * VirusDefRecord::size);
  FreeTable(table);
}

// A body shorter than one entry still has room for the terminator.
TEST_F(TableLoad, ABodyShorterThanAnEntryGivesAnEmptyTable) {
  DefinitionsBuilder defs;
  // Ten bytes, less than one record, so nothing is converted, yet the block still holds the
  // terminator.
  defs.trailing(fixtures::Bytes(10, 0x41));

  FARPTR table = Load(dir.write("defs.dat", defs.bytes()));
  ASSERT_TRUE(table);
  EXPECT_TRUE(ReadEntries(table).empty());
  FreeTable(table);
}

}  // namespace
}  // namespace tabletest

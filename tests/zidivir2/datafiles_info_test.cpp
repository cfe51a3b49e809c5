// VIRUSSCANDATFILEGETCOMMENT: the aliases and comment of one virus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "support/fixtures.h"
#include "win16/testhooks.h"

using namespace fixtures;

namespace {

// What one fetch yields: the return value and both outputs converted to UTF-8.
struct Texts {
  INT result;
  std::string aliases;  // UTF-8
  std::string comment;
};

bool operator==(const Texts& a, const Texts& b) {
  return a.result == b.result && a.aliases == b.aliases && a.comment == b.comment;
}

// gtest calls PrintTo to show a Texts in failure messages.
void PrintTo(const Texts& t, std::ostream* os) {
  *os << "{" << t.result << ", \"" << t.aliases << "\", \"" << t.comment << "\"}";
}

class InfoTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { win16::test::ResetHooks(); }
  void TearDown() override { win16::test::ResetHooks(); }

  // The outputs are exactly as large as the caller's buffers must be, so a
  // text written past them is a protection fault, and start out dirty.
  Texts Fetch(const std::string& path, WORD index) {
    char aliases[InfoFile::aliasesOutputSize];
    char comment[InfoFile::commentOutputSize];
    std::memset(aliases, 'x', sizeof aliases);
    std::memset(comment, 'x', sizeof comment);
    MappedBuffer aliasesPtr(aliases, sizeof aliases), commentPtr(comment, sizeof comment);
    // Global memory in use is compared around the call, so a working block left allocated fails
    // the test.
    DWORD memoryBefore = win16::test::GlobalMemoryInUse();
    INT result = VIRUSSCANDATFILEGETCOMMENT(FarText(path), index, aliasesPtr, commentPtr);
    EXPECT_EQ(win16::test::GlobalMemoryInUse(), memoryBefore) << "the working block was not freed";
    // Each output is read back as NUL-ended text within its buffer size and converted from ANSI.
    return {result, win16::text::AnsiToUtf8(FarString(aliasesPtr, sizeof aliases)),
            win16::text::AnsiToUtf8(FarString(commentPtr, sizeof comment))};
  }
  Texts Fetch(const InfoFileBuilder& info, WORD index) {
    // Writes the built file to INFO.DAT, replacing any earlier one, then fetches from it.
    return Fetch(dir.write("INFO.DAT", info.bytes()), index);
  }

  TempDir dir;
};

// Lengths either side of the limits: 40 alias and 301 comment characters are delivered, 41 and 302
// are not.
const std::string k40(40, 'a'), k41(41, 'a'), k301(301, 'c'), k302(302, 'c');

TEST_F(InfoTextsTest, DeliversOrRefusesAsTheRecordAndHeaderAllow) {
  using Change = std::function<void(InfoFileBuilder&)>;
  using Build = std::function<Bytes()>;
  // Builds a file with one entry bearing the given texts, then applies the optional change.
  auto texts = [](std::string aliases, std::string comment, Change change = {}) -> Build {
    return [=] {
      InfoFileBuilder b;
      b.add(aliases, comment);
      if (change) change(b);
      return b.bytes();
    };
  };
  // Builds a file with no entries and fileLength set to the given value.
  auto cut = [](uint32_t length) -> Build {
    return [=] { return InfoFileBuilder().fileLength(length).bytes(); };
  };
  // Since the buffers start filled with 'x', rows expecting empty outputs also check that each
  // output begins with a NUL; the 302-character comment row keeps its aliases despite result 0.
  struct Row {
    const char* what;
    Build build;  // null: no file at all
    bool allocationFails;
    Texts expected;
  } rows[] = {
      {"missing file", nullptr, false, {0, "", ""}},
      {"working block not allocated", texts("Kav", "Boot."), true, {0, "", ""}},
      {"file of 150 bytes", cut(150), false, {0, "", ""}},
      {"index header cut at 191", cut(191), false, {0, "", ""}},
      {"formatMark not 0", texts("Kav", "", [](auto& b) { b.formatMark(1); }), false, {0, "", ""}},
      {"entryWidth 344", texts("Kav", "", [](auto& b) { b.entryWidth(344); }), false, {0, "", ""}},
      {"aliases of 41", texts(k41, "Boot."), false, {0, "", ""}},
      {"comment of 302", texts("Kav", k302), false, {0, "Kav", ""}},
      {"aliases of 40, comment of 301", texts(k40, k301), false, {1, k40, k301}},
      {"no aliases, a comment", texts("", "Boot."), false, {1, "", "Boot."}},
      {"both empty", texts("", ""), false, {1, "", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets its own path from its index in the array, so the missing-file row cannot find
    // an earlier row's file.
    std::string path = dir.file(std::string("row-") + std::to_string(&row - rows));
    if (row.build) WriteFileBytes(path, row.build());
    // Only the first GlobalAlloc of the call fails.
    if (row.allocationFails) win16::test::FailNthGlobalAlloc(1);
    EXPECT_EQ(Fetch(path, 0), row.expected);
    win16::test::ResetHooks();
  }
}

TEST_F(InfoTextsTest, IndexAboveTheLimitReadsEntryZero) {
  InfoFileBuilder info;
  info.add("zero", "");
  info.add("one", "");
  info.add("two", "");
  // With a limit of 1, index 1 is still read, while 2 and 0xFFFF fall back to entry 0.
  info.indexLimit(1);
  std::string path = dir.write("INFO.DAT", info.bytes());
  EXPECT_EQ(Fetch(path, 1).aliases, "one");
  EXPECT_EQ(Fetch(path, 2).aliases, "zero");
  EXPECT_EQ(Fetch(path, 0xFFFF).aliases, "zero");
}

// Only the first 64 KB of the index table can be reached: an entry beyond
// gives no texts rather than those of the entry a 16-bit offset wraps to.
TEST_F(InfoTextsTest, EntriesBeyondTheFirst64KBOfTheTableGiveNoTexts) {
  // Per the rows, index × width must start below 65536: 0x3FFF × 4 = 65532, 0x7FFF × 2 = 65534 and
  // 21845 × 3 = 65535 are reachable, while 0x4000 × 4 and 0x8000 × 2 equal 65536 and 21846 × 3 =
  // 65538 are not.
  struct Row {
    WORD width, index;
    Texts expected;
  } rows[] = {
      {4, 0x3FFF, {1, "last reachable", ""}}, {4, 0x4000, {0, "", ""}}, {4, 0x4001, {0, "", ""}},
      {2, 0x7FFF, {1, "last reachable", ""}}, {2, 0x8000, {0, "", ""}}, {2, 0xFFFE, {0, "", ""}},
      {3, 21845, {1, "last reachable", ""}},  {3, 21846, {0, "", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "-byte entry " + std::to_string(row.index));
    InfoFileBuilder info;
    info.entryWidth(row.width).recordBase(400000).indexLimit(0xFFFE);
    // Entry 0's texts are what a wrapped offset would reach, as 0x4000 × 4 wraps to 0, so they
    // must not appear.
    info.entry(0, 0).textsAt(400000, "entry zero", "");
    // A reachable entry carries "last reachable" and the others "beyond", so reading the wrong
    // place shows.
    info.entry(row.index, 100).textsAt(400100, row.expected.result ? "last reachable" : "beyond", "");
    EXPECT_EQ(Fetch(info, row.index), row.expected);
  }
}

TEST_F(InfoTextsTest, RecordPositionIs32BitWithASignedUnit) {
  // The record lies at base + value × unit, the unit taken as signed 16-bit and the sum kept in 32
  // bits.
  struct Row {
    const char* what;
    uint16_t width, unit;
    uint32_t base, value, at;
  } rows[] = {
      {"4-byte entry 65536", 4, 1, 1000, 65536, 1000 + 65536},
      {"product past 64 KB", 2, 3, 1000, 40000, 1000 + 120000},
      {"unit 0xFFFF is -1", 2, 0xFFFF, 5000, 100, 4900},
      {"unit 0x8000 is -32768", 2, 0x8000, 70000, 2, 70000 - 65536},
  };
  // Traces: 1000 + 65536 × 1 = 66536; 1000 + 40000 × 3 = 121000; 0xFFFF is -1, so 5000 − 100 =
  // 4900; 0x8000 is -32768, so 70000 − 65536 = 4464.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InfoFileBuilder info;
    info.entryWidth(row.width).recordUnit(row.unit).recordBase(row.base).entry(0, row.value);
    // For value 65536 a 16-bit product would be 0, landing at base.
    info.textsAt(row.base, "wrapped", "");  // where 16-bit arithmetic would land for value 65536
    info.textsAt(row.at, "right", "place");
    EXPECT_EQ(Fetch(info, 0), (Texts{1, "right", "place"}));
  }
}

TEST_F(InfoTextsTest, NarrowAndOddEntryWidthsGiveA16BitValue) {
  // Width 0 gives value 0 and width 1 takes its single byte, 0x20; wider entries take the first
  // two bytes as the little-endian word 0x0120 and ignore the 0x7F bytes after them.
  struct Row {
    uint16_t width;
    Bytes entryBytes;  // of entry 1
    uint32_t at;       // base 1000, unit 1
  } rows[] = {
      {0, {}, 1000},  // every entry is empty: value 0
      {1, {0x20}, 1000 + 0x20},
      {3, {0x20, 0x01, 0x7F}, 1000 + 0x0120},
      {6, {0x20, 0x01, 0x7F, 0x7F, 0x7F, 0x7F}, 1000 + 0x0120},
      {343, {0x20, 0x01, 0x7F}, 1000 + 0x0120},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("entryWidth " + std::to_string(row.width));
    InfoFileBuilder info;
    info.entryWidth(row.width).recordBase(1000).indexLimit(1);
    // Entry 1 starts one width past the start of the index table.
    info.bytesAt(InfoFile::indexTable + row.width, row.entryBytes);
    info.textsAt(row.at, "right", "place");
    EXPECT_EQ(Fetch(info, 1), (Texts{1, "right", "place"}));
  }
}

TEST_F(InfoTextsTest, ConvertsCodePage437ToAnsi) {
  InfoFileBuilder info;
  info.add("Kávor, Müsli-ñ", "Café Ümlaut ¡Olé! çà");
  Bytes bytes = info.bytes();
  // Confirms the builder stored the CP437 byte, so a matching output shows a conversion took
  // place.
  EXPECT_NE(std::find(bytes.begin(), bytes.end(), 0xA0), bytes.end())
      << "á is stored as CP437 0xA0";
  EXPECT_EQ(Fetch(info, 0), (Texts{1, "Kávor, Müsli-ñ", "Café Ümlaut ¡Olé! çà"}));
}

TEST_F(InfoTextsTest, TextsEndInsideTheWorkingBlockWhereverTheFileEnds) {
  // Record position of entry 0 with value 0, where the shapes place their bytes.
  uint32_t base = InfoFileBuilder().entry(0, 0).effectiveRecordBase();
  struct Row {
    const char* what;
    std::function<void(InfoFileBuilder&)> shape;
    Texts expected;
  } rows[] = {
      {"file ends inside the comment",
       [&](InfoFileBuilder& b) {
         // Aliases "A", a NUL, then "com" as the file's last bytes, so the comment ends where the
         // file does.
         b.bytesAt(base, {'A', 0, 'c', 'o', 'm'});
       },
       {1, "A", "com"}},
      {"file ends inside the aliases",
       [&](InfoFileBuilder& b) {
         b.bytesAt(base, {'A', 'l'});
       },
       {1, "Al", ""}},
      {"record beyond the end", [&](InfoFileBuilder& b) { b.entry(0, 5000); }, {1, "", ""}},
      {"record beyond 2 GB", [&](InfoFileBuilder& b) { b.recordBase(0xFFFFFF00u); }, {1, "", ""}},
  };
  // A record past the end of the file, even past 2 GB, still gives result 1 with both texts empty.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    InfoFileBuilder info;
    info.entry(0, 0);
    row.shape(info);
    EXPECT_EQ(Fetch(info, 0), row.expected);
  }
}

TEST_F(InfoTextsTest, CommentOf322BytesWithoutNulIsRefusedButAliasesKept) {
  // The comment runs to the end of the record's 343 bytes: 322 characters,
  // ended only by the block's zero tail.
  InfoFileBuilder info;
  uint32_t base = info.entry(0, 0).effectiveRecordBase();
  // The 21 alias bytes leave 322 of the record's 343 for the comment, and the 400 'c' bytes
  // overrun the record, so no NUL falls inside it.
  info.bytesAt(base, Bytes(20, 'a')).bytesAt(base + 20, {0}).bytesAt(base + 21, Bytes(400, 'c'));
  // The comment, above the 301 allowed, is refused with result 0, yet the aliases are still
  // delivered.
  EXPECT_EQ(Fetch(info, 0), (Texts{0, std::string(20, 'a'), ""}));
}

}  // namespace

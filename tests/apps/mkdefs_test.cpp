// mkdefs: the generated pair is valid for the library and looks like real
// data; the tool's command line and its failures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "generator.h"
#include "support/fixtures.h"
#include "win16/testhooks.h"

using namespace fixtures;

namespace {

// The status is -1 when the shell did not exit normally.
struct ToolRun {
  int status;
  std::string errors;
};

// Only standard error is captured, through a file in `dir`. Standard output passes through.
ToolRun RunMkdefs(const TempDir& dir, const std::string& arguments) {
  std::string errorsPath = dir.file("stderr.txt");
  std::string command =
      std::string("'") + MKDEFS_BINARY + "' " + arguments + " 2>'" + errorsPath + "'";
  int raw = std::system(command.c_str());
  Bytes errors = ReadFileBytes(errorsPath);
  // Removed so that tests asserting an empty folder see only what mkdefs left.
  std::filesystem::remove(errorsPath);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(errors.begin(), errors.end())};
}

// Wraps in single quotes without escaping, so the paths given must hold none.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A record counts toward the header's virus count unless it bears the deleted or hidden mark.
bool IsLive(uint16_t status) { return status != DeletedMark && status != HiddenMark; }

// Byte offset of record n. Record 2, for example, starts after the header and two records.
size_t RecordAt(size_t n) { return DefFileHeader::size + n * VirusDefRecord::size; }

std::string NameOf(const Bytes& defs, size_t n) {
  // strnlen stops a name filling its whole field without a zero at nameSize.
  const char* field = reinterpret_cast<const char*>(&defs[RecordAt(n) + VirusDefRecord::name]);
  return std::string(field, strnlen(field, VirusDefRecord::nameSize));
}

// The library hands back texts converted to ANSI, so the texts the generator wrote in OEM are
// converted the same way before they are compared.
std::string OemToAnsi(const std::string& oem) {
  std::string ansi;
  for (char c : oem) ansi += static_cast<char>(win16::text::OemToAnsiChar(static_cast<unsigned char>(c)));
  return ansi;
}

// Everything the library relies on, checked on the files' bytes and through
// the library's own readers: every record's index leads to an entry the
// library can reach, and the texts fetched for every `fetchEvery`-th record
// (and for the record of the highest index) are those written for it.
void ExpectValidPair(const TempDir& dir, const mkdefs::DataFiles& files, size_t count, size_t fetchEvery) {
  const Bytes &defs = files.definitions, &info = files.information;
  // Exactly the header and `count` records, with nothing after them.
  ASSERT_EQ(defs.size(), RecordAt(count));
  ASSERT_EQ(files.textsOfRecords.size(), count);
  EXPECT_EQ(Peek32(defs, DefFileHeader::formatVersion), 3u);
  EXPECT_EQ(Peek16(defs, DefFileHeader::headerChecksum), HeaderChecksum(defs));
  uint8_t month = defs[DefFileHeader::dateMonth], day = defs[DefFileHeader::dateDay];
  EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << int(month) << "/" << int(day);

  const uint16_t indexLimit = Peek16(info, InfoFile::indexHeader + InfoIndexHeader::indexLimit);
  const uint16_t entryWidth = Peek16(info, InfoFile::indexHeader + InfoIndexHeader::entryWidth);
  size_t live = 0, highest = 0;
  for (size_t n = 0; n < count; ++n) {
    std::string name = NameOf(defs, n);
    bool printable =
        std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    // One to 21 printable ASCII characters.
    ASSERT_TRUE(printable && name.size() >= 1 && name.size() <= 21)
        << "record " << n << ": " << name;
    const uint16_t index = Peek16(defs, RecordAt(n) + VirusDefRecord::infoIndex);
    ASSERT_NE(index, VirusEntry::terminatorIndex) << n;
    // Checks that the index is no higher than indexLimit; the message notes that a higher one
    // would read entry 0.
    ASSERT_LE(index, indexLimit) << "record " << n << " would read entry 0";
    // The entry's table offset is the index times the entry width, and it must fit within
    // maxTableOffset.
    ASSERT_LE(uint32_t(index) * entryWidth, InfoFile::maxTableOffset) << "record " << n << "'s entry is out of reach";
    ASSERT_LE(Peek16(defs, RecordAt(n) + VirusDefRecord::kind), KindMacintosh) << n;
    live += IsLive(Peek16(defs, RecordAt(n) + VirusDefRecord::status));
    // Keeps the first record bearing the largest index. Ties keep the earlier record.
    if (index > Peek16(defs, RecordAt(highest) + VirusDefRecord::infoIndex)) highest = n;
  }
  // The header counts only live records, not every record.
  EXPECT_EQ(Peek16(defs, DefFileHeader::virusCount), live);

  // The library's readers take paths. The same names are overwritten on each call, so one folder
  // serves repeated checks.
  std::string defsPath = dir.write("CHECK.DAT", defs), infoPath = dir.write("CHECK.INF", info);
  // A result of 1 means the library accepts the pair.
  EXPECT_EQ(CheckDataFiles(FarText(defsPath), FarText(infoPath)), 1);
  char aliases[InfoFile::aliasesOutputSize], comment[InfoFile::commentOutputSize];
  MappedBuffer aliasesPtr(aliases, sizeof aliases), commentPtr(comment, sizeof comment);
  auto expectOwnTexts = [&](size_t n) {
    WORD index = Peek16(defs, RecordAt(n) + VirusDefRecord::infoIndex);
    SCOPED_TRACE("record " + std::to_string(n) + " " + NameOf(defs, n) + ", infoIndex " + std::to_string(index));
    ASSERT_EQ(VIRUSSCANDATFILEGETCOMMENT(FarText(infoPath), index, aliasesPtr, commentPtr), 1);
    EXPECT_EQ(std::string(aliases), OemToAnsi(files.textsOfRecords[n].aliases));
    EXPECT_EQ(std::string(comment), OemToAnsi(files.textsOfRecords[n].comment));
  };
  // With 65535 records and a stride of 97, records 0, 97 and so on up to 65475 are fetched, 676 in
  // all.
  for (size_t n = 0; n < count; n += fetchEvery) expectOwnTexts(n);
  // Fetched separately because a stride greater than 1 may skip it.
  expectOwnTexts(highest);
}

TEST(MkdefsGenerator, DefaultPairLooksLikeRealData) {
  mkdefs::DataFiles files = mkdefs::GenerateDataFiles({});
  const Bytes& defs = files.definitions;
  size_t count = (defs.size() - DefFileHeader::size) / VirusDefRecord::size;
  // The default, with no options, is 2500 records.
  ASSERT_EQ(count, 2500u);
  TempDir dir;
  ExpectValidPair(dir, files, count, 1);

  std::map<uint16_t, size_t> kinds, statuses;
  std::map<std::string, size_t> names;
  size_t unlisted = 0, stealth = 0, polymorphic = 0, multipartite = 0, common = 0;
  for (size_t n = 0; n < count; ++n) {
    size_t at = RecordAt(n);
    uint16_t kind = Peek16(defs, at + VirusDefRecord::kind),
             flags = Peek16(defs, at + VirusDefRecord::flags);
    uint16_t index = Peek16(defs, at + VirusDefRecord::infoIndex);
    ++kinds[kind];
    ++statuses[Peek16(defs, at + VirusDefRecord::status)];
    ++names[NameOf(defs, n)];
    // Counts records whose index lies in the unlisted range.
    unlisted += index >= UnlistedInfoFirst && index <= UnlistedInfoLast;
    stealth += (flags & (SizeStealth | FullStealth)) != 0;
    polymorphic += (flags & Polymorphic) != 0;
    multipartite += (flags & Multipartite) != 0;
    common += (flags & Common) != 0;
    // A boot virus must infect some disk area. Other non-Macintosh kinds must infect some program
    // type. Macintosh records need neither.
    if (kind == KindBoot) {
      EXPECT_NE(flags & (InfectsFloppy | InfectsHardDisk | InfectsMaster), 0) << NameOf(defs, n);
    } else if (kind != KindMacintosh) {
      EXPECT_NE(flags & (InfectsCom | InfectsExe | InfectsSys | ProgramOther), 0)
          << NameOf(defs, n);
    }
  }
  EXPECT_EQ(kinds.size(), 4u) << "all four kinds";
  EXPECT_GT(kinds[KindMacintosh], 10u);
  for (uint16_t mark : {DeletedMark, HiddenMark}) {
    // Between 5 and 75 of 2500 records, or 0.2% to 3%.
    EXPECT_GE(statuses[mark], 5u) << "about 1% of the records bear " << mark;
    EXPECT_LE(statuses[mark], 75u);
  }
  EXPECT_GE(unlisted, 1u);
  EXPECT_LE(unlisted, 50u);
  EXPECT_TRUE(stealth && polymorphic && multipartite && common);
  size_t duplicated =
      std::count_if(names.begin(), names.end(), [](auto& n) { return n.second > 1; });
  EXPECT_GE(duplicated, 1u);
  EXPECT_LE(duplicated, 50u);
  const Bytes& info = files.information;
  // recordBase is where the texts begin in the information file, so only text bytes are counted.
  size_t texts = Peek32(info, InfoFile::indexHeader + InfoIndexHeader::recordBase);
  size_t oemLetters = std::count_if(info.begin() + texts, info.end(),
                                    [](uint8_t b) { return b >= 0x80 && b <= 0xA8; });
  EXPECT_GE(oemLetters, 20u) << "texts with code-page-437 letters";
}

TEST(MkdefsGenerator, FewRecordsStillMakeAValidPair) {
  TempDir dir;
  for (unsigned count : {1u, 2u, 17u}) {
    SCOPED_TRACE(count);
    mkdefs::DataFiles files = mkdefs::GenerateDataFiles({count, 5});
    ExpectValidPair(dir, files, count, 1);
  }
}

TEST(MkdefsTool, SameSeedSameBytesOtherSeedOtherBytes) {
  TempDir dir;
  auto generate = [&](const std::string& tag, const std::string& options) {
    std::string defs = dir.file(tag + ".DAT"), info = dir.file(tag + ".INF");
    EXPECT_EQ(RunMkdefs(dir, options + " " + Quoted(defs) + " " + Quoted(info)).status, 0);
    return std::pair{ReadFileBytes(defs), ReadFileBytes(info)};
  };
  auto first = generate("A", "--count 300 --seed 42");
  // Same options in the other order must give the same bytes.
  auto again = generate("B", "--seed 42 --count 300");
  auto other = generate("C", "--count 300 --seed 43");
  EXPECT_EQ(first, again);
  EXPECT_NE(first.first, other.first);
  EXPECT_NE(first.second, other.second);

  // The tool writes exactly what the library generates for the same count and seed.
  mkdefs::DataFiles library = mkdefs::GenerateDataFiles({300, 42});
  EXPECT_EQ(first.first, library.definitions);
  EXPECT_EQ(first.second, library.information);

  auto defaults = generate("D", "");
  EXPECT_EQ(defaults.first.size(), RecordAt(2500));
}

// More viruses than the library can reach indexes for: every one of them,
// up to the highest index, still shows the texts written for it.
TEST(MkdefsTool, LargestCountMakesAValidPair) {
  TempDir dir;
  std::string defs = dir.file("BIG.DAT"), info = dir.file("BIG.INF");
  ASSERT_EQ(RunMkdefs(dir, "--count 65535 --seed 7 " + Quoted(defs) + " " + Quoted(info)).status,
            0);
  // The tool's files must equal the library's, so later checks can use the library's texts for
  // each record.
  mkdefs::DataFiles files = mkdefs::GenerateDataFiles({65535, 7});
  ASSERT_EQ(ReadFileBytes(defs), files.definitions);
  ASSERT_EQ(ReadFileBytes(info), files.information);
  ExpectValidPair(dir, files, 65535, 97);

  std::set<uint16_t> indexes;
  std::set<std::string> names;
  for (size_t n = 0; n < 65535; ++n) {
    indexes.insert(Peek16(files.definitions, RecordAt(n) + VirusDefRecord::infoIndex));
    names.insert(NameOf(files.definitions, n));
  }
  // At least one record's index must exceed 0x4000.
  EXPECT_GT(*indexes.rbegin(), 0x4000) << "indexes a 4-byte entry could not reach";
  // Nearly every one of the 65535 records has its own name.
  EXPECT_GT(names.size(), 65535u - 1000u) << "variants sharing texts have names of their own";
}

TEST(MkdefsTool, BadCommandLinesExitWith2AndWriteNothing) {
  TempDir dir;
  std::string pair = Quoted(dir.file("X.DAT")) + " " + Quoted(dir.file("X.INF"));
  // 65536 is one past the largest count accepted (65535). The last cases pass one path, an extra
  // argument, and an option without its value.
  const std::string cases[] = {"--count 0 " + pair,   "--count 65536 " + pair,
                               "--count abc " + pair, "--count -5 " + pair,
                               "--count 12x " + pair, "--seed x1 " + pair,
                               "--bogus " + pair,     Quoted(dir.file("X.DAT")),
                               pair + " extra",       "--count"};
  for (const std::string& arguments : cases) {
    SCOPED_TRACE(arguments);
    ToolRun run = RunMkdefs(dir, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors.rfind("mkdefs: ", 0), 0u) << run.errors;
    // The message starts with "mkdefs: " and takes exactly one line.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  }
  // Since RunMkdefs removes its stderr file, an empty folder means no case created a file.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(MkdefsTool, UnwritablePathExitsWith1AndLeavesNoFiles) {
  TempDir dir;
  std::string good = dir.file("GOOD.DAT"), missing = dir.file("no/such/folder/X.INF");
  // The missing folder is tried as each of the two paths in turn.
  for (auto [defs, info] : {std::pair{good, missing}, std::pair{missing, good}}) {
    ToolRun run = RunMkdefs(dir, "--count 5 " + Quoted(defs) + " " + Quoted(info));
    EXPECT_EQ(run.status, 1);
    // The message names the path that failed.
    EXPECT_NE(run.errors.find(missing), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no data file and no temporary file";
  }
}

}  // namespace

// Paths, handles and the _l*/_h* calls over host files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "win16/runtime.h"
#include "win16/testhooks.h"
#include "win16/windows.h"

namespace {

using fixtures::TempDir;

// Every slash becomes a backslash, the root's too, so the runtime must accept a whole host path
// written the way a DOS program would write it.
std::string WithBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// One _lread of up to 256 bytes; an error reads as the empty string, so here a failed read and an
// empty file look alike.
std::string ReadAll(HFILE file) {
  std::string text(256, '\0');
  MappedBuffer buffer(text.data(), static_cast<DWORD>(text.size()));
  UINT n = _lread(file, buffer, static_cast<UINT>(text.size()));
  text.resize(n == static_cast<UINT>(-1) ? 0 : n);
  return text;
}

// Each test gets a fresh temporary folder, and TearDown disarms any hooks the test armed.
class Files : public ::testing::Test {
 protected:
  void TearDown() override { win16::test::ResetHooks(); }
  HFILE Open(const std::string& path, int mode = READ) { return _lopen(FarText(path), mode); }
  TempDir dir;
};

// Each component is matched regardless of case and separator, and a host name stored in UTF-8 is
// found by its ANSI spelling in another case.
TEST_F(Files, PathsResolveCaseInsensitivelyWithEitherSeparator) {
  dir.writeText("Data/Defs.DAT", "defs");
  dir.writeText("\xC3\x84pfel.txt", "apples");  // "Äpfel.txt" on the host
  struct Case {
    std::string path;
    std::string contents;  // empty: must not open
  } cases[] = {
      {dir.file("Data/Defs.DAT"), "defs"},
      {dir.file("data/defs.dat"), "defs"},
      {WithBackslashes(dir.file("DATA/DEFS.DAT")), "defs"},
      {dir.path() + "\\data/Defs.dat", "defs"},
      {dir.file("\xE4PFEL.TXT"), "apples"},  // ANSI "äPFEL.TXT"
      {dir.file("data/defs.da"), ""},
      {dir.file("nodata/defs.dat"), ""},
      {dir.file("data"), ""},  // a folder is no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HFILE file = Open(c.path);
    if (c.contents.empty()) {
      EXPECT_EQ(file, HFILE_ERROR);
      continue;
    }
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(ReadAll(file), c.contents);
    EXPECT_EQ(_lclose(file), 0);
  }
}

// A host path that a program cannot hold as text gets an ANSI alias that maps back to exactly that
// file: a name with no ANSI form, a backslash inside a component, or a path longer than 127 bytes.
TEST_F(Files, PathsAProgramCannotHoldCrossAsAliasesThatOpenExactlyThatFile) {
  // "中文" has no ANSI form; "?\?" is what a lossy conversion would make of it.
  dir.writeText("\xE4\xB8\xAD\xE6\x96\x87/a.dat", "named");
  // A real folder named with two question marks, so an alias made by a lossy conversion would open
  // "other" instead of "named".
  dir.writeText("?\?/a.dat", "other");
  dir.writeText("back\\slash/a.dat", "slashed");
  // Two components of 100 characters each put the path well past the 127-byte limit checked below.
  const std::string deep = std::string(100, 'd') + "/" + std::string(100, 'e');
  dir.writeText(deep + "/a.dat", "deep");
  const struct {
    std::string host;
    std::string contents;
  } cases[] = {
      {dir.file("\xE4\xB8\xAD\xE6\x96\x87/a.dat"), "named"},
      {dir.file("back\\slash/a.dat"), "slashed"},
      {dir.file(deep) + "/a.dat", "deep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const std::optional<std::string> ansi = win16::AnsiPathFor(c.host);
    ASSERT_TRUE(ansi);
    EXPECT_LE(ansi->size(), 127u);
    EXPECT_EQ(ansi->find('?'), std::string::npos) << *ansi;
    EXPECT_EQ(win16::AnsiPathFor(c.host), ansi) << "the same alias every time";
    // As given, lower-cased as a program may do, and with backslashes.
    std::string lowered = *ansi;
    // AnsiLower works on a NUL-terminated far string, so the mapping also covers the terminator:
    // size() + 1 bytes.
    AnsiLower(MappedBuffer(lowered.data(), static_cast<DWORD>(lowered.size() + 1)));
    for (const std::string& form : {*ansi, lowered, WithBackslashes(*ansi)}) {
      // Each form must map back to the host path and open the same contents.
      EXPECT_EQ(win16::HostPathFor(form), c.host) << form;
      HFILE file = Open(form);
      ASSERT_NE(file, HFILE_ERROR) << form;
      EXPECT_EQ(ReadAll(file), c.contents);
      _lclose(file);
    }
  }
  // A path that fits as it is stays as it is.
  EXPECT_EQ(win16::AnsiPathFor(dir.file("?\?/a.dat")), dir.file("?\?/a.dat"));
  // A relative UTF-8 name whose characters all have ANSI forms is only converted, not aliased.
  EXPECT_EQ(win16::AnsiPathFor("rel/\xC3\x84pfel.txt"), "rel/\xC4pfel.txt");
  // Short components that cannot be shortened: refused, never cut.
  std::string tooDeep;
  while (tooDeep.size() < 65536) tooDeep += "a/";
  // Each component is a single letter, so no alias can shorten it; once the path reaches 65536
  // bytes it is refused with nullopt.
  EXPECT_EQ(win16::AnsiPathFor(tooDeep + "x.dat"), std::nullopt);
}

TEST_F(Files, OnlyRegularFilesOpen) {
  // A pipe without a writer would block an open for ever, a device never
  // ends: both are refused at once, in every mode and by create.
  ASSERT_EQ(::mkfifo((dir.file("pipe")).c_str(), 0600), 0);
  for (const std::string& path : {dir.file("pipe"), std::string("/dev/zero"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    // Each special file is refused for read, write and read-write alike.
    for (int mode : {READ, WRITE, READ_WRITE}) EXPECT_EQ(Open(path, mode), HFILE_ERROR) << mode;
  }
  EXPECT_EQ(_lcreat(FarText(dir.file("pipe")), 0), HFILE_ERROR);
  // The failed create leaves the pipe in place; it is not replaced by a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));
}

// The folder is found as Data although the program asked for DATA, while the new file keeps the
// case the program gave.
TEST_F(Files, CreateFindsFoldersByCaseAndKeepsTheNewNameAsGiven) {
  dir.writeText("Data/Defs.DAT", "old contents");
  HFILE created = _lcreat(FarText(WithBackslashes(dir.file("DATA/New.Txt"))), 0);
  ASSERT_NE(created, HFILE_ERROR);
  FarText hello("hello");
  EXPECT_EQ(_lwrite(created, hello, 5), 5);
  _lclose(created);
  EXPECT_EQ(dir.readText("Data/New.Txt"), "hello");
  EXPECT_FALSE(std::filesystem::exists(dir.file("DATA"))) << "no second folder";

  // Creating data/defs.dat finds Data/Defs.DAT and truncates it, instead of making a second file
  // beside it.
  HFILE truncated = _lcreat(FarText(dir.file("data/defs.dat")), 0);
  ASSERT_NE(truncated, HFILE_ERROR);
  _lclose(truncated);
  EXPECT_EQ(dir.readText("Data/Defs.DAT"), "") << "an existing file of another case is truncated";
  EXPECT_FALSE(std::filesystem::exists(dir.file("Data/defs.dat")));
}

TEST_F(Files, ModesLimitWhatAHandleMayDo) {
  dir.writeText("f", "abc");
  FarText text("xyz");
  char buf[4];
  MappedBuffer buffer(buf, sizeof buf);

  // Deny-none sharing lets the writer below open the same file while this reader is open.
  HFILE reader = Open(dir.file("f"), READ | OF_SHARE_DENY_NONE);
  ASSERT_NE(reader, HFILE_ERROR);
  EXPECT_EQ(_lwrite(reader, text, 3), static_cast<UINT>(-1));
  HFILE writer = Open(dir.file("f"), WRITE);
  ASSERT_NE(writer, HFILE_ERROR);
  EXPECT_EQ(_lread(writer, buffer, 3), static_cast<UINT>(-1));
  // The writer starts at 0, so xyz replaces abc; the reader, also still at 0, reads the new bytes
  // before either handle is closed.
  EXPECT_EQ(_lwrite(writer, text, 3), 3);
  EXPECT_EQ(_lread(reader, buffer, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "xyz");
  _lclose(reader);
  _lclose(writer);
  EXPECT_EQ(Open(dir.file("f"), 3), HFILE_ERROR);
}

// Handles are numbered from five up; a closed number goes back into the pool and is the first one
// handed out again.
TEST_F(Files, HandlesStartAtFiveAndTheLowestFreeIsReused) {
  dir.writeText("f", "");
  HFILE first = Open(dir.file("f"));
  HFILE second = Open(dir.file("f"));
  EXPECT_GE(first, 5);
  EXPECT_NE(second, first);
  EXPECT_EQ(_lclose(first), 0);
  EXPECT_EQ(_lclose(first), HFILE_ERROR);
  char buf[1];
  MappedBuffer buffer(buf, 1);
  EXPECT_EQ(_lread(first, buffer, 1), static_cast<UINT>(-1));
  EXPECT_EQ(_lread(1, buffer, 1), static_cast<UINT>(-1)) << "standard devices are not offered";
  EXPECT_EQ(Open(dir.file("f")), first);
  _lclose(first);
  _lclose(second);
}

// Traced on a ten-byte file: to 4, on by 2 to 6, then end minus 3 to 7; minus 8 from 7 would be -1
// and is refused, which leaves 7 for the read of 789.
TEST_F(Files, SeekMovesWithinTheFileOnly) {
  dir.writeText("f", "0123456789");
  HFILE file = Open(dir.file("f"));
  EXPECT_EQ(_llseek(file, 4, 0), 4);
  EXPECT_EQ(_llseek(file, 2, 1), 6);
  EXPECT_EQ(_llseek(file, -3, 2), 7);
  EXPECT_EQ(_llseek(file, -8, 1), -1) << "before the start";
  EXPECT_EQ(_llseek(file, 0, 3), -1) << "no such origin";
  EXPECT_EQ(ReadAll(file), "789") << "failed seeks leave the position";
  EXPECT_EQ(_llseek(file, 20, 0), 20) << "past the end is allowed";
  EXPECT_EQ(ReadAll(file), "");
  _lclose(file);
}

// A zero-byte write sets the end of the file at the position: at 4 it cuts the file to 0123, and
// at 6 it grows it to six bytes, the two added bytes being zero.
TEST_F(Files, WriteOfZeroBytesSetsTheEndOfTheFile) {
  dir.writeText("f", "0123456789");
  HFILE file = Open(dir.file("f"), READ_WRITE);
  _llseek(file, 4, 0);
  EXPECT_EQ(_lwrite(file, FarText(""), 0), 0);
  _llseek(file, 6, 0);
  EXPECT_EQ(_hwrite(file, FarText(""), 0), 0) << "and extends it when the position lies beyond";
  _lclose(file);
  EXPECT_EQ(dir.readText("f"), std::string("0123\0\0", 6));
}

// The file is 66,536 bytes, and the transfer starts 0x100 into a zero-filled 128 KB block, so it
// runs past the block's first 64 KB.
TEST_F(Files, HugeReadAndWriteCrossTileBoundaries) {
  const DWORD size = 0x10000 + 1000;
  std::string contents(size, '\0');
  for (DWORD i = 0; i < size; ++i) contents[i] = static_cast<char>(i * 7 + i / 251);
  dir.writeText("big", contents);

  HGLOBAL mem = GlobalAlloc(GHND, 0x20000);
  FARPTR base = GlobalLock(mem);
  FARPTR start = HugeOffset(base, 0x100);  // the transfer straddles the first tile's end
  HFILE file = Open(dir.file("big"), READ_WRITE);
  // Asking for 50 bytes more than the file holds returns only the file's size.
  EXPECT_EQ(_hread(file, start, size + 50), static_cast<LONG>(size)) << "short at the end of the file";
  std::string back(size, '\0');
  HugeRead(start, back.data(), size);
  EXPECT_TRUE(back == contents);

  // Write it back shifted by one byte and compare on the host.
  FarPokeB(HugeOffset(start, 0x10000 - 0x100), 0xEE);
  // Offset 0xFF00 from start is base + 0x10000, the first byte after the first 64 KB, so the write
  // below must carry the changed byte across that boundary; the host copy is changed to match.
  contents[0x10000 - 0x100] = static_cast<char>(0xEE);
  _llseek(file, 0, 0);
  EXPECT_EQ(_hwrite(file, start, size), static_cast<LONG>(size));
  _lclose(file);
  EXPECT_TRUE(dir.readText("big") == contents);
  GlobalUnlock(mem);
  GlobalFree(mem);
}

using FilesDeathTest = Files;

// A count that runs 4 bytes past the mapped buffer, in both calls, ends the process with a general
// protection fault instead of writing beyond the buffer; the DeathTest suffix makes googletest run
// these tests before the others.
TEST_F(FilesDeathTest, ABufferSmallerThanTheCountFaults) {
  dir.writeText("f", std::string(200, 'x'));
  HFILE file = Open(dir.file("f"));
  char small[96];
  MappedBuffer buffer(small, sizeof small);
  EXPECT_DEATH(_lread(file, buffer, 100), "general protection fault");
  EXPECT_DEATH(_lread(file, buffer.get() + 90, 10), "general protection fault");
  _lclose(file);
}

// Each call first fills the block with 0xAA, so a field that the call did not write shows up as
// that filler.
class OpenFileBlock : public Files {
 protected:
  struct Block {
    BYTE bytes[OFSTRUCT_SIZE];
    BYTE cBytes() const { return bytes[OFS_CBYTES]; }
    // The error code is a little-endian word at OFS_NERRCODE.
    WORD errorCode() const { return static_cast<WORD>(bytes[OFS_NERRCODE] | bytes[OFS_NERRCODE + 1] << 8); }
    // Read as a NUL-terminated string, so the call must have written a terminator.
    std::string pathName() const { return reinterpret_cast<const char*>(bytes + OFS_SZPATHNAME); }
  };
  HFILE Call(const std::string& path, UINT style) {
    std::fill(std::begin(block.bytes), std::end(block.bytes), 0xAA);
    MappedBuffer info(block.bytes, sizeof block.bytes);
    return OpenFile(FarText(path), info, style);
  }
  Block block;
};

// The block holds the host spelling, Data/Defs.DAT, not the backslashed, differently cased path
// that was asked for.
TEST_F(OpenFileBlock, DescribesTheFileAsResolved) {
  dir.writeText("Data/Defs.DAT", "defs");
  HFILE file = Call(WithBackslashes(dir.file("data/DEFS.dat")), OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(block.cBytes(), OFSTRUCT_SIZE);
  EXPECT_EQ(block.errorCode(), 0);
  EXPECT_EQ(block.pathName(), dir.file("Data/Defs.DAT"));
  EXPECT_EQ(ReadAll(file), "defs");
  _lclose(file);
}

// cBytes is filled in on failure too; a missing file gives code 2, and a folder opened for
// read-write gives 5.
TEST_F(OpenFileBlock, ReportsDosErrorCodes) {
  dir.writeText("Data/Defs.DAT", "defs");
  EXPECT_EQ(Call(dir.file("data/missing.dat"), OF_READ), HFILE_ERROR);
  EXPECT_EQ(block.cBytes(), OFSTRUCT_SIZE);
  EXPECT_EQ(block.errorCode(), 2);
  EXPECT_EQ(Call(dir.file("data"), OF_READWRITE), HFILE_ERROR);
  EXPECT_EQ(block.errorCode(), 5);
}

// OF_EXIST finds f when asked for F and returns a handle number of five or more that it has
// already closed; a missing g fails.
TEST_F(OpenFileBlock, ExistTestClosesTheFileItOpened) {
  dir.writeText("f", "");
  HFILE had = Call(dir.file("F"), OF_EXIST);
  EXPECT_GE(had, 5);
  EXPECT_EQ(block.errorCode(), 0);
  EXPECT_EQ(_lclose(had), HFILE_ERROR) << "already closed";
  EXPECT_EQ(Call(dir.file("g"), OF_EXIST), HFILE_ERROR);
}

// OF_CREATE makes an empty regular file, and the block names it by the path as given.
TEST_F(OpenFileBlock, CreateMakesAnEmptyFile) {
  HFILE file = Call(dir.file("made.txt"), OF_CREATE | OF_READWRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(block.pathName(), dir.file("made.txt"));
  _lclose(file);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("made.txt")));
}

}  // namespace

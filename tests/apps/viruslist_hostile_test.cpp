// viruslist under hostile conditions: scripts that never end, devices,
// hostile bytes in the data, files made to exhaust memory.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "viruslist_run.h"

using namespace viruslist;

namespace {

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command line, written to a file of `dir`, with viruslist's
// path as $V; its standard output and error go to files of `dir`.
ProgramRun RunShell(const fixtures::TempDir& dir, const std::string& line) {
  std::ofstream(dir.file("run.sh")) << "V='" << VIRUSLIST_BINARY << "'\n" << line << "\n";
  const std::string command =
      "/bin/sh '" + dir.file("run.sh") + "' >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadText(dir.file("out"));
  run.err = ReadText(dir.file("err"));
  return run;
}

// Runs viruslist with its standard output and error on a pseudo-terminal
// (input from /dev/null); all it wrote there.
ProgramRun RunOnTerminal(const std::vector<std::string>& args) {
  std::vector<std::string> words{VIRUSLIST_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int master = -1;
  // The child gets a new pseudo-terminal as its controlling terminal and standard streams; the
  // parent reads its output from master.
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    // Only standard input is replaced, so a program waiting for input gets end of file at once
    // instead of blocking on the terminal.
    freopen("/dev/null", "r", stdin);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  ProgramRun run;
  char buffer[4096];
  // On Linux, reading the master fails with EIO once the child closes the terminal's last
  // descriptor, which ends this loop like end of file.
  for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) run.out.append(buffer, size_t(n));
  close(master);
  int raw = 0;
  waitpid(pid, &raw, 0);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// --- Scripts that never end ----------------------------------------------

TEST(EndlessScript, IsTakenAsItComesAndEndsAtTheFirstActionThatCannotApply) {
  Session s;
  s.defs.add({.name = "Arvo", .infoIndex = 1});
  const std::string files = " --defs '" + s.defsPath() + "' --info '" + s.infoPath() + "'";
  // The first line closes the dialog and yes then writes key Tab for ever, so each line must be
  // acted on as read; yes ends on a broken pipe once viruslist exits.
  const ProgramRun run = RunShell(s.dir, "(echo 'key Esc'; yes 'key Tab') | \"$V\"" + files + " --script -");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "script line 2: no dialog is open to take \"key\"\n");
}

TEST(EndlessScript, ALineWithoutEndStopsAtTheBound) {
  Session s;
  s.defs.add({.name = "Arvo", .infoIndex = 1});
  s.extraArgs = {"--script", "/dev/zero"};  // the last --script wins
  const ProgramRun run = s.run("");
  // /dev/zero never sends a newline, so the first line hits the 16384-byte bound and the run ends
  // with 3 before any dialog output.
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "script line 1: the line is longer than 16384 bytes\n");
}

// --- Hostile bytes in names, aliases and comments ------------------------

class HostileTexts : public testing::Test {
 protected:
  void SetUp() override {
    // The title carries a terminal title-setting sequence ending in BEL and the comment a
    // clear-screen sequence; the returned index ties the record below to this entry.
    const uint16_t index = s_.info.add("Title\x1b]0;pwned\x07", "Clears\x1b[2J the screen");
    s_.defs.add({.name = "Evil\x1b[2J", .infoIndex = index});
  }
  // face is the option that chooses the way of showing the data, with value as its argument.
  std::vector<std::string> args(const std::string& face, const std::string& value) {
    return {"--defs", s_.defsPath(), "--info", s_.infoPath(), face, value};
  }
  Session s_;
};

TEST_F(HostileTexts, ShowVisiblyOnATerminal) {
  const ProgramRun list = RunOnTerminal(args("--report", "0"));
  EXPECT_EQ(list.status, 0) << list.out;
  // On a terminal each control byte shows in caret form, ESC as ^[ and BEL as ^G, and no raw ESC
  // is written.
  EXPECT_NE(list.out.find("Evil^[[2J"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find('\x1b'), std::string::npos) << list.out;

  const ProgramRun info = RunOnTerminal(args("--virus", "Evil\x1b[2J"));
  EXPECT_EQ(info.status, 0) << info.out;
  for (const char* shown : {"Evil^[[2J", "Title^[]0;pwned^G", "Clears^[[2J the screen"})
    EXPECT_NE(info.out.find(shown), std::string::npos) << shown << "\n" << info.out;
  EXPECT_EQ(info.out.find('\x1b'), std::string::npos) << info.out;
  EXPECT_EQ(info.out.find('\x07'), std::string::npos) << info.out;
}

TEST_F(HostileTexts, StayAsTheLibraryMadeThemInAFile) {
  const ProgramRun run = RunProgram(s_.dir, args("--virus", "Evil\x1b[2J"));
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* raw : {"Evil\x1b[2J", "Title\x1b]0;pwned\x07", "Clears\x1b[2J the screen"})
    EXPECT_NE(run.out.find(raw), std::string::npos) << run.out;
  // With output going to a file, the bytes pass through unchanged and no caret form appears.
  EXPECT_EQ(run.out.find('^'), std::string::npos) << run.out;
}

// --- Files made to exhaust memory ----------------------------------------

// The largest resident size of the children waited for so far, in bytes.
long PeakChildMemory() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  // On Linux ru_maxrss is in kilobytes; RUSAGE_CHILDREN counts only children already waited for,
  // taking the peak across all of them in this process.
  return usage.ru_maxrss * 1024L;
}

TEST(SparseDefinitions, AreRefusedBeforeAnyMemoryIsTaken) {
  Session s;
  s.defs.add({.name = "Arvo", .infoIndex = 1});
  const std::string path = s.defsPath();
  // A valid header and first record, then a hole up to 1 GB: no disk used.
  ASSERT_EQ(truncate(path.c_str(), 1L << 30), 0);
  const ProgramRun run = s.run("text 1000\nkey Enter\n");
  EXPECT_EQ(run.out, "Couldn't allocate enough memory\n" + Returned(0));
  EXPECT_EQ(run.status, 0) << run.err;
  // 256L << 20 is 268435456 bytes, a quarter of the 1073741824-byte file, so reading the file in
  // would break this bound.
  EXPECT_LT(PeakChildMemory(), 256L << 20) << "the file was read into memory";
}

// --- Paths outside Windows-1252, and too long -----------------------------

// "中文": no ANSI form; "?\?" is what a lossy conversion would turn it into.
constexpr char kChinese[] = "\xE4\xB8\xAD\xE6\x96\x87";

TEST(HostilePaths, ANameOutsideWindows1252OpensAndChangesOnlyThatFile) {
  fixtures::TempDir dir;
  // ?\? spells two question marks, the escape keeping the pair from starting a trigraph; each
  // folder gets its own a.dat and a.inf.
  for (const std::string& folder : {std::string(kChinese), std::string("?\?")}) {
    std::filesystem::create_directory(dir.file(folder));
    fixtures::DefinitionsBuilder defs;
    defs.add({.name = folder == "?\?" ? "Lookalike" : "Named", .infoIndex = 1});
    fixtures::InfoFileBuilder info;
    // Two entries, so the record's info index 1 points inside the file.
    info.add("", "");
    info.add("", "");
    dir.write(folder + "/a.dat", defs.bytes());
    dir.write(folder + "/a.inf", info.bytes());
  }
  const fixtures::Bytes named = fixtures::ReadFileBytes(dir.file(std::string(kChinese) + "/a.dat"));
  const fixtures::Bytes other = fixtures::ReadFileBytes(dir.file("?\?/a.dat"));
  const std::string script = dir.write("script.txt", fixtures::Bytes{});
  std::ofstream(script) << "lines 114\nselect 114 0\nclick 112\nkey Enter\nclick 1\n";
  const ProgramRun run = RunProgram(dir, {"--defs", dir.file(std::string(kChinese) + "/a.dat"), "--info",
                                          dir.file(std::string(kChinese) + "/a.inf"), "--script", script});
  // Only Named is listed, so the path through the Chinese folder reached the library intact;
  // returning 1 follows OK after a deletion.
  EXPECT_EQ(run.out, LinesBlock({ListLine("Named", "Programs")}) + Returned(1));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(fixtures::ReadFileBytes(dir.file(std::string(kChinese) + "/a.dat")), named) << "the deletion is written";
  EXPECT_EQ(fixtures::ReadFileBytes(dir.file("?\?/a.dat")), other) << "the other file is untouched";
}

TEST(HostilePaths, ATemporaryFolderOutsideWindows1252StillTakesTheReport) {
  Session s;
  s.defs.add({.name = "Arvo", .infoIndex = 1});
  const std::string tmp = s.dir.file(kChinese);
  std::filesystem::create_directory(tmp);
  // TMPDIR is saved and restored around the run because setenv changes this whole test process.
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved ? saved : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  const ProgramRun run = RunProgram(s.dir, {"--defs", s.defsPath(), "--info", s.infoPath(), "--report", "0"});
  saved ? setenv("TMPDIR", savedValue.c_str(), 1) : unsetenv("TMPDIR");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Arvo"), std::string::npos) << run.out;
  // is_empty needs the folder to exist, so the folder itself stays while anything viruslist made
  // inside it is gone.
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the private folder is removed";
}

TEST(HostilePaths, APathTooLongForAnyShortFormIsRefused) {
  fixtures::TempDir dir;
  std::string path = dir.path() + "/";
  while (path.size() < 65536) path += "./";
  path += "a.dat";
  const ProgramRun run = RunProgram(dir, {"--defs", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "viruslist: the path '" + path + "' is too long to give to the library\n");
}

}  // namespace

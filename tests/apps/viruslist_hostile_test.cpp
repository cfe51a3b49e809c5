// viruslist under hostile conditions: scripts that never end, devices,
// hostile bytes in the data, files made to exhaust memory.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "viruslist_run.h"

using namespace viruslist;

namespace {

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
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    freopen("/dev/null", "r", stdin);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramRun run;
  char buffer[4096];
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
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "script line 1: the line is longer than 16384 bytes\n");
}

// --- Hostile bytes in names, aliases and comments ------------------------

class HostileTexts : public testing::Test {
 protected:
  void SetUp() override {
    const uint16_t index = s_.info.add("Title\x1b]0;pwned\x07", "Clears\x1b[2J the screen");
    s_.defs.add({.name = "Evil\x1b[2J", .infoIndex = index});
  }
  std::vector<std::string> args(const std::string& face, const std::string& value) {
    return {"--defs", s_.defsPath(), "--info", s_.infoPath(), face, value};
  }
  Session s_;
};

TEST_F(HostileTexts, ShowVisiblyOnATerminal) {
  const ProgramRun list = RunOnTerminal(args("--report", "0"));
  EXPECT_EQ(list.status, 0) << list.out;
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
  EXPECT_EQ(run.out.find('^'), std::string::npos) << run.out;
}

}  // namespace

// --- Files made to exhaust memory ----------------------------------------

// The largest resident size of the children waited for so far, in bytes.
long PeakChildMemory() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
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
  EXPECT_LT(PeakChildMemory(), 256L << 20) << "the file was read into memory";
}

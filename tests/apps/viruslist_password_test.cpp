// The password gate before the first deletion, with a password file made by
// `viruslist --set-password`.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ruzidu2/password_hash.h"
#include "viruslist_run.h"

using namespace viruslist;

namespace {

constexpr char kPassword[] = "Tr0ub4dor&3";

// Three viruses listed as Arvo, Bexa, Cimo.
class PasswordGate : public ::testing::Test {
 protected:
  void SetUp() override {
    s.defs.add({.name = "Cimo", .infoIndex = 1});
    s.defs.add({.name = "Arvo", .infoIndex = 2});
    s.defs.add({.name = "Bexa", .infoIndex = 3});
    passwordFile = s.dir.file("password");
    ProgramRun made = RunProgram(s.dir, {"--set-password", passwordFile}, std::string(kPassword) + "\n");
    ASSERT_EQ(made.status, 0) << made.err;
    s.extraArgs = {"--password-file", passwordFile};
    original = fixtures::ReadFileBytes(s.defsPath());
  }

  Session s;
  std::string passwordFile;
  fixtures::Bytes original;
};

TEST(SetPassword, WritesAPrivateFileWhoseHashVerifies) {
  fixtures::TempDir dir;
  const std::string path = dir.file("password");
  ProgramRun run = RunProgram(dir, {"--set-password", path}, std::string(kPassword) + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "The password's hash was written to '" + path + "'.\n");

  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  fixtures::Bytes bytes = fixtures::ReadFileBytes(path);
  std::string hash(bytes.begin(), bytes.end());
  ASSERT_FALSE(hash.empty());
  ASSERT_EQ(hash.back(), '\n');
  hash.pop_back();
  ASSERT_LT(hash.size(), PasswordRecord::hashSize);
  char field[PasswordRecord::hashSize] = {};
  std::copy(hash.begin(), hash.end(), field);
  EXPECT_TRUE(PasswordMatchesHashField(field, kPassword, strlen(kPassword)));
  EXPECT_FALSE(PasswordMatchesHashField(field, "tr0ub4dor&3", 11));
}

// The mode is 0600 even where the umask would leave less, and an older file
// of wider mode is replaced.
TEST(SetPassword, ModeIs0600WhateverTheUmask) {
  fixtures::TempDir dir;
  const std::string path = dir.write("password", {'o', 'l', 'd', '\n'});
  chmod(path.c_str(), 0644);
  mode_t saved = umask(0277);
  ProgramRun run = RunProgram(dir, {"--set-password", path, "--force"}, std::string(kPassword) + "\n");
  umask(saved);
  ASSERT_EQ(run.status, 0) << run.err;
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Passwords the prompt could never take are refused, and no file is written.
TEST(SetPassword, RefusesWhatThePromptCannotTake) {
  const std::string kControl =
      "viruslist: the password has a control character, which the password prompt cannot take\n";
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"", "viruslist: the password is empty\n"},
      {std::string(128, 'x'), "viruslist: the password is longer than 127 characters\n"},
      {"\u03c0r\u00f6", "viruslist: the password has a character the password prompt cannot take\n"},
      {"tab\there", kControl},
      {std::string("nul\0here", 8), kControl},
      {"esc\x1b[A", kControl}};
  for (const auto& [password, error] : refused) {
    fixtures::TempDir dir;
    ProgramRun run = RunProgram(dir, {"--set-password", dir.file("password")}, password + "\n");
    EXPECT_EQ(run.status, 2) << password;
    EXPECT_EQ(run.err, error);
    EXPECT_TRUE(fixtures::ReadFileBytes(dir.file("password")).empty()) << password;
  }
}

// End of input before any line is no password at all.
TEST(SetPassword, NoInputSaysNoPasswordWasGiven) {
  fixtures::TempDir dir;
  ProgramRun run = RunProgram(dir, {"--set-password", dir.file("password")}, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "viruslist: no password was given\n");
  EXPECT_TRUE(fixtures::ReadFileBytes(dir.file("password")).empty());
}

// Without a terminal to ask on, only --force replaces an existing file.
TEST(SetPassword, AnExistingFileIsReplacedOnlyWithForce) {
  fixtures::TempDir dir;
  const std::string path = dir.write("password", {'o', 'l', 'd', '\n'});
  ProgramRun kept = RunProgram(dir, {"--set-password", path}, std::string(kPassword) + "\n");
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.err, "viruslist: '" + path + "' exists and was kept; use --force to replace it\n");
  EXPECT_EQ(fixtures::ReadFileBytes(path), (fixtures::Bytes{'o', 'l', 'd', '\n'}));

  ProgramRun forced = RunProgram(dir, {"--set-password", path, "--force"}, std::string(kPassword) + "\n");
  EXPECT_EQ(forced.status, 0) << forced.err;
  const fixtures::Bytes bytes = fixtures::ReadFileBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).rfind("$argon2id$", 0), 0u);
}

// Without a password file, Delete goes straight to the question.
TEST(VirusListWithoutPassword, DeleteAsksAtOnce) {
  Session s;
  s.defs.add({.name = "Arvo", .infoIndex = 1});
  ProgramRun run = s.run("click 112\ntext 102\nkey Esc\nkey Esc\n");
  EXPECT_EQ(run.out, Question("Arvo") + Returned(0));
}

// The right password opens the question; later deletions ask no more, and
// OK writes them.
TEST_F(PasswordGate, RightPasswordIsAskedOnce) {
  ProgramRun run = s.run(std::string("click 112\ntype ") + kPassword +
                         "\nkey Enter\n"
                         "text 102\nkey Enter\n"
                         "state 112\n"
                         "click 112\ntext 102\nkey Enter\n"
                         "lines 114\nclick 1\n");
  EXPECT_EQ(run.out, Question("Arvo") + "checked=0 enabled=1 visible=1 focus=1 default=1 selected=-1\n" +
                         Question("Bexa") + LinesBlock({ListLine("Cimo", "Programs")}) + Returned(1));
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(fixtures::ReadFileBytes(s.defsPath()), original);
}

// A password with accented letters, set from UTF-8 input, is the one typed
// at the prompt.
TEST_F(PasswordGate, AccentedPasswordCanBeTyped) {
  const std::string accented = "P\u00e4ssw\u00f6rd";
  ASSERT_EQ(RunProgram(s.dir, {"--set-password", passwordFile, "--force"}, accented + "\n").status, 0);
  ProgramRun run = s.run("click 112\ntype " + accented + "\nkey Enter\ntext 102\nkey Esc\nkey Esc\n");
  EXPECT_EQ(run.out, Question("Arvo") + Returned(0));
}

// Three wrong answers, each told "Incorrect password." (the last also that
// Delete is now disabled), or a cancelled prompt close it; Delete is then
// disabled for good and nothing is deleted.
TEST_F(PasswordGate, ARefusedPromptDisablesDelete) {
  const std::string incorrect = "Incorrect password.\n";
  const std::string last = "Incorrect password.\\nDelete stays disabled until the list is opened again.\n";
  const std::string threeWrong = "type wrong\nkey Enter\ntext 1000\nkey Enter\n";
  struct Case {
    const char* name;
    std::string answers, told;
  } cases[] = {
      {"three wrong passwords", threeWrong + threeWrong + threeWrong, incorrect + incorrect + last},
      {"cancelled", "key Esc\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = s.run("click 112\n" + c.answers + "state 112\nclick 112\nkey Alt+D\nlines 114\nclick 1\n");
    EXPECT_EQ(run.out, c.told + "checked=0 enabled=0 visible=1 focus=0 default=0 selected=-1\n" +
                           LinesBlock({ListLine("Arvo", "Programs"), ListLine("Bexa", "Programs"),
                                       ListLine("Cimo", "Programs")}) +
                           Returned(0));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fixtures::ReadFileBytes(s.defsPath()), original);
  }
}

// With no line selected Delete does nothing: the prompt waits for a line.
TEST_F(PasswordGate, NothingSelectedAsksNothing) {
  ProgramRun run = s.run(std::string("select 102 5\nclick 112\nstate 112\n"
                                     "select 102 0\nclick 112\ntype ") +
                         kPassword + "\nkey Enter\ntext 102\nkey Esc\nkey Esc\n");
  EXPECT_EQ(run.out,
            "checked=0 enabled=1 visible=1 focus=1 default=1 selected=-1\n" + Question("Arvo") + Returned(0));
}

// Delete loses the focus when a refusal disables it; no other button takes
// it, so OK, the default button, keeps Enter.
TEST_F(PasswordGate, AfterARefusalEnterPressesOK) {
  ProgramRun run = s.run("click 112\nkey Esc\nstate 1\nstate 19999\nkey Enter\n");
  EXPECT_EQ(run.out, "checked=0 enabled=1 visible=1 focus=0 default=1 selected=-1\n"
                     "checked=0 enabled=1 visible=1 focus=0 default=0 selected=-1\n" +
                         Returned(0));
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace

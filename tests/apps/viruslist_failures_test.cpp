// What goes wrong before the list shows: data files the dialog refuses, and
// a command line viruslist refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "viruslist_run.h"

using namespace viruslist;

namespace {

// The message holds an escaped backslash-n pair where a line break would be, so the expected
// output keeps the message on one line; the real newline after it is added where it is compared.
constexpr char kDamaged[] = "Unable to view Virus List\\n\\nVirus List is missing or damaged";
constexpr char kNoMemory[] = "Couldn't allocate enough memory";

// One way to spoil the data files, with the label that names the test and the one message line the
// dialog must show.
struct DataFailure {
  const char* label;
  // Runs on the session after its one record is added and before the run; the byte snapshot is
  // taken after it, so only changes the run itself makes would fail the last check.
  std::function<void(Session&)> spoil;
  const char* message;
};

// Found by argument-dependent lookup, this makes gtest print a failing parameter as its label
// instead of its raw bytes.
void PrintTo(const DataFailure& c, std::ostream* os) { *os << c.label; }

class DataFileFailure : public ::testing::TestWithParam<DataFailure> {};

// The message shows over the caller's window, its OK ends the call with 0,
// and the definitions file is left as it was.
TEST_P(DataFileFailure, ShowsItsMessageAndReturnsZero) {
  Session s;
  s.defs.add({.name = "Arvo", .infoIndex = 1});
  GetParam().spoil(s);
  const std::string defsPath = s.defsPath();
  const fixtures::Bytes before = fixtures::ReadFileBytes(defsPath);
  // Reads the message box's text from control 1000, then Enter answers it.
  ProgramRun run = s.run("text 1000\nkey Enter\n");
  EXPECT_EQ(run.out, std::string(GetParam().message) + "\n" + Returned(0));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(fixtures::ReadFileBytes(defsPath), before);
}

// The name generator turns each label into the test's suffix, so labels must stay unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileFailure,
    ::testing::Values(
        DataFailure{"MissingDefinitions", [](Session& s) { std::filesystem::remove(s.defsPath()); }, kDamaged},
        DataFailure{"MissingInformation", [](Session& s) { std::filesystem::remove(s.infoPath()); }, kDamaged},
        DataFailure{"FormatVersion2", [](Session& s) { s.defs.formatVersion(2); }, kDamaged},
        DataFailure{"InformationFormatMark1", [](Session& s) { s.info.formatMark(1); }, kDamaged},
        // A header and no body: nothing to allocate a table from.
        DataFailure{"HeaderOnly", [](Session& s) { s.defs = fixtures::DefinitionsBuilder(); }, kNoMemory}),
    [](const auto& info) { return std::string(info.param.label); });

// --- The command line ----------------------------------------------------

struct CommandLineCase {
  const char* label;
  std::vector<std::string> args;
  // The exit status expected; every case below refuses with 2 and prints nothing on standard
  // output.
  int status;
  const char* error;  // the whole of standard error, %D standing for the folder
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.label; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, EndsWithItsStatusAndMessage) {
  const CommandLineCase& c = GetParam();
  fixtures::TempDir dir;
  // Holds plain text, for the case where a password file exists but holds no hash.
  dir.write("not-a-hash", {'h', 'e', 'l', 'l', 'o', '\n'});
  // A named pipe in the folder, for the cases that must refuse files that are not regular.
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  std::vector<std::string> args;
  for (std::string arg : c.args) {
    // Only the first %D in an argument is replaced; each case uses it at most once.
    if (size_t at = arg.find("%D"); at != std::string::npos) arg.replace(at, 2, dir.path());
    args.push_back(arg);
  }
  std::string error = c.error;
  if (size_t at = error.find("%D"); at != std::string::npos) error.replace(at, 2, dir.path());

  ProgramRun run = RunProgram(dir, args);
  EXPECT_EQ(run.status, c.status);
  // A refused command line writes nothing to standard output; the whole message goes to standard
  // error.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"UnknownOption", {"--frobnicate"}, 2, "viruslist: unknown option '--frobnicate'\n"},
        CommandLineCase{"MissingValue", {"--defs"}, 2, "viruslist: option '--defs' needs a value\n"},
        CommandLineCase{"BadMacValue", {"--mac", "x"}, 2, "viruslist: bad value 'x' for option '--mac'\n"},
        CommandLineCase{
            "UnreadableScript", {"--script", "%D/none.txt"}, 2, "viruslist: cannot read script '%D/none.txt'\n"},
        CommandLineCase{"ScriptIsAFolder", {"--script", "%D"}, 2, "viruslist: cannot read script '%D'\n"},
        CommandLineCase{"UnreadablePasswordFile",
                        {"--password-file", "%D/none"},
                        2,
                        "viruslist: cannot read password file '%D/none'\n"},
        CommandLineCase{
            "PasswordFileIsAFolder", {"--password-file", "%D"}, 2, "viruslist: cannot read password file '%D'\n"},
        CommandLineCase{"PasswordFileWithoutHash",
                        {"--password-file", "%D/not-a-hash"},
                        2,
                        "viruslist: '%D/not-a-hash' does not hold a password hash\n"},
        // A pipe would block the open for ever, a device never ends.
        CommandLineCase{
            "DefinitionsArePipe", {"--defs", "%D/pipe"}, 2, "viruslist: '%D/pipe' is not a regular file\n"},
        CommandLineCase{
            "InformationIsDevice", {"--info", "/dev/zero"}, 2, "viruslist: '/dev/zero' is not a regular file\n"},
        CommandLineCase{"PasswordFileIsPipe",
                        {"--password-file", "%D/pipe"},
                        2,
                        "viruslist: '%D/pipe' is not a regular file\n"},
        CommandLineCase{"PasswordFileIsDevice",
                        {"--password-file", "/dev/zero"},
                        2,
                        "viruslist: '/dev/zero' is not a regular file\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CommandLineHelp, NamesEveryOption) {
  fixtures::TempDir dir;
  ProgramRun run = RunProgram(dir, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // rfind from position 0 can only match at the start, so this checks a prefix.
  EXPECT_EQ(run.out.rfind("Usage: viruslist", 0), 0u) << run.out;
  // Each option must appear somewhere in the usage text; a missing one is reported by name.
  for (const char* option : {"--defs", "--info", "--mac", "--password-file", "--set-password", "--script",
                             "--size", "--force", "--help", "--version"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  // Where the terminal face's diagnostics go.
  EXPECT_NE(run.out.find("/viruslist/viruslist.log\n"), std::string::npos) << run.out;
}

TEST(CommandLineVersion, IsOneLine) {
  fixtures::TempDir dir;
  ProgramRun run = RunProgram(dir, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("viruslist ", 0), 0u) << run.out;
  // The only newline must be the last byte; on empty output size() - 1 wraps to npos, which find
  // would also return, so the prefix check above is what rejects that case.
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
}

}  // namespace

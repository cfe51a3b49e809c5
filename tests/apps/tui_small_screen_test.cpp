// From 24 to 27 rows the dialogs are squeezed, not cut: every control of
// the three dialogs still shows.
#include <gtest/gtest.h>

#include "tui_support.h"

using namespace viruslist_test;

namespace {

// The list, then its Info and Delete dialogs, one dump each.
constexpr const char* kScript =
    "dump\n"
    "key Alt+I\ndump\nkey Esc\n"
    "key Alt+D\ndump\nkey Esc\n"
    "key Esc\n";

// Texts to find in each dump, in the script's order: the list, its Information dialog, its Delete
// dialog. Each text is found anywhere in that dump, not just inside its dialog's frame.
const std::vector<std::vector<std::string>> kTextsOfEachDialog = {
    {"Virus List", "Display: All Viruses", "Virus Name", "Infects", "Alma.B", "MacMag", "OK", "Cancel",
     "Info...", "Print...", "Delete...", "Help", "4 Viruses Displayed", "Definitions Date: 1994-06-15"},
    {"Virus Information", "Virus Name: Alma.B", "Aliases:    Alma, Älmä", "Infects:    .COM and .EXE Files",
     "Likelihood: Common", "Length:     1808 bytes", "Close", "Print...", "Help", "Characteristics",
     "Memory Resident", "Size Stealth", "Full Stealth", "Triggered", "Encrypting", "Polymorphic", "Comments",
     "Stays in memory", "<< Previous Virus", "Next Virus >>"},
    {"Delete Virus Definition", "the virus definition for the virus", "Alma.B", "Yes", "No", "Help"},
};

// Each piece starts at a "--- screen " mark and runs to the next mark, or to the end of the output
// for the last, so anything printed after the last screen stays with it; text before the first
// mark is dropped.
std::vector<std::string> Screens(const std::string& output) {
  std::vector<std::string> screens;
  for (size_t at = output.find("--- screen "); at != std::string::npos;) {
    const size_t next = output.find("--- screen ", at + 1);
    screens.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return screens;
}

class SmallScreens : public testing::TestWithParam<int> {};

TEST_P(SmallScreens, ShowEveryControlOfTheDialogs) {
  KnownPair pair;
  // The script goes in the pair's own directory, so it is removed along with the pair's files.
  const std::string script = pair.dir().write("screens.script", fixtures::Bytes(kScript, kScript + strlen(kScript)));
  const ProgramRun run = RunViruslist(pair.arguments() + " --size 80x" + std::to_string(GetParam()) +
                                      " --script " + Quoted(script));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> screens = Screens(run.out);
  // One screen for each dump line of the script; a missing or extra screen stops the test before
  // any text is looked for.
  ASSERT_EQ(screens.size(), kTextsOfEachDialog.size()) << run.out;
  for (size_t i = 0; i < screens.size(); ++i)
    for (const std::string& text : kTextsOfEachDialog[i])
      EXPECT_NE(screens[i].find(text), std::string::npos) << "\"" << text << "\" missing from\n" << screens[i];
}

// 24 rows is the smallest height IsLargeEnough accepts.
INSTANTIATE_TEST_SUITE_P(Rows, SmallScreens, testing::Values(24, 25, 26, 27));

}  // namespace

// At 80x24, the size most terminals open at, every dialog shows whole: each
// control's border and text, the longest name and aliases the data allows,
// and the key line below. A long comment is read whole by scrolling.
#include <gtest/gtest.h>

#include <cstdlib>

#include "screen_check.h"
#include "tui_support.h"

using namespace viruslist_test;
using namespace fixtures;

namespace {

constexpr char kLongName[] = "Longest-Name-Of-21chr";                       // the name field's 21 characters
constexpr char kLongAliases[] = "Klotriklum-3090, Beikrezour, Masko-23770";  // the 40 the format allows

// 301 characters, the most a comment holds.
std::string LongComment() {
  std::string comment;
  // Appends numbered sentences until the text reaches at least 301 characters. "Sentence 1 tells
  // more of it. " is 29 characters, so sentences 1 to 9 give 261; sentences 10 and 11 are 30 each,
  // giving 291 and then 321.
  for (int n = 1; comment.size() < 301; ++n) comment += "Sentence " + std::to_string(n) + " tells more of it. ";
  comment.resize(301);
  // The cut at 301 keeps the first ten characters of sentence 11, "Sentence 1". Its last character
  // becomes '!', so a reader that stops short never ends on '!'.
  comment.back() = '!';
  return comment;
}

// A virus with the longest texts, every characteristic set, and a second one.
class LongPair {
 public:
  LongPair() {
    InfoFileBuilder info;
    // The definitions point at the indices that add returns. Neither virus uses this empty first
    // entry.
    info.add("", "");
    const uint16_t longest = info.add(kLongAliases, LongComment());
    const uint16_t other = info.add("", "Short.");
    DefinitionsBuilder defs;
    // With every flag set, the Information dialog has to show each characteristics line. The
    // Information case in kDialogs expects all of them, along with "4096 bytes".
    defs.add({.name = kLongName, .infoIndex = longest,
              .flags = InfectsCom | InfectsExe | MemoryResident | SizeStealth | FullStealth | Encrypting |
                       Polymorphic | TriggeredEvent | Common,
              .length = 4096});
    defs.add({.name = "Zeta", .infoIndex = other, .flags = InfectsCom, .length = 100});
    definitions_ = dir_.write("VIRSCAN.DAT", defs.bytes());
    information_ = dir_.write("VIRSCAN.INF", info.bytes());
    // 300 filler bytes stand in for an unusable definitions file. Only arguments(..., true) passes
    // it, for the MessageBox case.
    damaged_ = dir_.write("DAMAGED.DAT", Bytes(300, 0x5A));
    // The password reaches --set-password on standard input, since no terminal is attached. A
    // constructor cannot ASSERT, so success is only recorded here and checked by the test.
    const std::string password = "printf 'secret\\n' | " + Quoted(VIRUSLIST_BINARY) + " --set-password " +
                                 Quoted(dir_.file("password")) + " >/dev/null 2>&1";
    passwordMade_ = std::system(password.c_str()) == 0;
  }
  std::string arguments(bool withPassword, bool damaged = false) const {
    // The screen size is always forced to 80x24. The damaged flag swaps only the definitions file;
    // the information file stays the good one.
    std::string args = "--size 80x24 --defs " + Quoted(damaged ? damaged_ : definitions_) + " --info " +
                       Quoted(information_);
    return withPassword ? args + " --password-file " + Quoted(dir_.file("password")) : args;
  }
  bool passwordMade() const { return passwordMade_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string definitions_, information_, damaged_;
  bool passwordMade_ = false;
};

// The screens a script dumps, each as its rows.
std::vector<std::vector<std::string>> Dumps(const LongPair& pair, const std::string& script,
                                            const std::string& arguments, std::string* textLine = nullptr) {
  // Each call overwrites the same steps.script in the pair's folder, so calls must not overlap.
  const std::string file = pair.dir().write("steps.script", Bytes(script.begin(), script.end()));
  const ProgramRun run = RunViruslist(arguments + " --script " + Quoted(file));
  // EXPECT rather than ASSERT, so the screens are still returned and the caller can report them.
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  std::vector<std::vector<std::string>> screens;
  // Each "--- screen " row starts a new dump, and the rows after it belong to that dump. The final
  // "VIRUSLIST returned" line is left out. Rows before the first dump go to textLine, and the last
  // of them wins.
  for (const std::string& row : SplitRows(run.out)) {
    if (row.rfind("--- screen ", 0) == 0) screens.emplace_back();
    else if (!screens.empty() && row.rfind("VIRUSLIST returned", 0) != 0) screens.back().push_back(row);
    else if (textLine && screens.empty()) *textLine = row;
  }
  return screens;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

struct DialogCase {
  const char* name;
  const char* script;  // opens the dialog, dumps, closes everything
  bool withPassword;
  const char* caption;
  std::vector<std::string> texts;
  bool damaged = false;  // the definitions file cannot be used: a message box says so
};

// Each script closes everything it opened, so the program exits 0 as Dumps expects. The Password
// case opens Delete with a password file, and the password prompt is what appears.
const DialogCase kDialogs[] = {
    {"VirusList", "dump\nkey Esc\n", false, "Virus List",
     {"Display: All Viruses", "Virus Name", "Infects", kLongName, "[  >OK<   ]", "[ Cancel  ]", "[ Info... ]",
      "[Print... ]", "[Delete...]", "[  Help   ]", "2 Viruses Displayed", "Definitions Date: 1994-06-15"}},
    {"Information", "key Alt+I\ndump\nkey Esc\nkey Esc\n", false, "Virus Information",
     {std::string("Virus Name: ") + kLongName, std::string("Aliases:    ") + kLongAliases,
      "Infects:    .COM and .EXE Files", "Likelihood: Common", "Length:     4096 bytes", "Close", "Print...",
      "Help", "Characteristics", "Memory Resident", "Size Stealth", "Full Stealth", "Triggered Event",
      "Encrypting", "Polymorphic", "Comments", "Sentence 1 tells", "<< Previous Virus", "Next Virus >>"}},
    {"Delete", "key Alt+D\ndump\nkey Esc\nkey Esc\n", false, "Delete Virus Definition",
     {"Are you sure", std::string("'") + kLongName + "'?", "Yes", "No", "Help"}},
    {"Password", "key Alt+D\ndump\nkey Esc\nkey Esc\n", true, "Password",
     {"Enter the password:", "OK", "Cancel"}},
    {"Help", "key F1\ndump\nkey Esc\nkey Esc\n", false, "Help", {"The Virus List", "Close"}},
    {"Print", "key Alt+P\ndump\nkey Esc\nkey Esc\n", false, "Print Virus List",
     {"Printer", "File", "File name:", "OK", "Cancel"}},
    {"MessageBox", "dump\nkey Enter\n", false, "Virus List",
     {"Unable to view Virus List", "Virus List is missing or damaged", "OK"}, true},
};

class WholeAt80x24 : public testing::TestWithParam<DialogCase> {};

TEST_P(WholeAt80x24, EveryControlAndTextShowsAndTheKeyLineStays) {
  // The pair is static, so it is built once and shared by every case. That includes the password
  // file, which is made only once.
  static LongPair pair;
  ASSERT_TRUE(pair.passwordMade());
  const DialogCase& c = GetParam();
  const std::vector<std::vector<std::string>> screens =
      Dumps(pair, c.script, pair.arguments(c.withPassword, c.damaged));
  // Each script has exactly one dump.
  ASSERT_EQ(screens.size(), 1u);
  const std::vector<std::string>& rows = screens.front();
  ASSERT_EQ(rows.size(), 24u) << Joined(rows);
  EXPECT_EQ(DialogFault(rows, GetParam().caption, GetParam().texts), "") << Joined(rows);
  EXPECT_EQ(KeyLineFault(rows), "") << Joined(rows);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WholeAt80x24, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// The comment's lines inside its group box, without the scroll marks.
std::vector<std::string> CommentLines(const std::vector<std::string>& rows, bool* moreBelow, bool* moreAbove) {
  std::vector<std::string> lines;
  for (std::string line : Inside(rows, DialogBox(rows, "Comments"))) {
    // A ▼ sets moreBelow and a ▲ sets moreAbove. Both flags are only ever set to true, so the
    // caller must start them as false.
    for (const std::string mark : {"\u25B2", "\u25BC"})
      if (const size_t at = line.find(mark); at != std::string::npos) {
        *(mark == "\u25BC" ? moreBelow : moreAbove) = true;
        line.erase(at, mark.size());
      }
    const size_t first = line.find_first_not_of(' ');
    // Blank rows inside the box are skipped. The rest are trimmed at both ends so that lines can
    // be joined with single spaces.
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(' ') + 1 - first);
    lines.push_back(line);
  }
  return lines;
}

TEST(LongComment, IsReadWholeByScrollingWhileTheControlKeepsItsText) {
  LongPair pair;
  std::string controlText;
  const std::vector<std::vector<std::string>> screens =
      Dumps(pair, "key Alt+I\ntext 215\ndump\nkey PgDn\ndump\nkey PgDn\ndump\nkey Esc\nkey Esc\n",
            pair.arguments(false), &controlText);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(controlText, LongComment());
  std::vector<std::string> seen;
  bool firstMoreBelow = false, firstMoreAbove = false, lastMoreBelow = false, lastMoreAbove = false;
  for (size_t i = 0; i < screens.size(); ++i) {
    bool below = false, above = false;
    // Lines shared by two pages are kept only once. This works because the numbered sentences make
    // every wrapped line different.
    for (const std::string& line : CommentLines(screens[i], &below, &above))
      if (std::find(seen.begin(), seen.end(), line) == seen.end()) seen.push_back(line);
    // The scroll marks are checked only on the first and last pages: more below at the start, more
    // above at the end.
    if (i == 0) firstMoreBelow = below, firstMoreAbove = above;
    if (i + 1 == screens.size()) lastMoreBelow = below, lastMoreAbove = above;
  }
  EXPECT_TRUE(firstMoreBelow) << "no sign that more follows\n" << Joined(screens[0]);
  EXPECT_FALSE(firstMoreAbove);
  EXPECT_TRUE(lastMoreAbove);
  EXPECT_FALSE(lastMoreBelow) << Joined(screens.back());
  std::string read;
  // Wrapping drops the single space at each break, and joining puts it back. The result equals the
  // comment only if no word was cut or lost.
  for (const std::string& line : seen) read += (read.empty() ? "" : " ") + line;
  EXPECT_EQ(read, LongComment()) << "words cut or lost";
}

}  // namespace

// viruslist on a real terminal: tmux runs it in a detached pane, the test
// types keys and mouse reports into the pane and reads back its screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "screen_check.h"
#include "tui_support.h"

using namespace viruslist_test;

namespace {

// How long the pane may take to show what a step leads to; only a bound for
// a failing run.
constexpr auto kPatience = std::chrono::seconds(15);

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Whether the condition comes true within kPatience.
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// One detached tmux pane on a server of its own, running viruslist and then
// keeping the pane open to show what is left on the terminal.
class Pane {
 public:
  // `environment` is what env(1) takes before the program: settings, -u NAME;
  // `before` runs in the pane's shell first.
  Pane(int columns, int rows, const std::string& arguments,
       const std::string& environment = "TERM=xterm-256color", const std::string& before = "") {
    const std::string command = before + "env " + environment + " XDG_STATE_HOME=" + Quoted(folder_.path()) + " " +
                                Quoted(VIRUSLIST_BINARY) + " " + arguments +
                                "; echo \"EXITED $?\"; stty -a; sleep 600";
    tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
         Quoted(command));
  }
  // A pane running an interactive shell, where a job can be stopped and
  // brought back; `line` is typed at its prompt.
  static std::unique_ptr<Pane> WithShell(const std::string& line) {
    std::unique_ptr<Pane> pane(new Pane);
    pane->tmux("new-session -d -x 80 -y 24 " + Quoted("env PS1='$ ' TERM=xterm-256color bash --norc --noprofile -i"));
    pane->text(line);
    pane->keys("Enter");
    return pane;
  }
  ~Pane() { tmux("kill-server"); }

  void keys(const std::string& names) { tmux("send-keys " + names); }
  void bytes(const std::string& hex) { tmux("send-keys -H " + hex); }
  void text(const std::string& literal) { tmux("send-keys -l " + Quoted(literal)); }
  void resize(int columns, int rows) {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  std::string screen() { return Output(command("capture-pane -p")); }
  // The screen with the lines the terminal wrapped joined again.
  std::string joined() { return Output(command("capture-pane -p -J")); }
  // The rows of the screen, for finding where a text stands.
  std::vector<std::string> rows() {
    std::vector<std::string> lines;
    std::istringstream in(screen());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Waits until the screen shows the text; false after kPatience.
  bool waitFor(const std::string& text) {
    return Eventually([&] { return screen().find(text) != std::string::npos; });
  }
  // Writes straight to the pane's terminal, as a stray program would.
  void scribble(const std::string& text) {
    const std::string tty = Output(command("display-message -p '#{pane_tty}'"));
    std::ofstream(tty.substr(0, tty.find('\n'))) << text;
  }
  const fixtures::TempDir& folder() const { return folder_; }
  // What the terminal has been told to do: the alternate screen and mouse
  // reporting, "1" for each that is on.
  std::string screenModes() { return Output(command("display-message -p '#{alternate_on}#{mouse_any_flag}'")); }
  // The process the pane's shell is running (viruslist), or 0.
  pid_t program() {
    const std::string shell = Output(command("display-message -p '#{pane_pid}'"));
    std::ifstream children("/proc/" + std::to_string(std::stoi(shell)) + "/task/" +
                           std::to_string(std::stoi(shell)) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
  }

 private:
  Pane() = default;
  // The server's socket lives in the pane's own folder, removed with it.
  std::string command(const std::string& rest) const {
    return "tmux -S " + Quoted(folder_.file("tmux")) + " -f /dev/null " + rest;
  }
  void tmux(const std::string& rest) { std::system((command(rest) + " >/dev/null 2>&1").c_str()); }

  fixtures::TempDir folder_;
};

// The cell where a text first stands on the screen: columns count code
// points, as the terminal's cells do.
std::pair<int, int> Find(const std::vector<std::string>& rows, const std::string& text) {
  for (size_t row = 0; row < rows.size(); ++row) {
    const size_t at = rows[row].find(text);
    if (at == std::string::npos) continue;
    int col = 0;
    for (size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(rows[row][i]) & 0xC0) != 0x80;
    return {col, int(row)};
  }
  return {-1, -1};
}

// A mouse report as an xterm sends it in SGR form (1-based cells); M presses,
// m releases.
std::string MouseReport(std::pair<int, int> cell, char action) {
  return "\x1b[<0;" + std::to_string(cell.first + 1) + ";" + std::to_string(cell.second + 1) + action;
}
std::string Click(std::pair<int, int> cell) { return MouseReport(cell, 'M') + MouseReport(cell, 'm'); }

class TerminalFace : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  KnownPair pair_;
};

TEST_F(TerminalFace, ShowsTheListWithItsCountAndDateOn80x24) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("Definitions Date")) << pane.screen();
  const std::string screen = pane.screen();
  for (const char* text : {"Virus List", "Display: All Viruses", "Alma.B", "Brain", "Cascade-1701", "MacMag",
                           "Boot Records", "4 Viruses Displayed", "Definitions Date: 1994-06-15", "OK",
                           "Cancel", "Info...", "Print...", "Delete...", "Help", "\u250C", "\u25BC"})
    EXPECT_NE(screen.find(text), std::string::npos) << text << " missing from\n" << screen;
}

struct AltKey {
  const char* name;
  void (*press)(Pane&);
};

class AltKeys : public TerminalFace, public testing::WithParamInterface<AltKey> {};

TEST_P(AltKeys, ChooseTheCategoryWithAltSAndArrows) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  GetParam().press(pane);
  pane.keys("Down Down Down");
  ASSERT_TRUE(pane.waitFor("Display: Boot Viruses")) << pane.screen();
  ASSERT_TRUE(pane.waitFor("1 Viruses Displayed")) << pane.screen();
  EXPECT_EQ(pane.screen().find("Alma.B"), std::string::npos) << pane.screen();
}

INSTANTIATE_TEST_SUITE_P(Forms, AltKeys,
                         testing::Values(AltKey{"EscPrefix", [](Pane& p) { p.keys("M-s"); }},
                                         AltKey{"MetaBit", [](Pane& p) { p.bytes("f3"); }}),  // 's' | 0x80
                         [](const testing::TestParamInfo<AltKey>& info) { return std::string(info.param.name); });

TEST_F(TerminalFace, ChoosesTheCategoryWithTheMouse) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  pane.text(Click(Find(pane.rows(), "All Viruses")));
  ASSERT_TRUE(pane.waitFor("Boot Viruses")) << pane.screen();  // the list has dropped down
  pane.text(Click(Find(pane.rows(), "Boot Viruses")));
  ASSERT_TRUE(pane.waitFor("1 Viruses Displayed")) << pane.screen();
  EXPECT_NE(pane.screen().find("Display: Boot Viruses"), std::string::npos) << pane.screen();
}

TEST_F(TerminalFace, DoubleClickOpensTheVirusInformation) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("Cascade-1701")) << pane.screen();
  const auto line = Find(pane.rows(), "Cascade-1701");
  pane.text(Click(line) + Click(line));
  ASSERT_TRUE(pane.waitFor("Virus Information")) << pane.screen();
  ASSERT_TRUE(pane.waitFor("Letters fall to the bottom of the screen.")) << pane.screen();
  EXPECT_NE(pane.screen().find("1701 bytes"), std::string::npos) << pane.screen();
}

// Typed UTF-8 reaches the library as Windows-1252 and comes back as the
// same UTF-8 in the name of the file the print dialog saves.
TEST_F(TerminalFace, TypedUtf8CharactersKeepTheirMeaning) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  pane.keys("M-p");
  ASSERT_TRUE(pane.waitFor("Print Virus List")) << pane.screen();
  const std::string saved = pair_.dir().file("Grüße-€.txt");
  pane.keys("M-f M-n");
  pane.text(saved);
  pane.keys("Enter");
  ASSERT_TRUE(Eventually([&] { return pane.screen().find("Print Virus List") == std::string::npos; }))
      << pane.screen();
  const fixtures::Bytes report = fixtures::ReadFileBytes(saved);
  EXPECT_EQ(std::string(report.begin(), report.end()).substr(0, 69), std::string(69, '*'));
}

// The top line of the list: the row of the scroll bar's up arrow.
std::string TopListLine(Pane& pane) {
  const std::vector<std::string> rows = pane.rows();
  const int row = Find(rows, "\u25B2").second;
  return row < 0 ? "" : rows[size_t(row)];
}

TEST_F(TerminalFace, TheWheelScrollsTheList) {
  const std::string make = Quoted(MKDEFS_BINARY) + " --count 60 --seed 3 " + Quoted(pair_.dir().file("big.dat")) +
                           " " + Quoted(pair_.dir().file("big.inf")) + " >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  Pane pane(80, 24, "--defs " + Quoted(pair_.dir().file("big.dat")) + " --info " + Quoted(pair_.dir().file("big.inf")));
  ASSERT_TRUE(pane.waitFor("60 Viruses Displayed")) << pane.screen();
  const std::string top = TopListLine(pane);
  const auto arrow = Find(pane.rows(), "\u25B2");
  const std::pair<int, int> inList{arrow.first - 10, arrow.second};
  // Wheel reports are buttons 64 (up) and 65 (down), pressed only.
  const auto wheel = [&](int button) {
    pane.text("\x1b[<" + std::to_string(button) + ";" + std::to_string(inList.first + 1) + ";" +
              std::to_string(inList.second + 1) + "M");
  };
  wheel(65);
  EXPECT_TRUE(Eventually([&] { return TopListLine(pane) != top; })) << pane.screen();
  wheel(64);
  ASSERT_TRUE(pane.waitFor(top)) << pane.screen();
  EXPECT_EQ(TopListLine(pane), top);
}

// Whether `stty -a` output shows the settings a shell needs back: line
// editing and echo on.
bool Sane(const std::string& settings) {
  return settings.find(" icanon") != std::string::npos && settings.find(" echo ") != std::string::npos &&
         settings.find("-icanon") == std::string::npos && settings.find("-echo ") == std::string::npos;
}

struct Ending {
  const char* name;
  int signal;             // 0: the Esc key
  const char* lastWords;  // what the program prints once the terminal is back, or ""
  int status;             // the exit status the shell sees
};

class Endings : public TerminalFace, public testing::WithParamInterface<Ending> {};

TEST_P(Endings, GiveTheTerminalBack) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  ASSERT_EQ(pane.screenModes().substr(0, 2), "11");  // the probe sees what the program turned on
  if (GetParam().signal) {
    const pid_t program = pane.program();
    ASSERT_GT(program, 0);
    kill(program, GetParam().signal);
  } else {
    pane.keys("Escape");
  }
  ASSERT_TRUE(pane.waitFor("EXITED " + std::to_string(GetParam().status))) << pane.screen();
  ASSERT_TRUE(pane.waitFor(" icanon")) << pane.screen();  // stty has run
  const std::string screen = pane.screen();
  EXPECT_NE(screen.find(GetParam().lastWords), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Viruses Displayed"), std::string::npos) << "the dialog is still on the screen\n"
                                                                 << screen;
  EXPECT_NE(screen.find(" echo "), std::string::npos) << "echo is still off\n" << screen;
  EXPECT_EQ(pane.screenModes().substr(0, 2), "00") << "alternate screen or mouse reporting left on";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Endings,
    testing::Values(Ending{"Esc", 0, "VIRUSLIST returned 0", 0},
                    Ending{"Interrupt", SIGINT, "viruslist: interrupted", 128 + SIGINT},
                    Ending{"Terminate", SIGTERM, "viruslist: terminated", 128 + SIGTERM},
                    Ending{"HangUp", SIGHUP, "viruslist: hung up", 128 + SIGHUP},
                    Ending{"Quit", SIGQUIT, "", 128 + SIGQUIT}, Ending{"Abort", SIGABRT, "", 128 + SIGABRT},
                    Ending{"Fault", SIGSEGV, "", 128 + SIGSEGV}, Ending{"User1", SIGUSR1, "", 128 + SIGUSR1},
                    Ending{"Alarm", SIGALRM, "", 128 + SIGALRM}, Ending{"Pipe", SIGPIPE, "", 128 + SIGPIPE},
                    Ending{"RealTime", SIGRTMIN, "", 128 + SIGRTMIN}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(TerminalFace, CtrlZGivesTheTerminalBackAndFgRedraws) {
  auto pane = Pane::WithShell(Quoted(VIRUSLIST_BINARY) + " " + pair_.arguments());
  ASSERT_TRUE(pane->waitFor("4 Viruses Displayed")) << pane->screen();
  pane->keys("C-z");
  ASSERT_TRUE(pane->waitFor("Stopped")) << pane->screen();
  // The shell keeps its own line settings while the job is stopped; what only
  // the program can undo is the alternate screen and mouse reporting.
  EXPECT_EQ(pane->screenModes().substr(0, 2), "00");
  pane->text("clear; fg");
  pane->keys("Enter");
  ASSERT_TRUE(pane->waitFor("4 Viruses Displayed")) << pane->screen();
  EXPECT_NE(pane->screen().find("Alma.B"), std::string::npos) << pane->screen();
  pane->keys("Escape");
  ASSERT_TRUE(pane->waitFor("VIRUSLIST returned 0")) << pane->screen();
}

// The new-password prompt turns echo off; whatever ends the program there
// turns it back on, and no core dump holds what was typed.
class PasswordPromptEndings : public TerminalFace, public testing::WithParamInterface<int> {};

TEST_P(PasswordPromptEndings, LeaveEchoOnAndNoCoreFile) {
  fixtures::TempDir work;
  // Core files would land in the working folder, were the process dumpable.
  Pane pane(80, 24, "--set-password pw", "TERM=xterm-256color",
            "cd " + Quoted(work.path()) + " && ulimit -c unlimited && ASAN_OPTIONS=disable_coredump=0 ");
  ASSERT_TRUE(pane.waitFor("New password:")) << pane.screen();
  pane.text("secret");
  const pid_t program = pane.program();
  ASSERT_GT(program, 0);
  kill(program, GetParam());
  ASSERT_TRUE(pane.waitFor("EXITED " + std::to_string(128 + GetParam()))) << pane.screen();
  ASSERT_TRUE(pane.waitFor(" icanon")) << pane.screen();
  EXPECT_TRUE(Sane(pane.screen())) << pane.screen();
  EXPECT_FALSE(std::filesystem::exists(work.file("pw")));
  for (const auto& entry : std::filesystem::directory_iterator(work.path()))
    EXPECT_EQ(entry.path().filename().string().rfind("core", 0), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Signals, PasswordPromptEndings, testing::Values(SIGINT, SIGQUIT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(TerminalFace, ASmallTerminalGetsAMessageUntilItIsResized) {
  Pane pane(70, 20, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("The terminal must be at least 80x24; it is 70x20.")) << pane.screen();
  pane.resize(80, 24);
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  pane.resize(60, 24);
  ASSERT_TRUE(pane.waitFor("The terminal must be at least 80x24; it is 60x24.")) << pane.screen();
  pane.resize(100, 30);
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  // The main window fills the larger screen at once, its key line at the bottom.
  ASSERT_TRUE(pane.waitFor("F1: Help")) << pane.screen();
  const std::vector<std::string> rows = pane.rows();
  EXPECT_EQ(Find(rows, "Tab: next field").second, 28) << pane.screen();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(Find({rows.back()}, "\u2518").first, 99) << pane.screen();
}

// Growing the terminal lays the open dialogs out again, centred, the list
// taller; shrinking it back gives them their 80x24 layout, whole.
TEST_F(TerminalFace, ResizingLaysTheOpenDialogsOutAgain) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  const auto listRows = [](const std::vector<std::string>& rows) {
    const Box list = DialogBox(rows, "Virus List", "Alma.B");
    const std::vector<std::string> inside = Inside(rows, list);
    int lines = 0;
    for (const std::string& row : inside) lines += row.find("\u2502") != std::string::npos;  // the list's sides
    return lines;
  };
  const int smallList = listRows(pane.rows());
  pane.keys("M-i");
  ASSERT_TRUE(pane.waitFor("Next Virus")) << pane.screen();

  pane.resize(120, 40);
  ASSERT_TRUE(Eventually([&] { return pane.rows().size() == 40u && pane.screen().find("Next Virus") != std::string::npos; }));
  // Centred: the list on the screen, the information over the list.
  ASSERT_TRUE(Eventually([&] {
    const std::vector<std::string> rows = pane.rows();
    const Box list = DialogBox(rows, "Virus List", "Display:");
    const Box info = DialogBox(rows, "Virus Information", "Alma.B");
    return info.bottom > 0 && std::abs(list.left + list.right - 119) <= 1 &&
           std::abs(info.left + info.right - list.left - list.right) <= 1;
  })) << pane.screen();
  EXPECT_EQ(DialogFault(pane.rows(), "Virus Information", {"Virus Name: Alma.B", "Comments"}), "") << pane.screen();
  pane.keys("Escape");
  ASSERT_TRUE(Eventually([&] { return pane.screen().find("Next Virus") == std::string::npos; })) << pane.screen();
  EXPECT_GT(listRows(pane.rows()), smallList + 10) << pane.screen();

  pane.resize(80, 24);
  ASSERT_TRUE(Eventually([&] { return pane.rows().size() == 24u && listRows(pane.rows()) == smallList; }))
      << pane.screen();
  EXPECT_EQ(DialogFault(pane.rows(), "Virus List", {"Alma.B", "4 Viruses Displayed", "Definitions Date"}), "")
      << pane.screen();
  EXPECT_EQ(KeyLineFault(pane.rows()), "") << pane.screen();
}

// A terminal that cannot draw gets a message naming the faces that need
// none, and exit status 1.
TEST_F(TerminalFace, ATerminalThatCannotDrawIsRefusedWithTheBatchFacesNamed) {
  const struct {
    const char* environment;
    const char* why;
  } cases[] = {
      {"TERM=dumb", "the terminal 'dumb' cannot move its cursor"},
      {"-u TERM", "TERM is not set"},
      {"TERM=no-such-terminal", "the terminal type 'no-such-terminal' is unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    Pane pane(80, 24, pair_.arguments(), c.environment);
    ASSERT_TRUE(pane.waitFor("EXITED")) << pane.screen();
    const std::string screen = pane.joined();
    EXPECT_NE(screen.find(std::string("viruslist: cannot show the Virus List here: ") + c.why + "."),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("use --report CATEGORY, --virus NAME or --script FILE."), std::string::npos) << screen;
    EXPECT_NE(screen.find("EXITED 1"), std::string::npos) << screen;
  }
}

// A save that fails is explained in a message box; nothing else writes on
// the screen, and diagnostics go to the log named in --help.
TEST_F(TerminalFace, AFailedSaveExplainsItselfInAMessageBoxOnly) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  pane.keys("M-p");
  ASSERT_TRUE(pane.waitFor("Print Virus List")) << pane.screen();
  pane.keys("M-f M-n");
  pane.text("/");  // a folder cannot take the report
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitFor("Cannot write /: it is a folder.")) << pane.screen();
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitFor("Error Printing.")) << pane.screen();
  pane.keys("Enter");
  ASSERT_TRUE(Eventually([&] { return pane.screen().find("Error Printing.") == std::string::npos; }))
      << pane.screen();
  const std::string screen = pane.screen();
  EXPECT_EQ(screen.find("print:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("4 Viruses Displayed"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("(wait)"), std::string::npos) << screen;
  pane.keys("Escape");
  ASSERT_TRUE(pane.waitFor("EXITED 0")) << pane.screen();
  struct stat log {};
  ASSERT_EQ(stat(pane.folder().file("viruslist/viruslist.log").c_str(), &log), 0);
  EXPECT_EQ(log.st_mode & 0777, 0600u);
}

// Ctrl+L draws the whole screen again over whatever was written on it.
TEST_F(TerminalFace, CtrlLRedrawsTheScreen) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  const std::string clean = pane.screen();
  pane.scribble("\x1b[2J\x1b[5;5HSCRIBBLED OVER");
  ASSERT_TRUE(pane.waitFor("SCRIBBLED OVER")) << pane.screen();
  pane.keys("C-l");
  ASSERT_TRUE(Eventually([&] { return pane.screen() == clean; })) << pane.screen();
}

// In an edit Ctrl keys edit as a shell's do and never type their letter;
// letters typed together in a list find the name they begin.
TEST_F(TerminalFace, CtrlKeysEditAndTypedLettersFindAName) {
  Pane pane(80, 24, pair_.arguments());
  ASSERT_TRUE(pane.waitFor("4 Viruses Displayed")) << pane.screen();
  pane.keys("M-p");
  ASSERT_TRUE(pane.waitFor("Print Virus List")) << pane.screen();
  pane.keys("M-f M-n");
  pane.text("mid");
  pane.keys("C-a");
  pane.text("start-");
  pane.keys("C-e");
  pane.text("_end");
  ASSERT_TRUE(pane.waitFor("start-mid_end")) << pane.screen();
  pane.keys("C-a C-k");
  pane.text("only");
  ASSERT_TRUE(pane.waitFor("only ")) << pane.screen();
  EXPECT_EQ(pane.screen().find("mid"), std::string::npos) << pane.screen();
  pane.keys("Escape");
  ASSERT_TRUE(Eventually([&] { return pane.screen().find("Print Virus List") == std::string::npos; }))
      << pane.screen();
  pane.keys("M-v");
  pane.text("ca");  // both letters in one write: within the second
  pane.keys("M-i");
  ASSERT_TRUE(pane.waitFor("Virus Name: Cascade-1701")) << pane.screen();
}

// --set-password on a terminal: Ctrl+D gives no password, and an existing
// file is replaced only after a yes.
TEST_F(TerminalFace, SetPasswordAsksBeforeReplacingAndTakesCtrlDAsNoPassword) {
  const std::string path = pair_.dir().file("password");
  {
    Pane pane(80, 24, "--set-password " + Quoted(path));
    ASSERT_TRUE(pane.waitFor("New password:")) << pane.screen();
    pane.keys("C-d");
    ASSERT_TRUE(pane.waitFor("EXITED 2")) << pane.screen();
    EXPECT_NE(pane.screen().find("viruslist: no password was given"), std::string::npos) << pane.screen();
  }
  fixtures::WriteFileBytes(path, {'o', 'l', 'd', '\n'});
  {
    Pane pane(80, 24, "--set-password " + Quoted(path));
    ASSERT_TRUE(pane.waitFor("exists. Replace it? [y/N]")) << pane.screen();
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitFor("EXITED 1")) << pane.screen();
    EXPECT_NE(pane.joined().find("' exists and was kept; use --force to replace it"), std::string::npos)
        << pane.joined();
    EXPECT_EQ(fixtures::ReadFileBytes(path), (fixtures::Bytes{'o', 'l', 'd', '\n'}));
  }
  {
    Pane pane(80, 24, "--set-password " + Quoted(path));
    ASSERT_TRUE(pane.waitFor("Replace it? [y/N]")) << pane.screen();
    pane.text("y");
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitFor("New password:")) << pane.screen();
    pane.text("s3cret");
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitFor("Repeat it:")) << pane.screen();
    pane.text("s3cret");
    pane.keys("Enter");
    ASSERT_TRUE(pane.waitFor("EXITED 0")) << pane.screen();
    EXPECT_NE(pane.screen().find("The password's hash was written to"), std::string::npos) << pane.screen();
    const fixtures::Bytes hash = fixtures::ReadFileBytes(path);
    EXPECT_EQ(std::string(hash.begin(), hash.end()).rfind("$argon2id$", 0), 0u);
  }
}

}  // namespace

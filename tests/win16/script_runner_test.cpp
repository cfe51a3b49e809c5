// Scripts driving the test dialog, and the actions that cannot apply.
#include <sstream>

#include "user_fixture.h"
#include "win16/script.h"

namespace user_test {
namespace {

class ScriptTest : public DesktopTest {
 protected:
  // The base SetUp must run first, since it clears the WM_INITDIALOG hook; a hook set before it
  // would be lost.
  void SetUp() override {
    DesktopTest::SetUp();
    // This hook fills the list box with three lines each time the dialog opens. A test that calls
    // OnInitDialog again replaces it whole, so that dialog starts with an empty list.
    OnInitDialog([](HWND dlg) {
      for (const char* line : {"alpha\tone", "beta", "gamma"})
        SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, LPARAM(FarText(line).get().value));
      // TRUE leaves the focus where the dialog manager puts it. The first script expects that to
      // be the edit, 102.
      return TRUE;
    });
  }
  // Runs the test dialog under the script; returns its output.
  std::string RunScript(const std::string& text, INT* result = nullptr) {
    // The runner reads actions from this stream as the dialog runs and writes its query output to
    // `out`. Its errors go to `err`.
    std::istringstream script(text);
    std::ostringstream out;
    win16::ScriptRunner runner(script, out, err);
    // The runner is attached to the screen before RunDialog, so it can act on the dialog while the
    // modal loop is running.
    runner.attach(screen);
    const INT r = RunDialog();
    // The dialog's result is stored before finish(), so the caller gets it even when the script
    // has lines left over.
    if (result) *result = r;
    // finish() takes whatever lines are left after the dialog has closed. In the failure cases,
    // such a line fails with "no dialog is open".
    runner.finish();
    return out.str();
  }
  // Runs the test dialog under the script, in a death test: a script that
  // fails ends the process with its status; one that does not, with 0.
  void RunToTheEnd(std::istream& script) {
    std::ostringstream out;
    // The runner writes to std::cerr here because EXPECT_EXIT matches its pattern against the
    // child process's stderr.
    win16::ScriptRunner runner(script, out, std::cerr);
    runner.attach(screen);
    RunDialog();
    runner.finish();
    // Exits with 0 so that a script that does not fail can never match kScriptFailureStatus.
    std::exit(0);
  }
  // This is where RunScript's runner reports errors, so they do not reach stderr during ordinary
  // tests.
  std::ostringstream err;
};

// Trace of the script. Tab then Space checks 103, which logs kCheck. Shift+Tab returns to the edit
// with all its text selected, so typing replaces "Sample" and `text` prints only the typed bytes.
// Clicking 109 logs kApply and gives it the default look, which moves the look away from 1. Esc
// then ends the dialog with IDCANCEL. The comment and blank lines produce no output.
TEST_F(ScriptTest, ActionsActOnTheActiveDialogAndQueriesPrintWhatAUserSees) {
  INT result = 0;
  const std::string out = RunScript(
      "# focus starts in the edit\n"
      "\n"
      "state 102\n"
      "key Tab\n"
      "key Space\n"
      "state 103\n"
      "key Shift+Tab\n"
      "type Zo\xC3\xAB\n"
      "text 102\n"
      "lines 107\n"
      "select 107 2\n"
      "state 107\n"
      "click 109\n"
      "state 1\n"
      "state 109\n"
      "key Esc\n"
      "dump\n",
      &result);
  EXPECT_EQ(result, IDCANCEL);
  // The final dump runs after the dialog has gone: a header and 25 empty screen rows.
  EXPECT_EQ(out,
            "checked=0 enabled=1 visible=1 focus=1 default=0 selected=-1\n"
            "checked=1 enabled=1 visible=1 focus=1 default=0 selected=-1\n"
            "Zo\xC3\xAB\n"
            "alpha\\tone\nbeta\ngamma\n.\n"
            "checked=0 enabled=1 visible=1 focus=1 default=0 selected=2\n"
            "checked=0 enabled=1 visible=1 focus=0 default=0 selected=-1\n"
            "checked=0 enabled=1 visible=1 focus=1 default=1 selected=-1\n"
            "--- screen 1 ---\n" +
                std::string(25, '\n'));
  EXPECT_EQ(Commands(), (std::vector<INT>{kCheck, kApply, IDCANCEL}));
}

TEST_F(ScriptTest, DumpsAreNumberedAndShowTheScreen) {
  const std::string out = RunScript("dump\ndump\nkey Enter\n");
  // Dump numbers count up from 1 within a single run.
  EXPECT_EQ(out.find("--- screen 1 ---\n"), 0u);
  const size_t second = out.find("--- screen 2 ---\n");
  ASSERT_NE(second, std::string::npos);
  // The label text appears without its '&', which shows the dump draws what the user sees.
  EXPECT_NE(out.find("Name:"), std::string::npos);
  // 26 newlines before the second header: one for the header line and one for each of the 25
  // screen rows.
  EXPECT_EQ(std::count(out.begin(), out.begin() + long(second), '\n'), 26);
}

TEST_F(ScriptTest, DoubleClickOnALineReachesTheListBox) {
  // The trailing Enter closes the dialog through the default button, so the script ends cleanly.
  RunScript("dblclick 107 1\nstate 107\nkey Enter\n");
  bool doubleClicked = false;
  for (const Logged& l : Messages(WM_COMMAND))
    doubleClicked |= l.wParam == kList && HIWORD(DWORD(l.lParam)) == LBN_DBLCLK;
  EXPECT_TRUE(doubleClicked);
}

// Lines from 32,768 on are reported as they are, not as a negative 16-bit
// number taken for "none".
TEST_F(ScriptTest, StateReportsSelectedLinesBeyond32767) {
  OnInitDialog([](HWND dlg) {
    for (int i = 3; i < 40000; ++i)
      SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, LPARAM(FarText("line " + std::to_string(i)).get().value));
    // Read as a signed 16-bit value, 32768 would be -32768. The expected output shows the unsigned
    // value.
    SendDlgItemMessage(dlg, kList, LB_SETCURSEL, 32768, 0);
    return TRUE;
  });
  EXPECT_EQ(RunScript("state 107\nkey Esc\n"), "checked=0 enabled=1 visible=1 focus=0 default=0 selected=32768\n");
}

struct FailureCase {
  // The script text fed to the runner.
  const char* script;
  // A pattern that EXPECT_EXIT looks for in the child's stderr.
  const char* message;
};

TEST_F(ScriptTest, AnActionThatCannotApplyStopsTheRunNamingItsLine) {
  // Line numbers count comment and blank lines too, as in the "# first" case. The list starts with
  // three lines, so valid indexes for `select 107` are 0 to 2.
  const std::vector<FailureCase> cases = {
      {"key Tab\nkey Hyper\n", "script line 2: unknown key \"Hyper\""},
      {"# first\nclick 999\n", "script line 2: no control 999 in dialog \"Test\""},
      {"select 107 3\n", "script line 1: index 3 is out of range: control 107 has 3 lines"},
      {"select 102 0\n", "script line 1: control 102 is not a list box or combo box"},
      {"state 102\nkey Tab\n", "script line 2: the script ended while dialog \"Test\" is still open"},
      {"wiggle 3\n", "script line 1: unknown action \"wiggle\""},
      {"key Esc\nclick 1\n", "script line 2: no dialog is open to take \"click\""},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.script);
    std::istringstream script(c.script);
    // Each case runs in a child process, which must exit with kScriptFailureStatus and print the
    // message.
    EXPECT_EXIT(RunToTheEnd(script), ::testing::ExitedWithCode(win16::kScriptFailureStatus), c.message);
  }
}

// A script that never ends: `first`, then `repeated` for ever.
class EndlessScript : public std::streambuf {
 public:
  // Both strings are kept as members because the get area points into them for as long as the
  // stream reads.
  EndlessScript(std::string first, std::string repeated) : first_(std::move(first)), repeated_(std::move(repeated)) {}

 protected:
  // Each refill hands over a whole string: first_ once, then repeated_ on every later call. It
  // never returns end-of-file, so the stream never ends. The string must not be empty, because its
  // first character is returned as the next one.
  int_type underflow() override {
    std::string& source = firstGiven_ ? repeated_ : first_;
    firstGiven_ = true;
    setg(source.data(), source.data(), source.data() + source.size());
    return traits_type::to_int_type(source[0]);
  }

 private:
  std::string first_, repeated_;
  // Set by the first underflow, so every refill after that comes from repeated_.
  bool firstGiven_ = false;
};

TEST_F(ScriptTest, AnEndlessScriptIsTakenLineByLine) {
  const struct {
    const char* first;
    const char* repeated;
    const char* message;
  } cases[] = {
      // Read as they are taken, the actions end the run at the first that cannot apply.
      {"key Esc\n", "key Tab\n", "script line 2: no dialog is open to take \"key\""},
      // A line that never ends stops at the bound, as a device of zeros would.
      {"key Tab\n", "", "script line 2: the line is longer than 16384 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // An empty repeated text is replaced by a single NUL, because underflow needs at least one
    // character to return.
    EndlessScript source(c.first, c.repeated[0] ? c.repeated : std::string(1, '\0'));
    std::istream script(&source);
    EXPECT_EXIT(RunToTheEnd(script), ::testing::ExitedWithCode(win16::kScriptFailureStatus), c.message);
  }
}

// Control characters are printed in caret form: ESC as ^[, BEL as ^G, DEL as ^?, and tab as \t.
// This keeps escape sequences in a control's text from reaching the output raw.
TEST_F(ScriptTest, ControlCharactersInTextsAreShownVisibly) {
  OnInitDialog([](HWND dlg) {
    // This replaces "Sample" in the edit. The hook also replaces SetUp's hook, so the list holds
    // only the one line added below.
    SetDlgItemText(dlg, kName, FarText("a\x1b[2Jb\x07"));
    SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, LPARAM(FarText("\x1b]0;title\x07\tx\x7f").get().value));
    return TRUE;
  });
  EXPECT_EQ(RunScript("text 102\nlines 107\nkey Esc\n"), "a^[[2Jb^G\n^[]0;title^G\\tx^?\n.\n");
}

}  // namespace
}  // namespace user_test

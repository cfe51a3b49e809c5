// Printing through the system's print service.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "dodored2/print_dialog.h"
#include "dodored2_fixture.h"
#include "support/processes.h"

namespace dodored2_test {
namespace {

namespace Ctl = PrintDialogControls;
namespace fs = std::filesystem;

// The queue the private print service is expected to offer; the test finds it in the dialog's
// printer list by this exact text.
constexpr const char* kCaptureQueue = "zidivir2-test";

// Collects the .txt files in the capture folder as a set, so jobs present before the test can be
// told apart from the one it sends.
std::set<fs::path> CapturedJobs(const std::string& folder) {
  std::set<fs::path> jobs;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".txt") jobs.insert(entry.path());
  return jobs;
}

// The job the capture backend writes after the scheduler has run it.
std::string NextCapturedJob(const std::string& folder, const std::set<fs::path>& before) {
  // Polls for up to a minute, every 100 ms, because the scheduler hands the job to the capture
  // backend only some time after lp has returned.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < giveUp) {
    // Returns the first .txt file not in `before`, read whole in binary so line ends compare byte
    // for byte with the UTF-8 report.
    for (const fs::path& job : CapturedJobs(folder)) {
      if (before.count(job)) continue;
      std::ifstream in(job, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // A readable text instead of an empty string, so the final comparison shows why it failed.
  return "(no job was captured within a minute)";
}

using PrintTest = PrintDialogTest;

TEST_F(PrintTest, PrintsThroughTheRealPrintService) {
  const char* capture = std::getenv("ZIDIVIR2_PRINT_CAPTURE");
  // Without the capture folder the test is skipped; a reported set-up error fails it instead,
  // since the service was meant to run.
  if (!capture) GTEST_SKIP() << "ZIDIVIR2_PRINT_CAPTURE is not set: run ./test for the private print service";
  if (const char* setupError = std::getenv("ZIDIVIR2_PRINT_SETUP_ERROR"))
    FAIL() << "the private print service did not start: " << setupError;
  const std::set<fs::path> before = CapturedJobs(capture);

  std::vector<std::string> printers;
  // Runs once the dialog is up: it reads the printer list, and if the capture queue is missing it
  // presses Escape so RunPrintDialog returns and the assertion below explains why.
  screen.whenIdle([&] {
    HWND dlg = GetActiveWindow();
    printers = ComboLines(GetDlgItem(dlg, Ctl::printerList));
    const auto queue = std::find(printers.begin(), printers.end(), kCaptureQueue);
    if (queue == printers.end()) {
      screen.key(VK_ESCAPE);
      return;
    }
    // Printer, then over to its list and down to the capture queue.
    ClickControl(Ctl::printerButton);
    screen.key(VK_TAB);
    screen.key(VK_HOME);
    // One Down per entry before the queue: if the queue is third in the list, Home then two Downs
    // reach it.
    for (auto i = printers.begin(); i != queue; ++i) screen.key(VK_DOWN);
    screen.key(VK_RETURN);
  });
  const INT result = RunPrintDialog(dir.file("divurid.txt"));
  // Checked only after the run, because `printers` is filled inside the idle callback.
  const bool listed = std::find(printers.begin(), printers.end(), kCaptureQueue) != printers.end();
  ASSERT_TRUE(listed) << kCaptureQueue << " is not listed: is the private print service running?";
  EXPECT_EQ(result, 1) << stderrText;
  EXPECT_EQ(stderrText, "");
  // rfind at position 0 tests for a prefix; the job number after the queue name and dash varies
  // from run to run.
  EXPECT_EQ(notice.rfind(std::string("Sent to ") + kCaptureQueue + ", job " + kCaptureQueue + "-", 0), 0u) << notice;
  EXPECT_EQ(memoryKept, 0u);
  // Printing must not also write the default file.
  EXPECT_FALSE(fs::exists(dir.file("divurid.txt")));
  EXPECT_EQ(NextCapturedJob(capture, before), ReportUtf8());
}

TEST_F(PrintTest, AJobTheServiceCannotTakeFails) {
  const struct {
    const char* name;
    std::function<void()> service;
    const char* reason;
  } cases[] = {
      {"no such destination", [this] { FakePrinters({"no-such-printer"}, "no-such-printer"); },
       "The print job for no-such-printer was refused: "},
      // lpstat can still list a printer that lp cannot reach.
      {"no lp",
       [this] {
         FakePrinters({"office"}, "office");
         NoPrintService();
       },
       "No print service: lp: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.service();
    // Enter accepts the dialog with the fake printer; the fixture closes the error box with Enter
    // as well.
    screen.key(VK_RETURN);
    EXPECT_EQ(RunPrintDialog(dir.file("divurid.txt")), 5);
    EXPECT_EQ(stderrText, "");
    ASSERT_EQ(messages.size(), 1u);
    // Compared as prefixes with blanks removed, since the box may wrap the text and the text after
    // the prefix comes from lp.
    EXPECT_EQ(WithoutBlanks(messages[0]).rfind(WithoutBlanks(c.reason), 0), 0u) << messages[0];
    // The report is built once before the job is refused.
    EXPECT_EQ(Callbacks().calls, 1);
    EXPECT_EQ(memoryKept, 0u);
  }
}

// The pids a stand-in lp wrote: its own, which names its group, and its child's.
std::vector<pid_t> PidsWritten(const std::string& file) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::vector<pid_t> pids;
  while (pids.size() < 2 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    pids.clear();
    for (pid_t pid; in >> pid;) pids.push_back(pid);
  }
  return pids;
}

TEST_F(PrintTest, AHungJobIsCancelledWithEverythingLpStarted) {
  FakePrinters({"office"}, "office");
  const std::string pidFile = dir.file("lp.pids");
  // Takes none of the report, starts a child, and hangs.
  PutProgram("lp", "sleep 600 &\necho $$ $! > \"" + pidFile + ".new\"\nmv \"" + pidFile + ".new\" \"" + pidFile +
                       "\"\nexec sleep 600\n");
  std::vector<pid_t> pids;
  std::string shown;
  screen.key(VK_RETURN);
  // Waiting for the pids makes the cancel come only after lp and its child exist; the dump taken
  // then shows the progress window, and Cancel is clicked last.
  screen.whenIdle([&] {
    pids = PidsWritten(pidFile);
    win16::PresentScreen();
    shown = screen.dump();
    ClickControl(IDCANCEL);
  });
  EXPECT_EQ(RunPrintDialog(dir.file("divurid.txt")), kPrintCancelled);
  EXPECT_NE(shown.find("Printing"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Sending the report to office"), std::string::npos) << shown;
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(notice, "Print job cancelled");
  EXPECT_EQ(stderrText, "");
  EXPECT_EQ(memoryKept, 0u);
  // The progress window and dialog are gone, so the owner is active again.
  EXPECT_EQ(GetActiveWindow(), owner);
  ASSERT_EQ(pids.size(), 2u) << "lp did not start";
  // Both lp and the background sleep it started must end after the cancel; one that outlives it is
  // killed so it does not linger past the test.
  for (pid_t pid : pids) {
    const bool ended = fixtures::ProcessEnds(pid);
    EXPECT_TRUE(ended) << "process " << pid << " of lp's group outlived the cancel";
    // SIGKILL ends a leftover sleep that would otherwise run for 600 seconds.
    if (!ended) kill(pid, SIGKILL);
  }
}

}  // namespace
}  // namespace dodored2_test

#include "dodored2_fixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "duvavod2/message_box.h"
#include "win16/testhooks.h"
#include "zidivir2/zidivir2.h"

namespace dodored2_test {
namespace {

// SetUp asserts the report is over 0x10000 bytes and under this size: each line is 26 bytes, so
// 3000 lines plus the 12-byte heading make 78012.
constexpr DWORD kReportBlockSize = 250000;
constexpr int kReportLines = 3000;

// %05d pads to five digits, so 42 becomes "00042"; eight bytes hold it with its terminator.
std::string Numbered(int i) {
  char number[8];
  std::snprintf(number, sizeof number, "%05d", i);
  return number;
}

// One report line in both forms: e acute, the euro sign, curly quotes,
// u umlaut and the Nordic letters sit where UTF-8 needs two or three bytes.
std::string AnsiLine(int i) { return "Caf\xE9 \x80" + Numbered(i) + " \x93M\xFCller\x94 \xE6\xF8\xE5\r\n"; }
std::string Utf8Line(int i) { return "Café €" + Numbered(i) + " “Müller” æøå\r\n"; }

// Logs the call and request in the shared log, copies the ANSI report into a zero-filled block,
// and keeps the handle in the log so tests can examine the block afterwards.
HGLOBAL BUILDTESTREPORT(LPVOID request) {
  CallbackLog& log = Callbacks();
  ++log.calls;
  log.request = request;
  const HGLOBAL block = GlobalAlloc(GHND, kReportBlockSize);
  const FARPTR text = GlobalLock(block);
  HugeWrite(text, ReportAnsi().data(), static_cast<DWORD>(ReportAnsi().size()));
  GlobalUnlock(block);
  log.block = block;
  return block;
}

// Returns no block, so the dialog is given no report.
HGLOBAL BUILDNOREPORT(LPVOID request) {
  ++Callbacks().calls;
  Callbacks().request = request;
  return 0;
}

// RunPrintDialog looks these up by name through GetProcAddress.
const Win16Export kExports[] = {
    WIN16_EXPORT(1, BUILDTESTREPORT, false),
    WIN16_EXPORT(2, BUILDNOREPORT, false),
};

HINSTANCE CallerModule() {
  Win16RegisterModule({"DODOTEST", "DODOTEST.DLL", 0, nullptr, nullptr, kExports,
                       static_cast<WORD>(std::size(kExports)), nullptr, nullptr});
  // The library is loaded only on the first call; later calls reuse the handle.
  static HINSTANCE instance = LoadLibrary(FarText("DODOTEST"));
  return instance;
}

}  // namespace

// Built once on first use; ReportUtf8 holds the same lines in UTF-8 for comparing converted
// output.
const std::string& ReportAnsi() {
  static const std::string text = [] {
    std::string t = "Virus List\r\n";
    for (int i = 0; i < kReportLines; ++i) t += AnsiLine(i);
    return t;
  }();
  return text;
}

const std::string& ReportUtf8() {
  static const std::string text = [] {
    std::string t = "Virus List\r\n";
    for (int i = 0; i < kReportLines; ++i) t += Utf8Line(i);
    return t;
  }();
  return text;
}

// Shared by the callbacks and the tests; RunPrintDialog resets it before each dialog.
CallbackLog& Callbacks() {
  static CallbackLog log;
  return log;
}

void PrintDialogTest::SetUp() {
  ASSERT_GT(ReportAnsi().size(), 0x10000u);
  ASSERT_LT(ReportAnsi().size(), kReportBlockSize);
  Dodored2Register();
  win16::SetDisplayDriver(&screen);
  owner =
      CreateWindow(FarText("STATIC"), FarText("Virus List"), WS_POPUP | WS_VISIBLE, 0, 0, 640, 320, 0, 0, 0, NULLFP);
  // savedPath_ stays empty when PATH is unset, and TearDown then unsets PATH again.
  if (const char* path = std::getenv("PATH")) savedPath_ = path;
  fakeBin_ = dir.file("bin");
  ::mkdir(fakeBin_.c_str(), 0755);
}

void PrintDialogTest::TearDown() {
  if (savedPath_)
    ::setenv("PATH", savedPath_->c_str(), 1);
  else
    ::unsetenv("PATH");
  win16::ResetDesktop();
  win16::SetDisplayDriver(nullptr);
}

INT PrintDialogTest::RunPrintDialog(const std::string& defaultFile, bool reportBuilt) {
  const HINSTANCE caller = CallerModule();
  // title and file must stay alive until PrintDialog returns, since the record holds only their
  // far addresses.
  BYTE record[PrintRequest::recordSize] = {};
  MappedBuffer request(record, sizeof record);
  FarText title(kTitle);
  FarText file(defaultFile);
  FarPokeW(request.get() + PrintRequest::size, PrintRequest::recordSize);
  FarPokeW(request.get() + PrintRequest::ownerWindow, owner);
  FarPokeD(request.get() + PrintRequest::title, title.get().value);
  FarPokeD(request.get() + PrintRequest::defaultFile, file.get().value);
  FarPokeD(request.get() + PrintRequest::buildReport,
           GetProcAddress(caller, FarText(reportBuilt ? "BUILDTESTREPORT" : "BUILDNOREPORT")).value);

  Callbacks() = {};
  messages.clear();
  win16::SetStatusNotice({});
  // A message box the test did not answer is read and closed.
  screen.setRefill([this] {
    const HWND text = GetDlgItem(GetActiveWindow(), MessageBoxDialog::messageText);
    if (!text) return false;
    messages.push_back(WindowText(text));
    screen.key(VK_RETURN);
    return true;
  });
  const DWORD memoryBefore = win16::test::GlobalMemoryInUse();
  testing::internal::CaptureStderr();
  const INT result = PrintDialog(request);
  stderrText = testing::internal::GetCapturedStderr();
  notice = win16::StatusNotice();
  memoryKept = win16::test::GlobalMemoryInUse() - memoryBefore;
  // The request check applies only when a callback was actually called.
  if (Callbacks().calls) {
    EXPECT_EQ(Callbacks().request, request.get()) << "the callback gets the caller's request";
  }
  return result;
}

void PrintDialogTest::PutProgram(const std::string& name, const std::string& script) {
  const std::string path = fakeBin_ + "/" + name;
  // The stream is a temporary, so the file is closed before chmod runs.
  std::ofstream(path) << "#!/bin/sh\n" << script;
  ::chmod(path.c_str(), 0755);
}

// Names are single-quoted for the shell, so {"alpha", "beta"} gives "'alpha' 'beta' ", which `-e`
// echoes one per line; PATH falls back to /usr/bin:/bin when it was unset.
void PrintDialogTest::FakePrinters(const std::vector<std::string>& names, const std::string& defaultName) {
  std::string list;
  for (const std::string& name : names) list += "'" + name + "' ";
  const std::string defaultLine =
      defaultName.empty() ? "no system default destination" : "system default destination: " + defaultName;
  PutProgram(
      "lpstat",
      "case \"$1\" in\n"
      "  -e) for p in " +
      list +
      "; do echo \"$p\"; done ;;\n"
      "  -d) echo '" +
      defaultLine +
      "' ;;\n"
      "esac\n");
  ::setenv("PATH", (fakeBin_ + ":" + savedPath_.value_or("/usr/bin:/bin")).c_str(), 1);
}

void PrintDialogTest::NoPrintService() { ::setenv("PATH", fakeBin_.c_str(), 1); }

void PrintDialogTest::ClickControl(INT id) {
  RECT r;
  GetWindowRect(GetDlgItem(GetActiveWindow(), id), &r);
  // Pixel centre divided by cell size: with left 16, right 48 and a cell width of 8, the click
  // lands in column 4.
  screen.click((r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom) / 2 / win16::kCellHeight);
}

std::string WithoutBlanks(const std::string& text) {
  std::string kept;
  // Only spaces and newlines are dropped; tabs and carriage returns stay.
  for (char c : text)
    if (c != ' ' && c != '\n') kept += c;
  return kept;
}

std::vector<std::string> ComboLines(HWND combo) {
  std::vector<std::string> lines;
  const LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char line[256] = {};
    // The zeroed local buffer is passed through MappedBuffer so the combo writes each item through
    // a far address.
    MappedBuffer far(line, sizeof line);
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), static_cast<LPARAM>(far.get().value));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace dodored2_test

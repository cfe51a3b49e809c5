// Shared set-up for the print dialog's tests: a caller module whose report
// callback builds a known text, a print request pointing at it, the headless
// screen to drive the dialog on, and a stand-in lpstat for fixed printers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dodored2/dodored2.h"
#include "support/window_text.h"
#include "win16/desktop.h"
#include "support/temp_dir.h"
#include "win16/windows.h"

namespace dodored2_test {

// The report the callback builds: over 64 KB, CR LF line ends, Windows-1252
// letters; and the same text as it must reach a file or printer, in UTF-8.
const std::string& ReportAnsi();
const std::string& ReportUtf8();

constexpr const char* kTitle = "Print Virus List";

// What the callbacks saw.
struct CallbackLog {
  int calls = 0;
  FARPTR request;
  HGLOBAL block = 0;
};
CallbackLog& Callbacks();

using fixtures::WindowText;
// A text without its blanks and line feeds: a message box wraps long texts
// (a long path even inside a word), so texts compare in this form.
std::string WithoutBlanks(const std::string& text);
std::vector<std::string> ComboLines(HWND combo);

class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs PrintDialog on a request for this default file, with the callback
  // that builds the report or the one that returns no block.
  INT RunPrintDialog(const std::string& defaultFile, bool reportBuilt = true);

  // The print service's destinations as lpstat will list them, and its
  // default ("" for none); every other program is still found on PATH.
  void FakePrinters(const std::vector<std::string>& names, const std::string& defaultName);
  // Leaves only the stand-in lpstat (if any) on PATH: no lp.
  void NoPrintService();
  // A stand-in program found before the real one once FakePrinters ran.
  void PutProgram(const std::string& name, const std::string& script);

  // Queues a mouse click on a control of the active dialog; call it from a
  // whenIdle callback so the dialog exists.
  void ClickControl(INT id);

  win16::HeadlessDriver screen{80, 25};
  fixtures::TempDir dir;
  HWND owner = 0;
  std::string stderrText;  // what PrintDialog said on standard error
  std::vector<std::string> messages;  // the texts of the message boxes it showed, each closed with Enter
  std::string notice;      // the status notice it left: where the report went
  DWORD memoryKept = 0;    // global memory still in use after it returned

 private:
  std::optional<std::string> savedPath_;
  std::string fakeBin_;
};

}  // namespace dodored2_test

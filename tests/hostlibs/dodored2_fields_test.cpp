// The dialog's fields: which way is chosen at the start, the printers
// listed, and which fields the chosen way enables.
#include "dodored2/print_dialog.h"
#include "dodored2_fixture.h"

namespace dodored2_test {
namespace {

namespace Ctl = PrintDialogControls;

// What the user sees of the fields at one moment.
struct Fields {
  bool printerChecked = false, fileChecked = false;
  bool printerEnabled = false, listEnabled = false, fileNameEnabled = false, labelEnabled = false;
  std::vector<std::string> printers;
  LRESULT selected = CB_ERR;
  std::string fileName;

  // Reads the live controls, so it must run while the dialog is the active window, as inside a
  // whenIdle callback.
  static Fields Of(HWND dlg) {
    Fields f;
    f.printerChecked = IsDlgButtonChecked(dlg, Ctl::printerButton) != 0;
    f.fileChecked = IsDlgButtonChecked(dlg, Ctl::fileButton) != 0;
    f.printerEnabled = IsWindowEnabled(GetDlgItem(dlg, Ctl::printerButton));
    f.listEnabled = IsWindowEnabled(GetDlgItem(dlg, Ctl::printerList));
    f.fileNameEnabled = IsWindowEnabled(GetDlgItem(dlg, Ctl::fileName));
    f.labelEnabled = IsWindowEnabled(GetDlgItem(dlg, Ctl::fileNameLabel));
    f.printers = ComboLines(GetDlgItem(dlg, Ctl::printerList));
    // With no item selected this returns CB_ERR, the same as the field's initial value.
    f.selected = SendDlgItemMessage(dlg, Ctl::printerList, CB_GETCURSEL, 0, 0);
    f.fileName = WindowText(GetDlgItem(dlg, Ctl::fileName));
    return f;
  }
  // Only the chosen way's fields are usable.
  bool FileWayEnabled() const {
    // printerEnabled, the Printer button's own state, is not part of either check; tests test it
    // on its own.
    return fileChecked && !printerChecked && fileNameEnabled && labelEnabled && !listEnabled;
  }
  bool PrinterWayEnabled() const {
    return printerChecked && !fileChecked && listEnabled && !fileNameEnabled && !labelEnabled;
  }
};

class FieldsTest : public PrintDialogTest {
 protected:
  // Opens the dialog, notes its fields, and cancels it.
  Fields FieldsAtStart() {
    Fields seen;
    // The callback runs once the dialog waits for input; Escape cancels it so the run ends.
    screen.whenIdle([&] {
      seen = Fields::Of(GetActiveWindow());
      screen.key(VK_ESCAPE);
    });
    // A cancelled dialog returns 2.
    EXPECT_EQ(RunPrintDialog(dir.file("divurid.txt")), 2);
    return seen;
  }
};

// The greyed printer list says why there is nothing to choose.
TEST_F(FieldsTest, WithoutPrintersFileIsChosenAndPrinterCannotBe) {
  const struct {
    const char* name;
    std::function<void()> service;
    const char* why;
  } cases[] = {
      // First, while no stand-in lpstat has been put on PATH.
      {"no print service installed", [this] { NoPrintService(); }, "(No print service answers)"},
      {"no destinations", [this] { FakePrinters({}, ""); }, "(No printer is set up)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // PATH is changed before the dialog opens, since the list is filled at start.
    c.service();
    const Fields f = FieldsAtStart();
    EXPECT_TRUE(f.FileWayEnabled());
    EXPECT_FALSE(f.printerEnabled);
    // The list holds one explanatory line instead of printer names.
    EXPECT_EQ(f.printers, std::vector<std::string>{c.why});
    EXPECT_EQ(f.fileName, dir.file("divurid.txt"));
  }
}

TEST_F(FieldsTest, PrintersAreListedWithTheDefaultChosen) {
  FakePrinters({"alpha", "beta", "gamma"}, "beta");
  const Fields f = FieldsAtStart();
  EXPECT_TRUE(f.PrinterWayEnabled());
  EXPECT_TRUE(f.printerEnabled);
  EXPECT_EQ(f.printers, (std::vector<std::string>{"alpha", "beta", "gamma"}));
  // 1 is the index of "beta", the default, in the listed order.
  EXPECT_EQ(f.selected, 1);
  EXPECT_EQ(f.fileName, dir.file("divurid.txt"));
}

TEST_F(FieldsTest, PrintersWithoutADefaultLeaveFileChosen) {
  FakePrinters({"alpha", "beta"}, "");
  const Fields f = FieldsAtStart();
  EXPECT_TRUE(f.FileWayEnabled());
  EXPECT_TRUE(f.printerEnabled);
  EXPECT_EQ(f.printers, (std::vector<std::string>{"alpha", "beta"}));
  // Without a default the file way is chosen, yet the list's cursor is still at index 0.
  EXPECT_EQ(f.selected, 0) << "the first printer stands ready";
}

TEST_F(FieldsTest, ChoosingAWayEnablesItsFields) {
  FakePrinters({"alpha"}, "alpha");
  Fields afterFileClick, afterAltP;
  std::string screenText, caption;
  bool ownerEnabled = true;
  HWND dialogOwner = 0;
  // Each nested whenIdle runs only after the previous input has been handled, so every Fields
  // snapshot sees the result of the step before it.
  screen.whenIdle([&] {
    HWND dlg = GetActiveWindow();
    caption = WindowText(dlg);
    dialogOwner = GetWindow(dlg, GW_OWNER);
    // owner is the fixture's popup; it is read while the dialog is open.
    ownerEnabled = IsWindowEnabled(owner);
    // The screen is presented before the dump so the dump holds the dialog's drawn text.
    win16::PresentScreen();
    screenText = screen.dump();
    ClickControl(Ctl::fileButton);
    screen.whenIdle([&] {
      afterFileClick = Fields::Of(GetActiveWindow());
      screen.key('P', false, false, true);  // Alt+P: "&Printer"
      screen.whenIdle([&] {
        afterAltP = Fields::Of(GetActiveWindow());
        screen.key(VK_ESCAPE);
      });
    });
  });
  EXPECT_EQ(RunPrintDialog(dir.file("divurid.txt")), 2);
  EXPECT_TRUE(afterFileClick.FileWayEnabled());
  EXPECT_TRUE(afterAltP.PrinterWayEnabled());
  // alpha, the only printer, is at index 0.
  EXPECT_EQ(afterAltP.selected, 0);

  EXPECT_EQ(caption, kTitle);
  EXPECT_EQ(dialogOwner, owner);
  EXPECT_FALSE(ownerEnabled) << "the dialog is modal over its owner";
  // Each label must appear somewhere in the text dump; the dump is printed on failure.
  for (const char* label : {kTitle, "Printer", "File name:", "alpha", "OK", "Cancel"})
    EXPECT_NE(screenText.find(label), std::string::npos) << label << "\n" << screenText;
}

}  // namespace
}  // namespace dodored2_test

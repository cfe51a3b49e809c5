// Test dialogs for the built-in controls, run on the headless desktop. A test
// queues input and checks (whenIdle callbacks) and then runs a dialog; the
// dialog procedure records every WM_COMMAND it receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/steps.h"
#include "support/window_text.h"
#include "win16/desktop.h"
#include "win16/windows.h"

namespace controls_test {

// Dialog templates of the test module.
constexpr WORD kListDialog = 10;   // list box 100 (notify, tabs, scroll), OK 1, Cancel 2
constexpr WORD kComboDialog = 20;  // combo box 200 over list box 210, OK 1, Cancel 2
constexpr WORD kButtonDialog = 30; // check boxes, radio group, edits, OK 1
constexpr WORD kStaticDialog = 40; // statics and a group box
constexpr WORD kGroupDialog = 50;  // a group box holding an automatic check box, OK 1

constexpr INT kList = 100;
constexpr INT kCombo = 200;
constexpr INT kListUnderCombo = 210;
constexpr INT kPlainCheck = 301;
constexpr INT kAutoCheck = 302;
constexpr INT kRadioRed = 303, kRadioGreen = 304, kRadioBlue = 305, kRadioOtherGroup = 306;
constexpr INT kEdit = 310;
constexpr INT kPassword = 311;
constexpr INT kGroupBox = 501, kGroupedCheck = 502;

struct Command {
  INT id;
  WORD code;
  bool operator==(const Command&) const = default;
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the dialog through the queued steps; returns its result.
  INT Run(WORD dialog);
  // Called during WM_INITDIALOG, to fill the controls.
  void OnInit(std::function<void(HWND dlg)> init);

  // Steps, taken in order, each once the dialog is idle again.
  void Then(std::function<void()> check) { steps.add(std::move(check)); }
  void Key(WORD vk, bool shift = false, bool alt = false);
  void Type(const std::string& text);
  void Ctrl(char letter);         // Ctrl and a letter key
  void Pause(DWORD milliseconds);  // keys after it come that much later
  void Click(INT id, int col, int row);  // (col, row) inside the control
  void DoubleClick(INT id, int col, int row);
  void Wheel(INT id, bool up);
  void End();  // ends the dialog with 0

  HWND Item(INT id) const { return GetDlgItem(GetActiveWindow(), id); }
  LRESULT Send(INT id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessage(Item(id), msg, wParam, lParam);
  }
  // The screen cell at (col, row) inside the control (0, 0: its top-left).
  std::pair<int, int> CellIn(INT id, int col, int row) const;
  // WM_COMMAND notifications of a control with this code so far.
  int Count(INT id, WORD code) const;
  std::vector<Command> CommandsFrom(INT id) const;
  // The WM_CTLCOLOR types a control has asked its parent for so far.
  std::vector<WORD> CtlColorTypes(INT id) const;
  // One screen row, as the dump shows it.
  std::string Row(int row) const { return screen.screen().rowText(row); }
  // The characters of `width` screen cells from (col, row), as UTF-8, on the
  // screen composed now.
  std::string Cells(int col, int row, int width) const;
  // Those cells inside a control, (0, 0) being its top-left.
  std::string CellsIn(INT id, int col, int row, int width) const;
  // One cell inside a control, with its role and attributes.
  win16::Cell CellOf(INT id, int col, int row) const;

  win16::HeadlessDriver screen;
  fixtures::StepRunner steps{screen};
  HINSTANCE instance = 0;
};

// Adds lines to a list box through far texts.
void AddLines(HWND list, const std::vector<std::string>& lines, UINT msg = LB_ADDSTRING);
std::string LineText(HWND list, int index, UINT msg = LB_GETTEXT);
using fixtures::WindowText;

}  // namespace controls_test

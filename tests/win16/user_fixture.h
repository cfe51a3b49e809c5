// A small test module for the window manager's tests: a dialog with one
// control of each kind, a nested dialog, and a registered top-level window
// class, all run on the headless desktop. Steps run one at a time, each once
// the modal loop is idle again after the input the previous step queued.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/steps.h"
#include "win16/desktop.h"
#include "win16/windows.h"

namespace user_test {

constexpr WORD kTestDialog = 50;
constexpr WORD kNestedDialog = 51;
constexpr char kMainClass[] = "UserTestMain";

// Controls of the test dialog, in tab order.
constexpr INT kNameLabel = 101;  // static "&Name:"
constexpr INT kName = 102;       // edit, tab stop
constexpr INT kCheck = 103;      // auto check box "&Check", group start
constexpr INT kRed = 104;        // auto radio "R&ed", group start, tab stop
constexpr INT kBlue = 105;       // auto radio "&Blue"
constexpr INT kListLabel = 106;  // static "&List:"
constexpr INT kList = 107;       // list box, tab stop
constexpr INT kMore = 108;       // push button "&More": opens the nested dialog
constexpr INT kApply = 109;      // push button "&Apply"
constexpr INT kNestedLabel = 201;

// A message the dialog procedure logged.
struct Logged {
  HWND wnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the test dialog (owner: `owner`) through the queued steps.
  INT RunDialog(WORD dialog = kTestDialog, HWND owner = 0, LPARAM param = 0);
  // Steps, each taken once the loop is idle after the previous one's input.
  void Then(std::function<void()> step) { steps.add(std::move(step)); }
  void Key(WORD vk, bool shift = false, bool alt = false);
  void Type(const std::string& text);
  void ClickOn(INT id);

  HWND Item(INT id) const { return GetDlgItem(GetActiveWindow(), id); }
  INT FocusId() const { return GetDlgCtrlID(GetFocus()); }
  bool LooksDefault(INT id) const { return (GetWindowLong(Item(id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON; }
  // Messages of one kind the dialog procedures got, in order.
  std::vector<Logged> Messages(UINT msg) const;
  // Ids of the WM_COMMAND clicks (BN_CLICKED) the dialogs got, in order.
  std::vector<INT> Commands() const;
  std::string Row(int row) const { return screen.screen().rowText(row); }

  win16::HeadlessDriver screen{80, 25};
  fixtures::StepRunner steps{screen};
  HINSTANCE instance = 0;
  FARPROC dialogProc;
  FARPROC windowProc;
};

// The log every dialog and window procedure of the module writes to.
std::vector<Logged>& Log();
// Called by the test dialog procedure during WM_INITDIALOG.
void OnInitDialog(std::function<BOOL(HWND)> init);

}  // namespace user_test

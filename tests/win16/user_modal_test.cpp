// Modal loops: nesting, the disabled owner, activation, WM_PAINT timing,
// message boxes, and a loop left without input.
#include "user_fixture.h"

namespace user_test {
namespace {

// Collects, in log order, the WM_ACTIVATE messages logged for `wnd`, pairing wParam (the
// activation state) with the other window taken from the high word of lParam, so a comparison
// checks both the state and which window it came from or went to.
std::vector<std::pair<WPARAM, HWND>> Activations(const std::vector<Logged>& log, HWND wnd) {
  std::vector<std::pair<WPARAM, HWND>> out;
  for (const Logged& l : log)
    if (l.msg == WM_ACTIVATE && l.wnd == wnd) out.emplace_back(l.wParam, HWND(HIWORD(DWORD(l.lParam))));
  return out;
}

TEST_F(DesktopTest, NestedDialogDisablesItsOwnerAndGivesBackActivationAndFocus) {
  HWND outer = 0, inner = 0;
  Then([&] {
    outer = GetActiveWindow();
    // Focus is moved onto the list so the later check can see focus return to this exact control
    // once the nested dialog closes.
    SetFocus(GetDlgItem(outer, kList));
  });
  Key('M', false, true);  // &More opens the nested dialog
  Then([&] {
    inner = GetActiveWindow();
    EXPECT_NE(inner, outer);
    EXPECT_EQ(GetParent(inner), outer);
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(FocusId(), IDOK);
    EXPECT_EQ(screen.screen().at(2, 0).role, win16::CellRole::CaptionInactive);  // the outer caption
    EXPECT_EQ(screen.screen().at(10, 3).role, win16::CellRole::CaptionActive);   // the inner one
    // A click on the disabled owner does nothing.
    RECT r;
    GetWindowRect(GetDlgItem(outer, kApply), &r);
    // Clicks the centre cell of Apply: the pixel centre of its rectangle divided by the cell width
    // and height gives the column and row. Commands() later lacks kApply, so the disabled owner
    // dropped the click.
    screen.click((r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom) / 2 / win16::kCellHeight);
  });
  Key(VK_ESCAPE);
  Then([&] {
    EXPECT_EQ(GetActiveWindow(), outer);
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_EQ(FocusId(), kList);
    EndDialog(outer, 7);
  });
  EXPECT_EQ(RunDialog(), 7);
  // The first WM_USER + 100 the procedures logged must carry IDCANCEL in wParam, the answer Escape
  // gave the nested dialog.
  EXPECT_EQ(Messages(WM_USER + 100).at(0).wParam, WPARAM(IDCANCEL));
  EXPECT_EQ(Commands(), (std::vector<INT>{kMore, IDCANCEL}));  // the inner Cancel; never Apply
  // The outer dialog becomes active with no previous window, loses activation to the inner one,
  // regains it from the inner one, and is deactivated with no successor as it ends.
  EXPECT_EQ(Activations(Log(), outer),
            (std::vector<std::pair<WPARAM, HWND>>{
                {WA_ACTIVE, 0}, {WA_INACTIVE, inner}, {WA_ACTIVE, inner}, {WA_INACTIVE, 0}}));  // last: it ends
  EXPECT_EQ(Activations(Log(), inner),
            (std::vector<std::pair<WPARAM, HWND>>{{WA_ACTIVE, outer}, {WA_INACTIVE, outer}}));
}

TEST_F(DesktopTest, DialogOverAMainWindowDisablesItAndActivatesItAgainAfter) {
  const HWND main = CreateWindow(FarText(kMainClass), FarText("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 320, 160, 0, 0, instance, NULLFP);
  ASSERT_TRUE(main);
  // With no other window active, creating a visible overlapped window makes it the active one
  // before any dialog runs.
  EXPECT_EQ(GetActiveWindow(), main);
  HWND dlg = 0;
  Then([&] {
    dlg = GetActiveWindow();
    EXPECT_FALSE(IsWindowEnabled(main));
  });
  ClickOn(IDOK);
  // The dialog is run with `main` as its owner. The queued step sees `main` disabled, and
  // ClickOn(IDOK) then ends the dialog, so the result is IDOK.
  EXPECT_EQ(RunDialog(kTestDialog, main), IDOK);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_TRUE(IsWindowEnabled(main));
  // Once the dialog is gone, activation, the enabled state and focus all return to the owner.
  EXPECT_EQ(GetFocus(), main);
  EXPECT_EQ(Activations(Log(), main),
            (std::vector<std::pair<WPARAM, HWND>>{{WA_ACTIVE, 0}, {WA_INACTIVE, dlg}, {WA_ACTIVE, dlg}}));
}

TEST_F(DesktopTest, WmPaintComesOnlyWhenTheQueueIsEmpty) {
  // WM_USER + 5 is posted from WM_INITDIALOG, so it is already queued when the new dialog first
  // needs painting.
  OnInitDialog([](HWND dlg) {
    PostMessage(dlg, WM_USER + 5, 0, 0);
    return TRUE;
  });
  Then([this] {
    InvalidateRect(GetActiveWindow(), nullptr, TRUE);
    PostMessage(GetActiveWindow(), WM_USER + 6, 0, 0);
  });
  Then([] { EndDialog(GetActiveWindow(), 0); });
  RunDialog();
  std::vector<UINT> order;
  for (const Logged& l : Log())
    if (l.msg == WM_PAINT || l.msg == WM_USER + 5 || l.msg == WM_USER + 6) order.push_back(l.msg);
  // Each posted message is dispatched before the WM_PAINT for the pending invalidation: WM_USER +
  // 5 before the first paint, and WM_USER + 6 before the repaint the step's InvalidateRect asked
  // for.
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 5, WM_PAINT, WM_USER + 6, WM_PAINT}));
}

TEST_F(DesktopTest, WmSetFontComesBeforeWmInitDialogWithTheParam) {
  Then([] { EndDialog(GetActiveWindow(), 0); });
  // The param passed here must reach WM_INITDIALOG unchanged as its lParam, and WM_SETFONT must be
  // logged before that message.
  RunDialog(kTestDialog, 0, 0x12345678);
  std::vector<UINT> order;
  for (const Logged& l : Log())
    if (l.msg == WM_SETFONT || l.msg == WM_INITDIALOG) order.push_back(l.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
  EXPECT_EQ(Messages(WM_INITDIALOG).at(0).lParam, 0x12345678);
}

TEST_F(DesktopTest, MessageBoxShowsItsLinesAndAnswersWithTheButtonChosen) {
  struct Case {
    UINT style;
    std::vector<WORD> keys;
    INT result;
  };
  // Each case queues its keys in order and then runs MessageBox. In the first case, Tab moves
  // focus from Yes to No, and Enter chooses No.
  const std::vector<Case> cases = {
      {MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
      {MB_YESNO, {VK_ESCAPE, 'Y'}, IDYES},  // Esc does nothing without a Cancel button
      {MB_OK, {VK_ESCAPE}, IDOK},
      {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The first step captures the screen before any key arrives, so the box is drawn but not yet
    // answered.
    Then([&] { shown = screen.dump(); });
    for (WORD k : c.keys) Key(k);
    const INT result = steps.run([&] {
      return MessageBox(0, FarText("Unable to view Virus List\n\nVirus List is missing or damaged"),
                        FarText("Virus List"), c.style);
    });
    EXPECT_EQ(result, c.result);
    // The caption text must appear with one space on each side of it.
    EXPECT_NE(shown.find(" Virus List "), std::string::npos);
    const size_t first = shown.find("Unable to view Virus List");
    const size_t second = shown.find("Virus List is missing or damaged");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(std::count(shown.begin() + long(first), shown.begin() + long(second), '\n'), 2);  // a blank line between
  }
}

TEST_F(DesktopTest, ALoopWaitingForInputThatNeverComesStopsWithADiagnostic) {
  // With no steps queued, the dialog waits for input the driver never gives, so RunDialog aborts
  // with a message that names the dialog's caption. Once the display driver is cleared, running a
  // dialog aborts with a different message.
  EXPECT_DEATH(RunDialog(), "input ran out while dialog \"Test\" waits for input");
  win16::SetDisplayDriver(nullptr);
  EXPECT_DEATH(RunDialog(), "no display driver");
}

}  // namespace
}  // namespace user_test

// The dialog manager's keyboard interface on the test dialog.
#include "user_fixture.h"

namespace user_test {
namespace {

class DialogKeysTest : public DesktopTest {
 protected:
  // Records the focused control's id as a step.
  void RecordFocus() {
    Then([this] { focusSeen.push_back(FocusId()); });
  }
  void EndWith(INT result) {
    Then([result] { EndDialog(GetActiveWindow(), result); });
  }
  std::vector<INT> focusSeen;
};

TEST_F(DialogKeysTest, TabAndShiftTabVisitTheTabStopsInOrderAndWrap) {
  RecordFocus();
  for (int i = 0; i < 8; ++i) {
    Key(VK_TAB);
    RecordFocus();
  }
  for (int i = 0; i < 2; ++i) {
    Key(VK_TAB, true);
    RecordFocus();
  }
  EndWith(0);
  RunDialog();
  EXPECT_EQ(focusSeen, (std::vector<INT>{kName, kCheck, kRed, kList, IDOK, IDCANCEL, kMore, kApply, kName,
                                         kApply, kMore}));
}

// A control that loses the focus by being disabled leaves none behind, as
// the platform's EnableWindow does; Tab then starts from the first tab stop.
TEST_F(DialogKeysTest, TabSkipsDisabledAndHiddenControlsAndADisabledFocusIsLost) {
  OnInitDialog([](HWND dlg) {
    EnableWindow(GetDlgItem(dlg, kCheck), FALSE);
    ShowWindow(GetDlgItem(dlg, kList), SW_HIDE);
    return TRUE;
  });
  Key(VK_TAB);
  RecordFocus();
  Key(VK_TAB);
  RecordFocus();
  Then([this] { EnableWindow(Item(IDOK), FALSE); });
  RecordFocus();
  Key(VK_TAB);
  RecordFocus();
  EndWith(0);
  RunDialog();
  EXPECT_EQ(focusSeen, (std::vector<INT>{kRed, IDOK, 0, kName}));
}

// A push button disabled while it has the focus hands the default look and
// Enter back to the dialog's default push button.
TEST_F(DialogKeysTest, DisablingTheFocusedPushButtonGivesEnterBackToTheDefault) {
  Then([this] { SetFocus(Item(kApply)); });
  Then([this] {
    EXPECT_TRUE(LooksDefault(kApply));
    EXPECT_FALSE(LooksDefault(IDOK));
    EnableWindow(Item(kApply), FALSE);
  });
  RecordFocus();
  Then([this] {
    EXPECT_TRUE(LooksDefault(IDOK));
    EXPECT_FALSE(LooksDefault(kApply));
  });
  Key(VK_RETURN);
  RunDialog();
  EXPECT_EQ(focusSeen, std::vector<INT>{0});
  EXPECT_EQ(Commands(), std::vector<INT>{IDOK});
}

TEST_F(DialogKeysTest, ArrowsMoveWithinAGroupUnlessTheControlWantsThem) {
  OnInitDialog([](HWND dlg) {
    SetFocus(GetDlgItem(dlg, IDOK));
    return FALSE;
  });
  for (WORD vk : {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_UP}) {
    Key(vk);
    RecordFocus();
  }
  // Arrows onto a radio button check it; the list box keeps its arrows.
  Then([this] { SetFocus(Item(kRed)); });
  Key(VK_DOWN);
  RecordFocus();
  Then([this] {
    EXPECT_EQ(IsDlgButtonChecked(GetActiveWindow(), kBlue), 1u);
    EXPECT_EQ(IsDlgButtonChecked(GetActiveWindow(), kRed), 0u);
    SetFocus(Item(kList));
  });
  Key(VK_DOWN);
  RecordFocus();
  EndWith(0);
  RunDialog();
  EXPECT_EQ(focusSeen, (std::vector<INT>{IDCANCEL, kMore, kApply, IDOK, kApply, kBlue, kList}));
}

TEST_F(DialogKeysTest, MnemonicsFocusTheControlAfterALabelAndClickButtons) {
  OnInitDialog([](HWND dlg) {
    SetFocus(GetDlgItem(dlg, IDOK));
    return FALSE;
  });
  Key('N', false, true);  // Alt+N: the label "&Name:" hands on to the edit, all selected
  Then([this] {
    EXPECT_EQ(FocusId(), kName);
    EXPECT_EQ(SendMessage(Item(kName), EM_GETSEL, 0, 0), LRESULT(MAKELONG(0, 6)));
    SetFocus(Item(IDOK));
  });
  Key('C');  // a letter alone, while a button has the focus
  Then([this] {
    EXPECT_EQ(FocusId(), kCheck);
    EXPECT_EQ(IsDlgButtonChecked(GetActiveWindow(), kCheck), 1u);
  });
  Key('L', false, true);
  RecordFocus();
  Key('A', false, true);  // a push button's mnemonic clicks it where the focus is
  RecordFocus();
  Then([this] { SetFocus(Item(kName)); });
  Key('C');  // the edit wants its characters: no mnemonic
  RecordFocus();
  Then([this] { EXPECT_EQ(IsDlgButtonChecked(GetActiveWindow(), kCheck), 1u); });
  EndWith(0);
  RunDialog();
  EXPECT_EQ(focusSeen, (std::vector<INT>{kList, kList, kName}));
  EXPECT_EQ(Commands(), (std::vector<INT>{kCheck, kApply}));
}

struct EnterEscCase {
  const char* name;
  std::function<void(HWND dlg)> prepare;
  WORD key;
  std::vector<INT> commands;
};

TEST_F(DialogKeysTest, EnterPressesTheDefaultOrFocusedPushButtonAndEscCancels) {
  const std::vector<EnterEscCase> cases = {
      {"Enter in the edit", nullptr, VK_RETURN, {IDOK}},
      {"Enter on Cancel", [](HWND d) { SetFocus(GetDlgItem(d, IDCANCEL)); }, VK_RETURN, {IDCANCEL}},
      {"Enter on Apply", [](HWND d) { SetFocus(GetDlgItem(d, kApply)); }, VK_RETURN, {kApply}},
      {"Enter after DM_SETDEFID", [](HWND d) { SendMessage(d, DM_SETDEFID, kApply, 0); }, VK_RETURN, {kApply}},
      {"Enter with the default disabled", [](HWND d) { EnableWindow(GetDlgItem(d, IDOK), FALSE); }, VK_RETURN, {}},
      {"Esc", nullptr, VK_ESCAPE, {IDCANCEL}},
      {"Esc with Cancel disabled", [](HWND d) { EnableWindow(GetDlgItem(d, IDCANCEL), FALSE); }, VK_ESCAPE, {}},
  };
  for (const EnterEscCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    if (c.prepare) Then([&c] { c.prepare(GetActiveWindow()); });
    Key(c.key);
    const bool ends = std::count(c.commands.begin(), c.commands.end(), IDOK) ||
                      std::count(c.commands.begin(), c.commands.end(), IDCANCEL);
    if (!ends) EndWith(99);
    RunDialog();
    EXPECT_EQ(Commands(), c.commands);
  }
}

TEST_F(DialogKeysTest, TheDefaultLookFollowsTheFocusAmongPushButtons) {
  std::vector<std::string> looks;
  const auto recordLook = [&] {
    Then([&, this] {
      std::string s;
      for (INT id : std::initializer_list<INT>{IDOK, IDCANCEL, kMore, kApply}) s += LooksDefault(id) ? "D" : ".";
      looks.push_back(s);
    });
  };
  recordLook();                   // focus in the edit
  for (int i = 0; i < 4; ++i) Key(VK_TAB);
  recordLook();                   // OK
  Key(VK_TAB);
  recordLook();                   // Cancel
  ClickOn(kApply);
  recordLook();                   // Apply, by the mouse
  Then([this] { SetFocus(Item(kList)); });
  recordLook();                   // back to the dialog's default
  Then([this] { SendMessage(GetActiveWindow(), DM_SETDEFID, kMore, 0); });
  recordLook();
  Then([this] {
    EXPECT_EQ(SendMessage(GetActiveWindow(), DM_GETDEFID, 0, 0), LRESULT(MAKELONG(kMore, DC_HASDEFID)));
  });
  EndWith(0);
  RunDialog();
  EXPECT_EQ(looks, (std::vector<std::string>{"D...", "D...", ".D..", "...D", "D...", "..D."}));
}

}  // namespace
}  // namespace user_test

namespace user_test {
namespace {

TEST_F(DesktopTest, F1GoesToTheHelpHandlerWithTheActiveDialog) {
  std::vector<HWND> asked;
  win16::SetHelpKeyHandler([&](HWND dlg) { asked.push_back(dlg); });
  HWND dlg = 0;
  Then([&] { dlg = GetActiveWindow(); });
  Key(VK_F1);
  Then([&] { EndDialog(dlg, 0); });
  RunDialog();
  win16::SetHelpKeyHandler(nullptr);
  EXPECT_EQ(asked, std::vector<HWND>{dlg});
}

}  // namespace
}  // namespace user_test

#include "controls_fixture.h"

namespace controls_test {
namespace {

const std::vector<std::string> kCategories = {
    "All Viruses",     "Common Viruses",      "Program Viruses",     "Boot Viruses",
    "Stealth Viruses", "Polymorphic Viruses", "Multipartite Viruses"};

// The combo box is 20 columns wide and its open list shows 5 lines: field on
// row 0, the list's frame from row 1, its first line on row 2.
class ComboTest : public ControlsTest {
 protected:
  static constexpr int kFirstLineRow = 2;

  void SetUp() override {
    ControlsTest::SetUp();
    OnInit([](HWND dlg) {
      HWND combo = GetDlgItem(dlg, kCombo);
      AddLines(combo, kCategories, CB_ADDSTRING);
      SendMessage(combo, CB_SETCURSEL, 0, 0);
    });
  }
  int Selection() const { return static_cast<int>(Send(kCombo, CB_GETCURSEL)); }
  bool Dropped() const { return Send(kCombo, CB_GETDROPPEDSTATE) != 0; }
  // The selection, the field's text and the list's state together.
  void Expect(int selection, bool dropped, const std::string& where) {
    Then([this, selection, dropped, where] {
      EXPECT_EQ(Selection(), selection) << where;
      EXPECT_EQ(WindowText(Item(kCombo)), kCategories[static_cast<size_t>(selection)]) << where;
      EXPECT_EQ(Dropped(), dropped) << where;
    });
  }
  void ExpectDialogOpen() {
    Then([this] {
      EXPECT_TRUE(IsWindow(Item(kCombo)));
      EXPECT_EQ(Count(IDOK, BN_CLICKED) + Count(IDCANCEL, BN_CLICKED), 0);
    });
  }
};

TEST_F(ComboTest, KeysChangeTheChoiceWithoutOpeningTheList) {
  Then([this] { EXPECT_EQ(CellsIn(kCombo, 0, 0, 12), "All Viruses "); });
  const std::pair<std::function<void()>, int> steps[] = {
      {[&] { Key(VK_DOWN); }, 1}, {[&] { Key(VK_DOWN); }, 2}, {[&] { Key(VK_UP); }, 1},
      {[&] { Key(VK_END); }, 6},  {[&] { Key(VK_HOME); }, 0}, {[&] { Type("p"); }, 2},
      {[&] { Type("P"); }, 5},    {[&] { Type("p"); }, 2},    {[&] { Key(VK_UP); }, 1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].first();
    Expect(steps[i].second, false, "step " + std::to_string(i));
  }
  Then([this] { EXPECT_EQ(CellsIn(kCombo, 0, 0, 15), "Common Viruses "); });
  Key(VK_UP);
  Key(VK_UP);  // at the top: nothing changes, nothing is reported
  End();
  Run(kComboDialog);
  EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 10);
}

TEST_F(ComboTest, AltDownAndF4OpenTheListOverOtherControlsAndEnterOrAltUpKeepTheChoice) {
  Key(VK_DOWN, false, true);
  Expect(0, true, "Alt+Down opens");
  Then([this] {
    // The open list covers the list box below the combo box.
    EXPECT_EQ(CellsIn(kCombo, 1, kFirstLineRow, 11), "All Viruses");
    EXPECT_EQ(CellsIn(kCombo, 1, kFirstLineRow + 1, 14), "Common Viruses");
  });
  Key(VK_DOWN);
  Key(VK_DOWN);
  Expect(2, true, "Down in the open list");
  Key(VK_RETURN);
  Expect(2, false, "Enter closes");
  ExpectDialogOpen();
  Key(VK_F4);
  Key(VK_DOWN);
  Expect(3, true, "F4 opens");
  Key(VK_UP, false, true);
  Expect(3, false, "Alt+Up closes");
  Key(VK_F4);
  Key(VK_F4);
  Expect(3, false, "F4 closes");
  End();
  Run(kComboDialog);
  EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 3);
  EXPECT_EQ(Count(kCombo, CBN_DROPDOWN), 3);
}

// With the focus on another control, F4 and Alt+Down take it to the
// dialog's drop-down list and open it.
TEST_F(ComboTest, F4AndAltDownOpenTheListFromAnyControl) {
  const std::pair<INT, bool> starts[] = {{kListUnderCombo, false}, {IDOK, true}, {IDCANCEL, false}};
  for (const auto& [control, altDown] : starts) {
    Then([this, control] { SetFocus(Item(control)); });
    Key(altDown ? VK_DOWN : VK_F4, false, altDown);
    Then([this, control] {
      EXPECT_EQ(GetFocus(), Item(kCombo)) << control;
      EXPECT_TRUE(Dropped()) << control;
    });
    Key(VK_ESCAPE);
    Expect(0, false, "closed again");
  }
  ExpectDialogOpen();
  End();
  Run(kComboDialog);
}

TEST_F(ComboTest, EscClosesTheListRestoringTheChoiceWithoutCancellingTheDialog) {
  Key(VK_DOWN);
  Key(VK_F4);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Expect(3, true, "moved in the open list");
  Key(VK_ESCAPE);
  Expect(1, false, "Esc restores");
  ExpectDialogOpen();
  Key(VK_ESCAPE);  // with the list closed, Esc cancels the dialog
  EXPECT_EQ(Run(kComboDialog), IDCANCEL);
  // Down, two moves in the list, and the restore are all reported.
  EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 4);
}

TEST_F(ComboTest, MouseTogglesTheListOnTheFieldAndChoosesAClickedItem) {
  Click(kCombo, 3, 0);
  Expect(0, true, "click on the field opens");
  Click(kCombo, 3, kFirstLineRow + 3);  // over the list box below
  Expect(3, false, "click on an item chooses it");
  Click(kCombo, 3, 0);
  Click(kCombo, 3, 0);
  Expect(3, false, "a second click on the field closes");
  Click(kCombo, 3, 0);
  Click(IDOK, 2, 0);  // outside the open list: only closes it
  Expect(3, false, "click elsewhere closes");
  ExpectDialogOpen();
  End();
  Run(kComboDialog);
  EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 1);
  EXPECT_EQ(Count(kListUnderCombo, LBN_SELCHANGE), 0);
}

TEST_F(ComboTest, ScriptLineHookOpensTheListAndAnswersTheCellOfTheLine) {
  // The open list shows lines 0-4; line 6 scrolls into view at its last row.
  Then([this] {
    const DWORD cell = static_cast<DWORD>(Send(kCombo, 0x7F01 /* WM_W16_LINECELL */, 6));
    EXPECT_TRUE(Dropped());
    const auto [col, row] = CellIn(kCombo, 1, kFirstLineRow + 4);
    EXPECT_EQ(LOWORD(cell), col);
    EXPECT_EQ(HIWORD(cell), row);
    EXPECT_EQ(Send(kCombo, 0x7F01, 7), CB_ERR);
    screen.click(col, row);
  });
  Expect(6, false, "clicked at the answered cell");
  End();
  Run(kComboDialog);
  EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 1);
}

TEST_F(ComboTest, ProgramCallsAnswerAsTheListBoxDoesAndNeverNotify) {
  Then([this] {
    EXPECT_EQ(Send(kCombo, CB_GETCOUNT), 7);
    EXPECT_EQ(Send(kCombo, CB_SETCURSEL, 7), CB_ERR);
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(Send(kCombo, CB_GETLBTEXTLEN, 7), CB_ERR);
    EXPECT_EQ(LineText(Item(kCombo), 2, CB_GETLBTEXT), "Program Viruses");
    EXPECT_EQ(Send(kCombo, CB_GETLBTEXTLEN, 2), 15);
    EXPECT_EQ(Send(kCombo, CB_FINDSTRING, 0xFFFF, FarText("stealth").get().value), 4);
    EXPECT_EQ(Send(kCombo, CB_SETITEMDATA, 4, 0x12345678), CB_OKAY);
    EXPECT_EQ(Send(kCombo, CB_GETITEMDATA, 4), 0x12345678);
    EXPECT_EQ(Send(kCombo, CB_SETCURSEL, 4), 4);
    EXPECT_EQ(WindowText(Item(kCombo)), "Stealth Viruses");
    EXPECT_EQ(Send(kCombo, WM_GETDLGCODE, VK_ESCAPE, WM_KEYDOWN), DLGC_WANTARROWS | DLGC_WANTCHARS);
    Send(kCombo, CB_SHOWDROPDOWN, TRUE);
    EXPECT_TRUE(Dropped());
    EXPECT_EQ(Send(kCombo, WM_GETDLGCODE, VK_ESCAPE, WM_KEYDOWN) & DLGC_WANTMESSAGE, DLGC_WANTMESSAGE);
    Send(kCombo, CB_SHOWDROPDOWN, FALSE);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Send(kCombo, CB_SETCURSEL, 0xFFFF), CB_ERR);  // clears the choice
    EXPECT_EQ(WindowText(Item(kCombo)), "");
    Send(kCombo, CB_RESETCONTENT);
    EXPECT_EQ(Send(kCombo, CB_GETCOUNT), 0);
  });
  End();
  Run(kComboDialog);
  EXPECT_EQ(Count(kCombo, CBN_SELCHANGE), 0);
}

}  // namespace
}  // namespace controls_test

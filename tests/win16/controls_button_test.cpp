/*
 * Tests the button controls of a dialog on the headless desktop. Each test first queues clicks,
 * keys and Then checks, which run in that order inside the dialog's loop. After Run, it counts the
 * notifications and commands the dialog received.
 */
#include "controls_fixture.h"

namespace controls_test {
namespace {

class ButtonTest : public ControlsTest {
 protected:
  // The BM_GETCHECK answer cut to a WORD: 0 for unchecked, 1 for checked.
  WORD Checked(INT id) const { return static_cast<WORD>(Send(id, BM_GETCHECK)); }
  void ExpectChecks(std::vector<std::pair<INT, WORD>> expected, const std::string& where) {
    // The checks run as a step at this point of the input, not when ExpectChecks is called, so
    // expected and where are copied into the step.
    Then([this, expected, where] {
      for (const auto& [id, check] : expected) EXPECT_EQ(Checked(id), check) << where << ", control " << id;
    });
  }
};

TEST_F(ButtonTest, APlainCheckBoxOnlyNotifiesWhileAnAutomaticOneToggles) {
  // The click and the Space each send BN_CLICKED but leave the plain box unchecked, which gives
  // the two plain clicks counted at the end.
  Click(kPlainCheck, 0, 0);
  Key(VK_SPACE);
  ExpectChecks({{kPlainCheck, 0}}, "plain, clicked twice");
  Then([this] {
    EXPECT_EQ(CellsIn(kPlainCheck, 0, 0, 9), "[ ] Plain");
    CheckDlgButton(GetActiveWindow(), kPlainCheck, 1);  // only the program sets it
    EXPECT_EQ(CellsIn(kPlainCheck, 0, 0, 9), "[X] Plain");
  });
  Click(kAutoCheck, 0, 0);
  ExpectChecks({{kAutoCheck, 1}}, "automatic, clicked");
  Then([this] { EXPECT_EQ(CellsIn(kAutoCheck, 0, 0, 13), "[X] Automatic"); });
  Key(VK_SPACE);
  // Space turns the automatic box back off, while the plain box keeps the check the program set.
  ExpectChecks({{kAutoCheck, 0}, {kPlainCheck, 1}}, "automatic, Space");
  End();
  Run(kButtonDialog);
  EXPECT_EQ(Count(kPlainCheck, BN_CLICKED), 2);
  EXPECT_EQ(Count(kAutoCheck, BN_CLICKED), 2);
}

TEST_F(ButtonTest, AnAutomaticRadioButtonChecksItselfAndUnchecksTheRestOfItsGroup) {
  // A button of the other group is checked first, so the test shows that a click leaves other
  // groups alone.
  OnInit([](HWND dlg) { CheckDlgButton(dlg, kRadioOtherGroup, 1); });
  Click(kRadioGreen, 0, 0);
  ExpectChecks({{kRadioRed, 0}, {kRadioGreen, 1}, {kRadioBlue, 0}, {kRadioOtherGroup, 1}}, "Green clicked");
  Then([this] {
    EXPECT_EQ(CellsIn(kRadioGreen, 0, 0, 9), "(\u2022) Green");
    EXPECT_EQ(CellsIn(kRadioBlue, 0, 0, 8), "( ) Blue");
  });
  Click(kRadioBlue, 0, 0);
  ExpectChecks({{kRadioGreen, 0}, {kRadioBlue, 1}, {kRadioOtherGroup, 1}}, "Blue clicked");
  Key(VK_UP);  // the dialog manager moves to Green and clicks it
  ExpectChecks({{kRadioGreen, 1}, {kRadioBlue, 0}, {kRadioOtherGroup, 1}}, "Up from Blue");
  End();
  Run(kButtonDialog);
  // Green counts the mouse click and the click made for the Up key; Blue counts only its mouse
  // click.
  EXPECT_EQ(Count(kRadioGreen, BN_CLICKED), 2);
  EXPECT_EQ(Count(kRadioBlue, BN_CLICKED), 1);
}

// A group box is transparent to the mouse: a click on a control it frames
// reaches that control, and a click on the box itself does nothing.
TEST_F(ButtonTest, ClicksPassThroughAGroupBoxToWhatItHolds) {
  Click(kGroupedCheck, 0, 0);
  ExpectChecks({{kGroupedCheck, 1}}, "clicked inside the group box");
  Then([this] { EXPECT_EQ(CellsIn(kGroupedCheck, 0, 0, 9), "[X] Sound"); });
  Click(kGroupBox, 0, 1);  // the box's left edge
  Click(kGroupBox, 20, 1);  // inside, beside the check box
  ExpectChecks({{kGroupedCheck, 1}}, "clicked on the box");
  End();
  Run(kGroupDialog);
  // Neither click on the box reports a command; the only one is from the click on the check box.
  EXPECT_TRUE(CommandsFrom(kGroupBox).empty());
  EXPECT_EQ(CommandsFrom(kGroupedCheck), (std::vector<Command>{{kGroupedCheck, BN_CLICKED}}));
}

TEST_F(ButtonTest, ControlsAnswerTheDialogCodesOfThePlatform) {
  Then([this] {
    // The default push button adds DLGC_DEFPUSHBUTTON, radio buttons add DLGC_RADIOBUTTON, and the
    // edit asks for characters and arrows.
    const std::pair<INT, LRESULT> cases[] = {
        {kPlainCheck, DLGC_BUTTON},
        {kAutoCheck, DLGC_BUTTON},
        {kRadioRed, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {IDOK, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {kEdit, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
    };
    for (const auto& [id, code] : cases) EXPECT_EQ(Send(id, WM_GETDLGCODE), code) << id;
  });
  End();
  Run(kButtonDialog);
}

TEST_F(ButtonTest, SetStyleSwitchesBetweenTheDefaultAndThePlainLook) {
  Then([this] {
    EXPECT_EQ(CellsIn(IDOK, 0, 0, 10), "[  >OK<  ]");
    // With TRUE the button redraws at once, and the plain style also changes its dialog code to
    // DLGC_UNDEFPUSHBUTTON.
    Send(IDOK, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(CellsIn(IDOK, 0, 0, 10), "[   OK   ]");
    EXPECT_EQ(Send(IDOK, WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    Send(IDOK, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(CellsIn(IDOK, 0, 0, 10), "[  >OK<  ]");
    EXPECT_EQ(Send(IDOK, BM_GETSTATE) & 0x0004, 0);
    Send(IDOK, BM_SETSTATE, TRUE);
    EXPECT_EQ(Send(IDOK, BM_GETSTATE) & 0x0004, 0x0004);
    Send(IDOK, BM_SETSTATE, FALSE);
    EXPECT_EQ(Send(IDOK, BM_GETSTATE) & 0x0004, 0);
  });
  End();
  Run(kButtonDialog);
  // Changing the style or the state sends no BN_CLICKED.
  EXPECT_EQ(Count(IDOK, BN_CLICKED), 0);
}

TEST_F(ButtonTest, SpaceOnAPushButtonClicksIt) {
  Key(VK_TAB, true);  // back from the first check box to OK
  Key(VK_SPACE);
  // Space clicks OK, which ends the dialog with IDOK, so no End step is queued.
  EXPECT_EQ(Run(kButtonDialog), IDOK);
}

}  // namespace
}  // namespace controls_test

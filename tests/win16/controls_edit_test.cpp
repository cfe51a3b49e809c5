/*
 * Checks the edit controls of the button dialog: typing and editing keys, shell-style Ctrl keys,
 * typing over a selection, the password style with a text limit, and horizontal scrolling. Each
 * test queues input and checks, then runs the dialog. Two tests then count the EN_CHANGE
 * notifications the dialog procedure recorded.
 */
#include "controls_fixture.h"

namespace controls_test {
namespace {

class EditTest : public ControlsTest {
 protected:
  // Queues a check of the control's text and selection. EM_GETSEL packs the start in the low word
  // and the end in the high word, and the text is streamed into failure messages to tell the
  // checks apart.
  void ExpectText(INT id, const std::string& text, WORD selStart, WORD selEnd) {
    Then([this, id, text, selStart, selEnd] {
      EXPECT_EQ(WindowText(Item(id)), text);
      const DWORD sel = static_cast<DWORD>(Send(id, EM_GETSEL));
      EXPECT_EQ(LOWORD(sel), selStart) << text;
      EXPECT_EQ(HIWORD(sel), selEnd) << text;
    });
  }
};

TEST_F(EditTest, TypingAndEditingKeysChangeTheTextAtTheCaret) {
  Click(kEdit, 0, 0);
  Type("Kavor");
  ExpectText(kEdit, "Kavor", 5, 5);
  Key(VK_LEFT);
  Key(VK_LEFT);
  // Two Left presses leave the caret at 3, so Backspace removes the 'v' at 2 and the caret follows
  // it to 2.
  Key(VK_BACK);
  ExpectText(kEdit, "Kaor", 2, 2);
  Key(VK_HOME);
  // Delete at the start removes the 'K'.
  Key(VK_DELETE);
  Key(VK_END);
  Type("x");
  ExpectText(kEdit, "aorx", 4, 4);
  Then([this] { EXPECT_EQ(CellsIn(kEdit, 0, 0, 5), "aorx "); });
  Key(VK_HOME);
  Key(VK_BACK);  // nothing before the caret: no change
  End();
  Run(kButtonDialog);
  // Eight changes: five typed letters, Backspace, Delete and the 'x'. The last Backspace changed
  // nothing and sent nothing.
  EXPECT_EQ(Count(kEdit, EN_CHANGE), 8);
}

// Ctrl never types its letter; Ctrl+A/E move to the ends and Ctrl+U/K clear
// to them, as shells edit a line.
TEST_F(EditTest, CtrlKeysEditLikeAShellAndTypeNothing) {
  Click(kEdit, 0, 0);
  Type("Kavor.B");
  Key(VK_LEFT);
  Key(VK_LEFT);
  // The caret sits at 5, before ".B", so Ctrl+K removes those two characters.
  Ctrl('K');
  ExpectText(kEdit, "Kavor", 5, 5);
  Ctrl('A');
  ExpectText(kEdit, "Kavor", 0, 0);
  Type("x");
  Ctrl('E');
  ExpectText(kEdit, "xKavor", 6, 6);
  Key(VK_LEFT);
  // With the caret at 5, before the 'r', Ctrl+U removes the five characters before it.
  Ctrl('U');
  ExpectText(kEdit, "r", 0, 0);
  for (char letter : {'B', 'C', 'V', 'Z', 'H'}) Ctrl(letter);
  ExpectText(kEdit, "r", 0, 0);
  End();
  Run(kButtonDialog);
}

TEST_F(EditTest, TypingReplacesTheSelectionWhichTheKeyboardFocusSelectsWhole) {
  OnInit([](HWND dlg) { SetDlgItemText(dlg, kEdit, FarText("Kavor.B")); });
  for (int i = 0; i < 3; ++i) Key(VK_TAB);  // from the first check box to the edit
  // Tabbing into the edit selects all seven characters.
  ExpectText(kEdit, "Kavor.B", 0, 7);
  Then([this] {
    EXPECT_EQ(CellOf(kEdit, 0, 0).role, win16::CellRole::EditSelection);
    Send(kEdit, EM_SETSEL, 0, MAKELPARAM(1, 3));
  });
  ExpectText(kEdit, "Kavor.B", 1, 3);
  // Z replaces the selected "av", and the caret follows it.
  Type("Z");
  ExpectText(kEdit, "KZor.B", 2, 2);
  Key(VK_RIGHT, true);
  Key(VK_RIGHT, true);
  ExpectText(kEdit, "KZor.B", 2, 4);
  Type("-");
  Key(VK_END);
  // Shift+Left from the end selects the final 'B' (4 to 5), which Delete removes after the '-'
  // replaced "or".
  Key(VK_LEFT, true);
  Key(VK_DELETE);
  ExpectText(kEdit, "KZ-.", 4, 4);
  Then([this] { Send(kEdit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF)); });  // an end past the text
  ExpectText(kEdit, "KZ-.", 0, 4);
  Then([this] { Send(kEdit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0)); });  // drops the selection
  ExpectText(kEdit, "KZ-.", 4, 4);
  End();
  Run(kButtonDialog);
}

TEST_F(EditTest, APasswordShowsStarsAndTheLimitStopsTyping) {
  OnInit([](HWND dlg) { SendDlgItemMessage(dlg, kPassword, EM_LIMITTEXT, 4, 0); });
  Click(kPassword, 0, 0);
  Type("abc");
  Then([this] {
    EXPECT_EQ(CellsIn(kPassword, 0, 0, 4), "*** ");
    EXPECT_EQ(WindowText(Item(kPassword)), "abc");
  });
  // Only 'd' fits the limit of 4; e, f and g are refused.
  Type("defg");
  Then([this] {
    EXPECT_EQ(CellsIn(kPassword, 0, 0, 5), "**** ");
    EXPECT_EQ(WindowText(Item(kPassword)), "abcd");
  });
  End();
  Run(kButtonDialog);
  // Four changes, one per accepted letter; the refused letters send none.
  EXPECT_EQ(Count(kPassword, EN_CHANGE), 4);
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
  Click(kEdit, 0, 0);
  Type("abcdefghijklmno");  // the field is 10 columns wide
  // Fifteen characters in ten columns: the view starts at 'g' (index 6), and the blank last cell
  // is the caret's position after 'o'.
  Then([this] { EXPECT_EQ(CellsIn(kEdit, 0, 0, 10), "ghijklmno "); });
  Key(VK_HOME);
  Then([this] { EXPECT_EQ(CellsIn(kEdit, 0, 0, 10), "abcdefghij"); });
  End();
  Run(kButtonDialog);
}

}  // namespace
}  // namespace controls_test

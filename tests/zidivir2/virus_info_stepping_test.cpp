// Previous and Next: which buttons can be used on each line, where the focus
// and the default look go, and the Virus List left as it was.
#include "virus_info_fixture.h"

namespace infotest {
namespace {

// The five push buttons of Virus Information, each of which ExpectFocusAndDefault checks for the
// default look.
constexpr INT kPushButtons[] = {kPrevious, kNext, kClose, kHelp, kPrint};

struct Buttons {
  bool previous, next;
};

// Reads the active dialog, so it is only called from inside a Then step.
void ExpectButtons(const Buttons& want) {
  EXPECT_EQ(VirusInfoTest::Enabled(kPrevious), want.previous);
  EXPECT_EQ(VirusInfoTest::Enabled(kNext), want.next);
}

// The focused button looks default; the others of the five look plain.
void ExpectFocusAndDefault(INT button) {
  EXPECT_TRUE(VirusInfoTest::Focused(button)) << "focus on " << button;
  for (INT id : kPushButtons) EXPECT_EQ(VirusInfoTest::LooksDefault(id), id == button) << "button " << id;
}

struct OpeningCase {
  WORD category;
  WORD line;
  Buttons buttons;
};

TEST_F(VirusInfoTest, PreviousAndNextAreUsableOnlyTowardsOtherLines) {
  // Only Alpha is Common, so category 1 lists it alone and its single line allows neither step.
  Add({"Alpha", KindGeneric, Common});  // alone in "Common Viruses"
  Add({"Bravo"});
  Add({"Charlie"});
  // For each case the category is chosen, the line opened and checked, and Esc returns to the
  // Virus List before the next case.
  const std::vector<OpeningCase> cases = {
      {0, 0, {false, true}},
      {0, 1, {true, true}},
      {0, 2, {true, false}},
      {1, 0, {false, false}},
  };
  for (const OpeningCase& c : cases) {
    ShowCategory(c.category);
    OpenInfoOnLine(c.line, c.category);
    // c refers into cases, which lives until RunVirusList returns after running every step.
    Then([&c] {
      SCOPED_TRACE(::testing::Message() << "category " << c.category << " line " << c.line);
      ExpectButtons(c.buttons);
    });
    Key(VK_ESCAPE);
  }
  RunVirusList();
}

struct Step {
  INT click;  // 0: Enter
  const char* name;
  Buttons buttons;
  INT focused;
};

TEST_F(VirusInfoTest, StepsMoveFocusAndDefaultLookAndLeaveTheListSelectionAlone) {
  for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"}) Add({name});
  // Starting from Bravo: when the button just pressed becomes disabled at either end, focus and
  // the default look move to the other stepping button, so the next Enter presses that one
  // instead.
  const std::vector<Step> steps = {
      {kNext, "Charlie", {true, true}, kNext},
      {0, "Delta", {true, false}, kPrevious},  // Enter presses Next; Next is now disabled
      {kPrevious, "Charlie", {true, true}, kPrevious},
      {0, "Bravo", {true, true}, kPrevious},
      {kPrevious, "Alpha", {false, true}, kNext},
      {kNext, "Bravo", {true, true}, kNext},
  };
  OpenInfoOnLine(1);
  Then([] {
    EXPECT_EQ(Text(kName), "Bravo");
    ExpectButtons({true, true});
  });
  for (const Step& s : steps) {
    if (s.click)
      Click(s.click);
    else
      Key(VK_RETURN);
    // s refers into the local vector, which outlives RunVirusList below.
    Then([&s] {
      SCOPED_TRACE(s.name);
      EXPECT_EQ(Text(kName), s.name);
      ExpectButtons(s.buttons);
      ExpectFocusAndDefault(s.focused);
    });
  }
  // Only a click steps: another notification from the button does nothing.
  Then([] {
    HWND dlg = GetActiveWindow();
    // A double-click notification sent straight to the dialog leaves the name at Bravo.
    SendMessage(dlg, WM_COMMAND, kNext, MAKELPARAM(Item(kNext), BN_DOUBLECLICKED));
    EXPECT_EQ(Text(kName), "Bravo");
  });
  Key(VK_ESCAPE);
  Then([] {
    EXPECT_EQ(Caption(), "Virus List");
    EXPECT_EQ(Selection(kAllViruses), 1);
  });
  RunVirusList();
}

TEST_F(VirusInfoTest, ClickingACharacteristicBoxLeavesItAsItWas) {
  // The two flags start boxes 113 and 213 checked and 115 unchecked; after a click on each the
  // states are unchanged.
  Add({"Alpha", KindGeneric, MemoryResident | Polymorphic});
  OpenInfoOnLine(0);
  Click(113);
  Click(115);
  Click(213);
  Then([] {
    EXPECT_TRUE(Checked(113));
    EXPECT_FALSE(Checked(115));
    EXPECT_TRUE(Checked(213));
    EXPECT_EQ(Caption(), "Virus Information");
  });
  RunVirusList();
}

TEST_F(VirusInfoTest, DoubleClickOnALineOpensTheDialogOnIt) {
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) Add({name});
  DoubleClickLine(kAllViruses, 2);
  Then([] {
    EXPECT_EQ(Caption(), "Virus Information");
    EXPECT_EQ(Text(kName), "Charlie");
    ExpectButtons({true, false});
  });
  Key(VK_ESCAPE);
  Then([] { EXPECT_EQ(Selection(kAllViruses), 2); });
  RunVirusList();
}

}  // namespace
}  // namespace infotest

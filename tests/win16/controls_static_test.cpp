#include "controls_fixture.h"

namespace controls_test {
namespace {

TEST_F(ControlsTest, StaticsWrapAlignAndUnderlineTheirMnemonics) {
  Then([this] {
    EXPECT_EQ(CellsIn(401, 0, 0, 10), "Wrapped   ");
    EXPECT_EQ(CellsIn(401, 0, 1, 10), "words in \u25BC");  // more follows: see the scrolling test
    EXPECT_TRUE(CellOf(401, 0, 1).attrs & win16::kAttrUnderline);
    EXPECT_FALSE(CellOf(401, 1, 1).attrs & win16::kAttrUnderline);
    EXPECT_EQ(CellsIn(402, 0, 0, 10), "   Mid    ");
    EXPECT_EQ(CellsIn(403, 0, 0, 10), "       A&B");  // no prefix: '&' shown
    // A black frame draws only its outline: the text inside shows through.
    EXPECT_EQ(CellsIn(404, 0, 0, 10), "\u250C\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510");
    EXPECT_EQ(CellsIn(404, 0, 1, 10), "\u2502in      \u2502");
    EXPECT_EQ(CellsIn(406, 0, 0, 9), "\u250C Group \u2500");
    EXPECT_EQ(CellsIn(406, 0, 1, 3), "\u2502  ");
    // Cells are coarser than dialog units: a label inside that would land on
    // the group box's edge stays inside, the box growing a row to hold it.
    EXPECT_EQ(CellsIn(406, 0, 2, 14), "\u2502 Edge        ");
    EXPECT_EQ(CellsIn(406, 0, 3, 3), "\u2514\u2500\u2500");
    EXPECT_EQ(CellsIn(407, 0, 0, 9), "Line one ");
    EXPECT_EQ(CellsIn(407, 0, 1, 9), "Line two ");
    // Wrapping would leave only "Full" in one row: the row goes on to the edge.
    EXPECT_EQ(CellsIn(408, 0, 0, 10), "Full Steal");
    EXPECT_EQ(Send(401, WM_GETDLGCODE), DLGC_STATIC);
    EXPECT_EQ(Send(406, WM_GETDLGCODE), DLGC_STATIC);
  });
  End();
  Run(kStaticDialog);
}

// A wrapped text with more lines than rows loses no word: its last column
// marks that more lies below or above, and the wheel, a click on a mark and
// PgDn/PgUp (when the focus has no use for them) scroll it.
TEST_F(ControlsTest, ALongTextScrollsAndMarksWhatIsOutOfSight) {
  const auto shows = [this](const char* first, const char* second) {
    EXPECT_EQ(CellsIn(401, 0, 0, 10), first);
    EXPECT_EQ(CellsIn(401, 0, 1, 10), second);
  };
  Then([&] { shows("Wrapped   ", "words in \u25BC"); });
  Then([this] {
    const auto [col, row] = CellIn(401, 2, 1);  // the text is only two rows tall
    screen.wheel(col, row, false);
  });
  Then([&] { shows("words in \u25B2", "a row     "); });
  Key(VK_NEXT);  // already at the end
  Then([&] { shows("words in \u25B2", "a row     "); });
  Key(VK_PRIOR);
  Then([&] { shows("Wrapped   ", "words in \u25BC"); });
  Click(401, 9, 1);
  Then([&] {
    shows("words in \u25B2", "a row     ");
    EXPECT_EQ(WindowText(Item(401)), "Wrapped &words in a row");
    SetWindowText(Item(401), FarText("Short"));  // a new text shows from its start
  });
  Then([&] { shows("Short     ", "          "); });
  End();
  Run(kStaticDialog);
}

TEST_F(ControlsTest, ControlsAskTheirParentForColoursAndLookDimmedWhenDisabled) {
  Then([this] {
    const std::pair<INT, WORD> cases[] = {
        {kPlainCheck, CTLCOLOR_BTN}, {IDOK, CTLCOLOR_BTN}, {kEdit, CTLCOLOR_EDIT}};
    for (const auto& [id, type] : cases) EXPECT_EQ(CtlColorTypes(id), std::vector<WORD>{type}) << id;
    EXPECT_EQ(CellOf(kAutoCheck, 4, 0).role, win16::CellRole::StaticText);
    EnableWindow(Item(kAutoCheck), FALSE);
    EXPECT_EQ(CellOf(kAutoCheck, 4, 0).role, win16::CellRole::DisabledText);
    EXPECT_EQ(CellOf(kAutoCheck, 1, 0).role, win16::CellRole::DisabledText);
  });
  End();
  Run(kButtonDialog);
}

}  // namespace
}  // namespace controls_test

// The composed screen: a dialog's frame, caption and texts in place.
#include "user_fixture.h"

namespace user_test {
namespace {

// The characters of `width` cells from (col, row), as UTF-8.
std::string CellsAt(const win16::Grid& grid, int col, int row, int width) {
  std::string text;
  for (int c = col; c < col + width; ++c) {
    const char32_t ch = grid.at(c, row).ch;
    if (ch < 0x80) {
      text += char(ch);
    } else {
      text += char(0xE0 | (ch >> 12));
      text += char(0x80 | ((ch >> 6) & 0x3F));
      text += char(0x80 | (ch & 0x3F));
    }
  }
  return text;
}

TEST_F(DesktopTest, ADumpShowsTheDialogFrameAndItsTextsInPlace) {
  std::string dump;
  win16::Grid grid;
  Then([&] {
    dump = screen.dump();
    grid = screen.screen();
  });
  Then([] { EndDialog(GetActiveWindow(), 0); });
  RunDialog();

  // 160x112 dialog units: 40 columns and 14 rows inside a one-cell frame, 42x16 in all.
  EXPECT_EQ(CellsAt(grid, 0, 0, 42), "┌───────────────── Test ─────────────────┐");
  EXPECT_EQ(grid.at(0, 15).ch, U'└');
  EXPECT_EQ(grid.at(41, 15).ch, U'┘');
  EXPECT_EQ(grid.at(41, 7).ch, U'│');
  EXPECT_EQ(grid.at(20, 0).role, win16::CellRole::CaptionActive);
  // "&Name:" at dialog units (4, 8): client column 1, row 1.
  EXPECT_EQ(CellsAt(grid, 2, 2, 5), "Name:");
  EXPECT_EQ(grid.at(2, 2).attrs & win16::kAttrUnderline, win16::kAttrUnderline);
  EXPECT_EQ(grid.at(3, 2).attrs & win16::kAttrUnderline, 0);
  EXPECT_NE(grid.at(9, 2).role, win16::CellRole::DialogFace);  // the edit field begins at column 9
  EXPECT_NE(dump.find("Sample"), std::string::npos);
  EXPECT_NE(dump.find("Check"), std::string::npos);
  EXPECT_NE(dump.find("Red"), std::string::npos);
  EXPECT_NE(dump.find("Cancel"), std::string::npos);
  // Rows are right-trimmed, and there is one per screen row.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
  EXPECT_EQ(dump.find(" \n"), std::string::npos);
}

TEST_F(DesktopTest, KeepRectOnScreenShiftsARectangleBackOntoTheScreen) {
  struct Case {
    RECT in, out;
  };
  const std::vector<Case> cases = {
      {{600, 380, 700, 420}, {540, 360, 640, 400}},  // past the right and bottom edges
      {{-30, -10, 50, 20}, {0, 0, 80, 30}},          // past the left and top
      {{10, 10, 900, 500}, {0, 0, 890, 490}},        // larger than the screen: top-left on it
      {{8, 16, 80, 64}, {8, 16, 80, 64}},            // already on it
  };
  for (const Case& c : cases) {
    RECT r = c.in;
    win16::KeepRectOnScreen(&r);
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
              std::vector<int>({c.out.left, c.out.top, c.out.right, c.out.bottom}));
  }
}

TEST_F(DesktopTest, TheWaitCursorIsShownOnTheComposedScreen) {
  SetCursor(LoadCursor(0, IDC_WAIT));
  EXPECT_EQ(win16::ComposeScreen().cursor, win16::CursorShape::Wait);
  SetCursor(LoadCursor(0, IDC_ARROW));
  EXPECT_EQ(win16::ComposeScreen().cursor, win16::CursorShape::Arrow);
  EXPECT_EQ(LoadCursor(instance, IDC_WAIT), 0);  // a module has no cursors of its own
}

}  // namespace
}  // namespace user_test

/*
 * Tests MsgBox on the headless screen. Each test queues its answer and an idle snapshot first,
 * then calls MsgBox, which runs its own loop through them and returns once the box closes; the
 * snapshot is checked afterwards. The tests cover how lines and caption are laid out, that each
 * way of answering returns IDOK, that long texts and captions fit the screen, and that the owner
 * is disabled only while the box is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "duvavod2/duvavod2.h"
#include "win16/desktop.h"
#include "support/window_text.h"
#include "win16/windows.h"

namespace {

using fixtures::WindowText;

// Control id of the static text that holds the message in the box.
constexpr INT kMessageText = 1000;

// Splits the screen dump into rows so positions can be compared by row and column.
std::vector<std::string> Rows(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Duvavod2Register();
    win16::SetDisplayDriver(&screen);
  }
  void TearDown() override {
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
  }

  // Records the box as it stands when its loop is idle.
  void WhenShown() {
    screen.whenIdle([this] {
      win16::PresentScreen();
      dump = screen.dump();
      box = GetActiveWindow();
      GetWindowRect(box, &boxRect);
      caption = WindowText(box);
      message = WindowText(GetDlgItem(box, kMessageText));
      // Records whether the OK button holds the focus when the box first shows.
      focusOnOk = GetFocus() == GetDlgItem(box, IDOK);
    });
  }

  win16::HeadlessDriver screen;  // 80x25
  std::string dump, caption, message;
  HWND box = 0;
  RECT boxRect;
  bool focusOnOk = false;
};

TEST_F(MessageBoxTest, ShowsEachLineUnderTheLastAndClosesOnEnter) {
  WhenShown();
  screen.key(VK_RETURN);
  EXPECT_EQ(MsgBox(0, FarText("Error printing.\nThe report was not saved.\nCheck the printer."),
                   FarText("Virus List"), MB_ICONINFORMATION, 0, 0, 0, 0),
            IDOK);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(caption, "Virus List");
  EXPECT_EQ(message, "Error printing.\nThe report was not saved.\nCheck the printer.");
  EXPECT_TRUE(focusOnOk);

  const std::vector<std::string> rows = Rows(dump);
  size_t first = 0;
  while (first < rows.size() && rows[first].find("Error printing.") == std::string::npos) ++first;
  // Makes sure the three message rows exist below so the indexing further down stays in range.
  ASSERT_LT(first + 3, rows.size()) << dump;
  // The first row's column is the reference each later line must start at.
  const size_t column = rows[first].find("Error printing.");
  EXPECT_EQ(rows[first + 1].find("The report was not saved."), column) << dump;
  EXPECT_EQ(rows[first + 2].find("Check the printer."), column) << dump;
  EXPECT_NE(rows[first].find("(i)"), std::string::npos) << dump;
  // The caption is two rows above the first line, with an empty row between them.
  EXPECT_NE(rows[first - 2].find("Virus List"), std::string::npos) << dump;  // caption above, a row of air
  bool okBelow = false;
  // OK must appear on some row after the three message lines.
  for (size_t r = first + 3; r < rows.size(); ++r) okBelow |= rows[r].find("OK") != std::string::npos;
  EXPECT_TRUE(okBelow) << dump;
}

TEST_F(MessageBoxTest, EveryWayOfAnsweringClosesWithOk) {
  const std::vector<std::pair<const char*, std::function<void()>>> answers = {
      {"Enter", [this] { screen.key(VK_RETURN); }},
      {"Esc", [this] { screen.key(VK_ESCAPE); }},
      {"Space", [this] { screen.key(VK_SPACE); }},
      {"click", [this] {
         screen.whenIdle([this] {
           RECT r;
           GetWindowRect(GetDlgItem(GetActiveWindow(), IDOK), &r);
           // Clicks the cell at the centre of the OK button, converting its pixel rectangle to
           // cell coordinates.
           screen.click((r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom) / 2 / win16::kCellHeight);
         });
       }},
  };
  for (const auto& [name, answer] : answers) {
    SCOPED_TRACE(name);
    answer();
    EXPECT_EQ(MsgBox(0, FarText("Done."), FarText("Note"), MB_ICONINFORMATION, 0, 0, 0, 0), IDOK);
    // No window is active once the box is gone, since it had no owner.
    EXPECT_EQ(GetActiveWindow(), 0);
  }
}

TEST_F(MessageBoxTest, SizedToFitOnScreen) {
  const RECT screenRect = win16::ScreenRect();
  // A line wider than the screen wraps inside a box that stays on it.
  std::string longLine;
  // Thirty words make about 200 characters, far wider than the 80-column screen.
  for (int i = 0; i < 30; ++i) longLine += "word" + std::to_string(i) + " ";
  WhenShown();
  screen.key(VK_RETURN);
  MsgBox(0, FarText(longLine), FarText("Wide"), MB_ICONINFORMATION, 0, 0, 0, 0);
  EXPECT_GE(boxRect.left, screenRect.left);
  EXPECT_LE(boxRect.right, screenRect.right);
  // Both the first and last words show, so the line was wrapped rather than cut off.
  EXPECT_NE(dump.find("word0 "), std::string::npos) << dump;
  EXPECT_NE(dump.find("word29"), std::string::npos) << dump;

  // A long caption widens a short message's box so the caption shows whole.
  WhenShown();
  screen.key(VK_RETURN);
  MsgBox(0, FarText("Hi"), FarText("A caption much longer than its text"), MB_ICONINFORMATION, 0, 0, 0, 0);
  EXPECT_NE(dump.find("A caption much longer than its text"), std::string::npos) << dump;
}

TEST_F(MessageBoxTest, OwnerIsDisabledWhileTheBoxIsOpen) {
  HWND owner = CreateWindow(FarText("STATIC"), FarText("Owner"), WS_POPUP | WS_VISIBLE, 0, 0, 320, 160, 0, 0, 0,
                            NULLFP);
  bool ownerEnabled = true;
  screen.whenIdle([&] {
    // Read while the box is open: the owner must be disabled then and own the box.
    ownerEnabled = IsWindowEnabled(owner);
    EXPECT_EQ(GetWindow(GetActiveWindow(), GW_OWNER), owner);
  });
  screen.key(VK_RETURN);
  EXPECT_EQ(MsgBox(owner, FarText("Over the owner"), FarText("Note"), MB_ICONINFORMATION, 0, 0, 0, 0), IDOK);
  EXPECT_FALSE(ownerEnabled);
  // Enabled again once MsgBox returns.
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

}  // namespace

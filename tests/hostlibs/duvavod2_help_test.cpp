/*
 * Tests the help window and the help-file parser behind it. SetUp registers the library's classes,
 * installs the headless screen, loads DUVAVOD2 and points help at a temporary file holding
 * kHelpFile. Each window test first queues keys and whenIdle snapshots, then calls HelpShowTopic
 * or MsgBox, which run their own loop through those queued steps and return once the window
 * closes; the recorded values are checked afterwards. ReadHelpTopic is tested on its own at the
 * end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "duvavod2/duvavod2.h"
#include "duvavod2/help_file.h"
#include "support/temp_dir.h"
#include "win16/desktop.h"
#include "support/window_text.h"
#include "win16/windows.h"

namespace {

using fixtures::WindowText;

// Control id of the list box that shows a topic's lines in the help window.
constexpr INT kTopicText = 1000;
constexpr const char* kNoHelp = "No help is available for this topic.";

// Reads every line of a list box through a far buffer; each buffer is one byte longer for the
// terminator, which is popped before the line is kept.
std::vector<std::string> ListLines(HWND list) {
  std::vector<std::string> lines;
  const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string line(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
    MappedBuffer far(line.data(), static_cast<DWORD>(line.size()));
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), static_cast<LPARAM>(far.get().value));
    line.pop_back();
    lines.push_back(line);
  }
  return lines;
}


// Topic 9 has 40 lines, enough for several pages in a 14-row list.
std::string LongTopic() {
  std::string text = "@topic 9\n";
  for (int i = 1; i <= 40; ++i) text += "Line " + std::to_string(i) + "\n";
  return text;
}

// Mixes LF and CR LF line ends, a tab and a UTF-8 é; the text before the first @topic line belongs
// to no topic, and topic 7's leading and trailing blank lines are dropped when shown.
const std::string kHelpFile =
    "Notes before the first topic belong to no topic.\n"
    "@topic 7\n"
    "\n"
    "Deleting a virus definition\n"
    "\tRemoves it when the list closes with OK.\n"
    "Caf\xC3\xA9 entries are kept.\n"
    "\n"
    "@topic 8\r\n"
    "Printing the list\r\n" +
    LongTopic();

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Classes are registered before the library loads; under Win16, LoadLibrary results below 32
    // are error codes.
    Duvavod2Register();
    win16::SetDisplayDriver(&screen);
    instance = LoadLibrary(FarText("DUVAVOD2"));
    ASSERT_GE(instance, 32);
    HelpSetFile(dir.writeText("help.txt", kHelpFile));
  }
  void TearDown() override {
    FreeLibrary(instance);
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
  }

  // Records the help window as it stands when its loop is idle.
  void WhenShown() {
    // The snapshot is taken while the help window's loop is idle, before the queued key that
    // closes it is handled.
    screen.whenIdle([this] {
      help = GetActiveWindow();
      caption = WindowText(help);
      lines = ListLines(GetDlgItem(help, kTopicText));
      listHasFocus = GetFocus() == GetDlgItem(help, kTopicText);
      helpOwner = GetWindow(help, GW_OWNER);
    });
  }

  win16::HeadlessDriver screen;
  fixtures::TempDir dir;
  HINSTANCE instance = 0;
  HWND help = 0, helpOwner = 0;
  std::string caption;
  std::vector<std::string> lines;
  bool listHasFocus = false;
};

TEST_F(HelpTest, ShowsTheTopicsTextInAnsi) {
  WhenShown();
  screen.key(VK_ESCAPE);
  HelpShowTopic(0, 7);
  EXPECT_EQ(caption, "Help");
  // The tab is expanded to column 8, and é arrives as the single Windows-1252 byte 0xE9.
  EXPECT_EQ(lines, (std::vector<std::string>{"Deleting a virus definition",
                                             "        Removes it when the list closes with OK.",
                                             "Caf\xE9 entries are kept."}));
  EXPECT_TRUE(listHasFocus);
  // Closing with Escape destroys the help window.
  EXPECT_FALSE(IsWindow(help));
}

TEST_F(HelpTest, UnknownTopicOrMissingFileApologises) {
  struct Case {
    const char* name;
    std::string file;
    WORD context;
  };
  // An unknown number, a missing file and an empty path all give the same apology line.
  const Case cases[] = {
      {"unknown topic", dir.file("help.txt"), 12},
      {"missing file", dir.file("no_such_help.txt"), 7},
      {"no file set", "", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelpSetFile(c.file);
    WhenShown();
    // Enter closes the apology window so HelpShowTopic returns for the next case.
    screen.key(VK_RETURN);
    HelpShowTopic(0, c.context);
    EXPECT_EQ(lines, std::vector<std::string>{kNoHelp});
  }
}

// The topic opens with the focus shown on its frame, and every key scrolls
// it at once: a page (14 rows less one) for PgUp and PgDn.
TEST_F(HelpTest, KeysScrollTheTopicAtOnceFromTheStart) {
  // Expected top rows for 40 lines in 14 visible rows: a page is 13, and the last top is 40 - 14 =
  // 26, so the second PgDn goes 13 to 26, the third stays at 26, Up gives 25, Home 0, Down 1, End
  // 26 and PgUp 13.
  const std::pair<WORD, LRESULT> steps[] = {{VK_NEXT, 13}, {VK_NEXT, 26}, {VK_NEXT, 26}, {VK_UP, 25},
                                            {VK_HOME, 0},  {VK_DOWN, 1},  {VK_END, 26},  {VK_PRIOR, 13}};
  std::vector<LRESULT> tops;
  win16::CellRole frame = win16::CellRole::Desktop;
  screen.whenIdle([&] {
    RECT r;
    GetWindowRect(GetDlgItem(GetActiveWindow(), kTopicText), &r);
    // Converts the list's pixel corner into a cell to read the role drawn there, which shows
    // whether the frame is painted as focused.
    frame = screen.screen().at(r.left / win16::kCellWidth, r.top / win16::kCellHeight).role;
  });
  for (const auto& [vk, top] : steps) {
    screen.key(vk);
    // Queued right after each key, so tops line up one for one with steps.
    screen.whenIdle([&] { tops.push_back(SendDlgItemMessage(GetActiveWindow(), kTopicText, LB_GETTOPINDEX, 0, 0)); });
  }
  WhenShown();
  screen.key(VK_ESCAPE);
  HelpShowTopic(0, 9);
  EXPECT_EQ(frame, win16::CellRole::FocusedControl);
  EXPECT_TRUE(listHasFocus);
  std::vector<LRESULT> expected;
  for (const auto& step : steps) expected.push_back(step.second);
  EXPECT_EQ(tops, expected);
}

TEST_F(HelpTest, LongTopicScrollsWithTheKeyboardAndCloses) {
  LRESULT topBefore = -1, topAfter = -1;
  screen.whenIdle([&] { topBefore = SendDlgItemMessage(GetActiveWindow(), kTopicText, LB_GETTOPINDEX, 0, 0); });
  for (int page = 0; page < 3; ++page) screen.key(VK_NEXT);
  screen.whenIdle([&] { topAfter = SendDlgItemMessage(GetActiveWindow(), kTopicText, LB_GETTOPINDEX, 0, 0); });
  WhenShown();
  screen.key(VK_RETURN);
  HelpShowTopic(0, 9);
  EXPECT_EQ(lines.size(), 40u);
  EXPECT_EQ(topBefore, 0);
  EXPECT_GT(topAfter, 0);
  EXPECT_FALSE(IsWindow(help));
}

TEST_F(HelpTest, F1InADialogShowsTheCurrentContextOnce) {
  // Sets the current help context to 8, which F1 in the message box below must show.
  HelpSetContext(8, 8);
  EXPECT_EQ(HelpCurrentContext(), 8);
  HWND box = 0;
  screen.whenIdle([&] { box = GetActiveWindow(); });
  screen.key(VK_F1);
  WhenShown();
  // The help window is open, so this F1 must leave it active instead of opening another copy.
  screen.key(VK_F1);  // in the help window itself: no second copy
  screen.whenIdle([&] { EXPECT_EQ(GetActiveWindow(), help); });
  screen.key(VK_ESCAPE);
  screen.whenIdle([&] { EXPECT_EQ(GetActiveWindow(), box); });
  screen.key(VK_ESCAPE);
  // Runs the whole queued sequence: F1, the snapshot, a second F1, then two Escapes closing help
  // and the box in turn.
  MsgBox(0, FarText("Press F1"), FarText("Note"), MB_ICONINFORMATION, 0, 0, 0, 0);
  EXPECT_EQ(caption, "Help");
  // The help window opened from the message box is owned by that box.
  EXPECT_EQ(helpOwner, box);
  EXPECT_EQ(lines, std::vector<std::string>{"Printing the list"});
}

TEST(HelpFile, TopicsAreFoundByTheirNumber) {
  fixtures::TempDir dir;
  const std::string path = dir.writeText("parse.txt",
                                     "@topic 1\nfirst\n@topic 1\nsecond one\n@topics 2\n@topic x\norphan\n"
                                     "@topic  65535  \n\n\nlast\n\n");
  // The first of two topics with one number wins, a padded number is accepted with blank lines
  // trimmed, "@topics" is no topic line, and 0 has no topic.
  const std::pair<WORD, std::optional<std::string>> cases[] = {
      {1, "first"},           // the first of two with one number
      {65535, "last"},        // blank lines around the text go
      {2, std::nullopt},      // "@topics 2" is no topic line
      {0, std::nullopt},
  };
  for (const auto& [context, expected] : cases) {
    SCOPED_TRACE(context);
    EXPECT_EQ(ReadHelpTopic(path, context), expected);
  }
  // A topic line with a bad number still ends the topic before it.
  const std::string second = dir.writeText("parse2.txt", "@topic 3\nkept\n@topic 3x\ndropped\n");
  // "@topic 3x" is rejected as a topic but still ends topic 3, so "dropped" is not part of it.
  EXPECT_EQ(ReadHelpTopic(second, 3), "kept");
}

}  // namespace

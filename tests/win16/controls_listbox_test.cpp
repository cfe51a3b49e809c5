/*
 * Drives list boxes, both inside the list dialog and as bare windows, checking keys, letter and
 * prefix search, mouse clicks, the scroll bar and wheel, tab stops, and the LB_ messages for
 * indexes, item data, finding and sorting. ListBoxTest fills the list during WM_INITDIALOG through
 * OnInit. Its queued steps read the selection, the top index and screen cells, and notification
 * counts are checked after Run from the recorded commands. BareListBoxTest makes a popup list box
 * with no dialog and sends messages to it directly, to test copy sizes, empty lines, the line
 * limit and exhausted host memory.
 */
#include <cstdio>
#include <cstring>

#include "controls_fixture.h"
#include "win16/testhooks.h"

namespace controls_test {
namespace {

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Line %02d", i);
    lines.push_back(name);
  }
  return lines;
}

class ListBoxTest : public ControlsTest {
 protected:
  // The list shows 8 lines inside its border.
  static constexpr int kVisible = 8;

  // The lines are copied into the init lambda, which adds them when the dialog is created.
  void Fill(std::vector<std::string> lines) {
    OnInit([lines](HWND dlg) { AddLines(GetDlgItem(dlg, kList), lines); });
  }
  // LB_ERR when no line is selected.
  int Selection() const { return static_cast<int>(Send(kList, LB_GETCURSEL)); }
  int Top() const { return static_cast<int>(Send(kList, LB_GETTOPINDEX)); }
  // The screen text of visible line `row` of the list (inside its border).
  std::string ShownLine(int row) const { return CellsIn(kList, 1, 1 + row, 28); }
};

// A list made shorter (the screen shrank) keeps its selected line in view.
TEST_F(ListBoxTest, ShrinkingKeepsTheSelectedLineInView) {
  Fill(NumberedLines(20));
  Then([this] {
    Send(kList, LB_SETCURSEL, 7);
    RECT r;
    GetClientRect(Item(kList), &r);
    SetWindowPos(Item(kList), 0, 0, 0, r.right, 4 * win16::kCellHeight, SWP_NOMOVE | SWP_NOZORDER);
  });
  Then([this] {
    EXPECT_EQ(Top(), 6);  // two lines fit inside the border
    EXPECT_EQ(CellsIn(kList, 1, 2, 7), "Line 07");
  });
  End();
  Run(kListDialog);
}

TEST_F(ListBoxTest, NavigationKeysMoveTheSelectionAndNotifyEachChange) {
  Fill(NumberedLines(20));
  struct Case {
    WORD key;
    int selection, top;
  };
  const Case cases[] = {
      {VK_DOWN, 0, 0},    // from no selection to the first line
      {VK_DOWN, 1, 0},
      {VK_END, 19, 12},   // the last page is full
      {VK_PRIOR, 12, 12}, // a page is the visible lines less one
      {VK_NEXT, 19, 12},
      {VK_HOME, 0, 0},
      {VK_UP, 0, 0},      // already at the top: no change
      {VK_NEXT, 7, 0},
      {VK_NEXT, 14, 7},
  };
  for (const Case& c : cases) {
    Key(c.key);
    Then([this, c] {
      EXPECT_EQ(Selection(), c.selection) << "key " << c.key;
      EXPECT_EQ(Top(), c.top) << "key " << c.key;
    });
  }
  End();
  Run(kListDialog);
  // Nine keys, but Up at the top changed nothing: 8 notifications.
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 8);
}

TEST_F(ListBoxTest, ALetterMovesToTheNextLineStartingWithItIgnoringCaseAndWraps) {
  Fill({"Alpha", "bravo", "Beta", "Charlie", "Bongo"});
  const std::pair<const char*, int> steps[] = {{"b", 1}, {"B", 2}, {"b", 4}, {"b", 1}, {"z", 1}, {"a", 0}};
  for (const auto& [letter, expected] : steps) {
    Type(letter);
    Then([this, letter, expected] { EXPECT_EQ(Selection(), expected) << letter; });
  }
  End();
  Run(kListDialog);
  // Six letters, but "z" changed nothing: 5 notifications.
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 5);
}

// Letters typed within a second of each other search by prefix from the
// selected line on; after a pause a letter starts a new search.
TEST_F(ListBoxTest, LettersTypedTogetherSearchByPrefix) {
  Fill({"Alpha", "Babar", "Bebop", "Beta", "Cobra", "Delta"});
  struct Step {
    DWORD pauseMs;
    const char* letters;
    int expected;
  };
  // "be" then "t" build "bet" and reach Beta. After a 1000 ms pause, "b" starts afresh and wraps
  // round to Babar. A 999 ms pause still counts as typing together, so "e" makes "be" and moves on
  // to Bebop. "x" matches nothing and keeps Cobra, and an immediate "d" then finds Delta.
  const Step steps[] = {{0, "be", 2},   {0, "t", 3},   {1000, "b", 1}, {999, "e", 2},
                        {1000, "co", 4}, {500, "x", 4}, {0, "d", 5}};
  for (const Step& step : steps) {
    Pause(step.pauseMs);
    Type(step.letters);
    Then([this, step] { EXPECT_EQ(Selection(), step.expected) << step.letters; });
  }
  End();
  Run(kListDialog);
}

TEST_F(ListBoxTest, ClickSelectsTheLineAndDoubleClickNotifies) {
  Fill(NumberedLines(20));
  Click(kList, 3, 1 + 2);
  Then([this] {
    EXPECT_EQ(Selection(), 2);
    EXPECT_EQ(Count(kList, LBN_SELCHANGE), 1);
    EXPECT_EQ(Count(kList, LBN_DBLCLK), 0);
  });
  DoubleClick(kList, 3, 1 + 4);
  Then([this] {
    EXPECT_EQ(Selection(), 4);
    EXPECT_EQ(Count(kList, LBN_SELCHANGE), 2);
    EXPECT_EQ(Count(kList, LBN_DBLCLK), 1);
  });
  Click(kList, 3, 1 + 4);  // the selected line again: no change to report
  Click(kList, 3, 1 + kVisible - 1);
  Then([this] { EXPECT_EQ(Selection(), 7); });
  End();
  Run(kListDialog);
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 3);
}

TEST_F(ListBoxTest, FocusChangesAreReported) {
  // The list is the first tab stop, so it holds the focus from the start; Tab moves away to OK and
  // Shift+Tab brings the focus back.
  Key(VK_TAB);
  Key(VK_TAB, true);
  Then([this] {
    const std::vector<Command> expected = {{kList, LBN_SETFOCUS}, {kList, LBN_KILLFOCUS}, {kList, LBN_SETFOCUS}};
    EXPECT_EQ(CommandsFrom(kList), expected);
  });
  End();
  Run(kListDialog);
}

TEST_F(ListBoxTest, ScrollBarAndWheelMoveTheViewNotTheSelection) {
  Fill(NumberedLines(40));
  // The bar lies inside the right border: arrows at its ends, the thumb at the top.
  const int bar = 30 - 2, upArrow = 1, downArrow = kVisible, belowThumb = 6;
  // Each action is queued at once with the top index expected after it. An arrow moves one line, a
  // click below the thumb moves a page of 7, and the wheel moves three lines.
  const std::pair<std::function<void()>, int> steps[] = {
      {[&] { Click(kList, bar, downArrow); }, 1},
      {[&] { Click(kList, bar, belowThumb); }, 1 + kVisible - 1},
      {[&] { Click(kList, bar, upArrow); }, kVisible - 1},
      {[&] { Wheel(kList, false); }, kVisible - 1 + 3},
      {[&] { Wheel(kList, true); }, kVisible - 1},
  };
  for (const auto& [act, top] : steps) {
    act();
    Then([this, top] { EXPECT_EQ(Top(), top); });
  }
  Then([this] {
    EXPECT_EQ(ShownLine(0).substr(0, 7), "Line 07");
    // Scrolling never selected a line.
    EXPECT_EQ(Selection(), LB_ERR);
  });
  End();
  Run(kListDialog);
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 0);
}

TEST_F(ListBoxTest, TabsExpandToTheTabStopsInDialogUnits) {
  OnInit([](HWND dlg) {
    HWND list = GetDlgItem(dlg, kList);
    AddLines(list, {"Kavor.B\tBoot Records", "a\tb\tc\td", "Kavorite.Long\tBoot/Programs"});
  });
  // Copies the stop table into far memory as 16-bit values, two bytes each, and expects
  // LB_SETTABSTOPS to accept it.
  auto setStops = [this](std::vector<WORD> stops) {
    Then([this, stops] {
      std::vector<WORD> table = stops;
      MappedBuffer far(table.data(), static_cast<DWORD>(table.size() * 2));
      EXPECT_EQ(Send(kList, LB_SETTABSTOPS, static_cast<WPARAM>(table.size()), far.get().value), TRUE);
    });
  };
  // Without a call: every 32 units (8 columns).
  Then([this] {
    // "Kavor.B" is 7 characters long, so its tab reaches column 8.
    EXPECT_EQ(ShownLine(0), "Kavor.B Boot Records        ");
    EXPECT_EQ(ShownLine(1), "a       b       c       d   ");
  });
  setStops({48});  // one stop: repeats every 48 units (12 columns); "d" pulls in, see below
  Then([this] {
    EXPECT_EQ(ShownLine(0), "Kavor.B     Boot Records    ");
    // The stops fall at columns 0, 12 and 24. "d" would start at 36, past the 28 visible columns,
    // so it moves in to column 27.
    EXPECT_EQ(ShownLine(1), "a           b           c  d");
  });
  setStops({80});
  Then([this] {
    // Text after the last tab that would run past the edge pulls in, so the
    // line is shown whole; the line itself is unchanged.
    EXPECT_EQ(ShownLine(0), "Kavor.B         Boot Records");
    // Thirteen characters and a tab to column 20 would put the text's end at 33, so the text
    // starts at 15 and ends at the edge, column 28.
    EXPECT_EQ(ShownLine(2), "Kavorite.Long  Boot/Programs");
  });
  setStops({16, 40});  // several: then one space past the last
  // The stops fall at columns 4 and 10, and "d" follows "c" after one space, at column 12.
  Then([this] { EXPECT_EQ(ShownLine(1), "a   b     c d               "); });
  // An empty table restores the default stop every 32 units.
  setStops({});
  Then([this] { EXPECT_EQ(ShownLine(0), "Kavor.B Boot Records        "); });
  // The stored line still holds its tab.
  Then([this] { EXPECT_EQ(LineText(Item(kList), 0), "Kavor.B\tBoot Records"); });
  End();
  Run(kListDialog);
}

TEST_F(ListBoxTest, ScriptLineHookScrollsTheLineIntoViewAndAnswersItsCell) {
  Fill(NumberedLines(40));
  Then([this] {
    const DWORD cell = static_cast<DWORD>(Send(kList, 0x7F01 /* WM_W16_LINECELL */, 20));
    EXPECT_EQ(Top(), 20 - kVisible + 1);
    const auto [col, row] = CellIn(kList, 1, kVisible);  // the last visible row
    EXPECT_EQ(LOWORD(cell), col);
    EXPECT_EQ(HIWORD(cell), row);
    // Index 40 is one past the last of the 40 lines.
    EXPECT_EQ(Send(kList, 0x7F01, 40), LB_ERR);
    screen.click(col, row);
  });
  Then([this] { EXPECT_EQ(Selection(), 20); });
  End();
  Run(kListDialog);
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 1);
}

TEST_F(ListBoxTest, BadIndexesAnswerLbErrAndChangeNothing) {
  Fill({"Alpha", "Beta", "Gamma"});
  Then([this] {
    ASSERT_EQ(Send(kList, LB_SETCURSEL, 1), 1);
    struct Case {
      UINT msg;
      WPARAM index;
    };
    // Index 3 is one past the last of three lines, and 0xFFFF is -1 as a 16-bit index.
    const Case cases[] = {
        {LB_SETCURSEL, 3},    {LB_GETTEXTLEN, 3},  {LB_GETTEXTLEN, 0xFFFF}, {LB_GETITEMDATA, 3},
        {LB_SETITEMDATA, 3},  {LB_DELETESTRING, 3}, {LB_SETTOPINDEX, 3},    {LB_GETTEXT, 5},
        {LB_GETSEL, 3},
    };
    char buffer[16];
    MappedBuffer far(buffer, sizeof buffer);
    for (const Case& c : cases) EXPECT_EQ(Send(kList, c.msg, c.index, far.get().value), LB_ERR) << c.msg;
    EXPECT_EQ(Send(kList, LB_INSERTSTRING, 4, FarText("x").get().value), LB_ERR);
    // A start of -1 searches every line, and none of them begins with "Delta".
    EXPECT_EQ(Send(kList, LB_FINDSTRING, 0xFFFF, FarText("Delta").get().value), LB_ERR);
    EXPECT_EQ(Send(kList, LB_GETCOUNT), 3);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), 1);
    // -1 clears the selection and, as on the platform, answers LB_ERR.
    EXPECT_EQ(Send(kList, LB_SETCURSEL, 0xFFFF), LB_ERR);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), LB_ERR);
  });
  End();
  Run(kListDialog);
  EXPECT_EQ(Count(kList, LBN_SELCHANGE), 0);  // program changes are not reported
}

TEST_F(ListBoxTest, LinesKeepTheirItemDataAndTheSelectionFollowsInsertsAndDeletes) {
  Fill({"Alpha", "Beta", "Gamma"});
  Then([this] {
    // Each line gets its own data value, so the value shows where the line moved.
    for (WPARAM i = 0; i < 3; ++i) Send(kList, LB_SETITEMDATA, i, static_cast<LPARAM>(0xFADE0000u + i));
    Send(kList, LB_SETCURSEL, 1);
    // Inserting at 0 shifts every line down, so the selection moves from 1 to 2 and stays on Beta.
    EXPECT_EQ(Send(kList, LB_INSERTSTRING, 0, FarText("First").get().value), 0);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), 2);  // still "Beta"
    EXPECT_EQ(static_cast<DWORD>(Send(kList, LB_GETITEMDATA, 2)), 0xFADE0001u);
    // The new line starts with data 0.
    EXPECT_EQ(Send(kList, LB_GETITEMDATA, 0), 0);
    EXPECT_EQ(Send(kList, LB_INSERTSTRING, 0xFFFF, FarText("Last").get().value), 4);  // -1 appends
    // Deleting Alpha, now at 1, answers the 4 lines left, and the selection moves back to Beta at
    // 1.
    EXPECT_EQ(Send(kList, LB_DELETESTRING, 1), 4);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), 1);
    EXPECT_EQ(LineText(Item(kList), 1), "Beta");
    EXPECT_EQ(Send(kList, LB_GETTEXTLEN, 1), 4);
    EXPECT_EQ(Send(kList, LB_DELETESTRING, 1), 3);  // the selected line: no selection left
    EXPECT_EQ(Send(kList, LB_GETCURSEL), LB_ERR);
    // Gamma moved up to 1 and kept its data.
    EXPECT_EQ(static_cast<DWORD>(Send(kList, LB_GETITEMDATA, 1)), 0xFADE0002u);
    Send(kList, LB_RESETCONTENT);
    EXPECT_EQ(Send(kList, LB_GETCOUNT), 0);
  });
  End();
  Run(kListDialog);
}

TEST_F(ListBoxTest, FindAndSelectStringMatchAPrefixIgnoringCaseFromAfterTheStart) {
  Fill({"Kavor", "Kavor.B", "Dorsin", "kav"});
  Then([this] {
    auto find = [this](UINT msg, int start, const char* prefix) {
      return Send(kList, msg, static_cast<WPARAM>(start), FarText(prefix).get().value);
    };
    // A start of -1 searches from the first line; any other start begins the search on the line
    // after it.
    EXPECT_EQ(find(LB_FINDSTRING, -1, "KAV"), 0);
    EXPECT_EQ(find(LB_FINDSTRING, 0, "kav"), 1);
    EXPECT_EQ(find(LB_FINDSTRING, 1, "kav"), 3);
    EXPECT_EQ(find(LB_FINDSTRING, 3, "kav"), 0);  // wraps round
    EXPECT_EQ(find(LB_FINDSTRING, -1, "kavor."), 1);
    EXPECT_EQ(find(LB_FINDSTRING, -1, "avor"), LB_ERR);  // a prefix, not a substring
    EXPECT_EQ(find(LB_SELECTSTRING, -1, "dor"), 2);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), 2);
  });
  End();
  Run(kListDialog);
}

TEST_F(ListBoxTest, SortedListsPlaceLinesInCaseInsensitiveOrder) {
  constexpr INT kSorted = 120;
  OnInit([](HWND dlg) {
    // A child list made in WM_INITDIALOG with kSorted passed as its id, so Item can find it.
    HWND sorted = CreateWindow(FarText("LISTBOX"), FarText(""), WS_CHILD | WS_BORDER | LBS_SORT, 0, 0, 80, 80,
                               dlg, kSorted, 0, NULLFP);
    AddLines(sorted, {"beta", "Alpha", "gamma", "ALPHA", "alpha2", "Beta"});
  });
  Then([this] {
    // Comparison ignores case, and lines that compare equal keep the order they were added in:
    // Alpha before ALPHA, beta before Beta.
    const char* expected[] = {"Alpha", "ALPHA", "alpha2", "beta", "Beta", "gamma"};
    HWND sorted = Item(kSorted);
    ASSERT_EQ(SendMessage(sorted, LB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LineText(sorted, i), expected[i]);
    // Aardvark sorts before every other line, so it lands at index 0.
    EXPECT_EQ(SendMessage(sorted, LB_ADDSTRING, 0, FarText("Aardvark").get().value), 0);
  });
  End();
  Run(kListDialog);
}

// Outside any dialog: a bare list box window.
class BareListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win16::SetDisplayDriver(&screen);
    // With no dialog, the list is a popup made directly on this test's screen.
    list = CreateWindow(FarText("LISTBOX"), FarText(""), WS_POPUP | WS_BORDER, 0, 0, 160, 160, 0, 0, 0,
                        NULLFP);
    ASSERT_TRUE(IsWindow(list));
  }
  void TearDown() override {
    // Destroys the list and any other window the test made.
    win16::ResetDesktop();
    win16::SetDisplayDriver(nullptr);
  }

  win16::HeadlessDriver screen;
  HWND list = 0;
};

TEST_F(BareListBoxTest, GetTextCopiesTheWholeLineAndItsNulExactly) {
  AddLines(list, {"Kavor.B\tBoot Records"});
  char buffer[22];
  std::memset(buffer, '#', sizeof buffer);
  MappedBuffer far(buffer, 21);  // the line and its NUL, not a byte more
  // The answer is the length without the NUL: 20.
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 0, far.get().value), 20);
  EXPECT_STREQ(buffer, "Kavor.B\tBoot Records");
  // The byte past the 21 mapped bytes is untouched.
  EXPECT_EQ(buffer[21], '#');
}

// Lines that are all empty leave the line store without any text at all:
// each copy is the NUL alone, for list boxes and combo boxes alike.
TEST_F(BareListBoxTest, EmptyLinesOfAListWithNoTextCopyAsJustTheNul) {
  HWND combo = CreateWindow(FarText("COMBOBOX"), FarText(""), WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 160, 160, 0, 0, 0,
                            NULLFP);
  ASSERT_TRUE(IsWindow(combo));
  const struct {
    HWND control;
    UINT add, get;
  } controls[] = {{list, LB_ADDSTRING, LB_GETTEXT}, {combo, CB_ADDSTRING, CB_GETLBTEXT}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.get == LB_GETTEXT ? "LB_GETTEXT" : "CB_GETLBTEXT");
    // Adds two empty lines; each copy into a one-byte buffer must answer 0 and write only the NUL.
    AddLines(c.control, {"", ""}, c.add);
    for (WPARAM line : {0, 1}) {
      char buffer[2] = {'#', '#'};
      MappedBuffer far(buffer, 1);
      EXPECT_EQ(SendMessage(c.control, c.get, line, far.get().value), 0);
      EXPECT_EQ(buffer[0], '\0');
      EXPECT_EQ(buffer[1], '#');
    }
  }
}

TEST_F(BareListBoxTest, GetTextIntoATooSmallBufferIsAProtectionFault) {
  AddLines(list, {"Kavor.B\tBoot Records"});
  char buffer[20];
  MappedBuffer far(buffer, sizeof buffer);  // one byte short
  // The copy needs 21 bytes, so the call must end the process with a general protection fault
  // message.
  EXPECT_DEATH(SendMessage(list, LB_GETTEXT, 0, far.get().value), "general protection fault");
}

TEST_F(BareListBoxTest, HoldsAtMost65535Lines) {
  char text[16];
  MappedBuffer far(text, sizeof text);
  // The text buffer is mapped once and rewritten before each add, and each add answers the new
  // line's index.
  for (int i = 0; i < 65535; ++i) {
    std::snprintf(text, sizeof text, "Virus %05d", i);
    ASSERT_EQ(SendMessage(list, LB_ADDSTRING, 0, far.get().value), i);
  }
  // The 65536th line is refused with LB_ERRSPACE, and so is an insert.
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, far.get().value), LB_ERRSPACE);
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, far.get().value), LB_ERRSPACE);
  // The count is read as an unsigned 16-bit value, in which 65535 fits.
  EXPECT_EQ(static_cast<WORD>(SendMessage(list, LB_GETCOUNT, 0, 0)), 65535);
  EXPECT_EQ(LineText(list, 65534), "Virus 65534");
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 65534, 0), 65534);
  // The delete answers the 65534 lines left and makes room for one more line, which is appended at
  // 65534.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 65534);
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, far.get().value), 65534);
}

TEST_F(BareListBoxTest, NoHostMemoryIsNoSpaceAndLosesNothing) {
  AddLines(list, {"Alpha", "Beta"});
  FarText line("Gamma");
  // While host memory is exhausted, both adds answer LB_ERRSPACE and leave the two existing lines
  // intact.
  win16::test::ExhaustHostMemory(true);
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, line.get().value), LB_ERRSPACE);
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, line.get().value), LB_ERRSPACE);
  win16::test::ExhaustHostMemory(false);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(LineText(list, 0), "Alpha");
  EXPECT_EQ(LineText(list, 1), "Beta");
  // Once memory is back, the same text is added normally at 2.
  EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, line.get().value), 2);
  EXPECT_EQ(LineText(list, 2), "Gamma");
}

}  // namespace
}  // namespace controls_test

// The terminal driver's pure parts: what the keyboard and mouse reports
// become, and which cells a new screen changes.
#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include "tui/input_decoder.h"
#include "tui/mouse_decoder.h"
#include "tui/screen_image.h"

namespace {

using win16::KeyInput;
using win16::MouseAction;

// Negative, so it cannot be mistaken for a byte or an ncurses key code passed to feed.
constexpr int kWait = -100;  // in a sequence: the short wait passes with nothing

struct Keys {
  const char* name;
  std::vector<int> input;  // wgetch values, or kWait
  std::vector<KeyInput> expected;
};

// A key as a readable word, so a failure shows what was typed.
std::string Describe(const KeyInput& key) {
  // Modifiers come first in the fixed order Ctrl, Alt, Shift, then the virtual key and the
  // character's code point, so Alt with 'S' and 's' reads "Alt+vk83/U+115".
  std::string text = std::string(key.ctrl ? "Ctrl+" : "") + (key.alt ? "Alt+" : "") + (key.shift ? "Shift+" : "");
  return text + "vk" + std::to_string(key.vk) + "/U+" + std::to_string(unsigned(key.ch));
}

std::vector<std::string> Describe(const std::vector<KeyInput>& keys) {
  std::vector<std::string> words;
  for (const KeyInput& key : keys) words.push_back(Describe(key));
  return words;
}

// The decoder is taken by value, so a configured decoder passed in is used as a copy. The whole
// input is fed before anything is drained, so keys completed by later input or by a wait are still
// collected.
std::vector<std::string> Decode(const std::vector<int>& input, tui::InputDecoder decoder = {}) {
  // kWait stands for the short wait running out, which is what turns a lone Esc into Escape rather
  // than an Alt prefix.
  for (int code : input) code == kWait ? decoder.waitExpired() : decoder.feed(code);
  std::vector<KeyInput> keys;
  while (auto key = decoder.next()) keys.push_back(*key);
  return Describe(keys);
}

// KeyInput's fields go vk, ch, shift, ctrl, alt, as the CtrlLetter case's {'A', 0, false, true,
// false} shows.
KeyInput Vk(WORD vk, bool shift = false) { return {vk, 0, shift, false, false}; }
KeyInput Char(WORD vk, char32_t ch, bool shift = false) { return {vk, ch, shift, false, false}; }
KeyInput Alt(WORD vk, char32_t ch = 0) { return {vk, ch, false, false, true}; }

class KeyDecoding : public testing::TestWithParam<Keys> {};

TEST_P(KeyDecoding, GivesTheKeysOfTheDialogKeyboard) {
  EXPECT_EQ(Decode(GetParam().input), Describe(GetParam().expected));
}

// A letter gives its upper-case letter as the virtual key with the typed character, and a typed
// capital also sets shift. Esc followed by a key, or a byte with the high bit set, gives Alt with
// the lower-case letter. UTF-8 input gives vk 0 with the character when it has a Windows-1252
// form; otherwise nothing, and the next key still decodes.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyDecoding,
    testing::Values(
        Keys{"Tab", {'\t'}, {Vk(VK_TAB)}}, Keys{"ShiftTab", {KEY_BTAB}, {Vk(VK_TAB, true)}},
        Keys{"EnterBothWays", {'\r', '\n', KEY_ENTER}, {Vk(VK_RETURN), Vk(VK_RETURN), Vk(VK_RETURN)}},
        Keys{"LoneEsc", {27, kWait}, {Vk(VK_ESCAPE)}},
        Keys{"EscEsc", {27, 27, kWait}, {Vk(VK_ESCAPE), Vk(VK_ESCAPE)}},
        Keys{"Space", {' '}, {Char(VK_SPACE, U' ')}},
        Keys{"Movement",
             {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END, KEY_PPAGE, KEY_NPAGE},
             {Vk(VK_UP), Vk(VK_DOWN), Vk(VK_LEFT), Vk(VK_RIGHT), Vk(VK_HOME), Vk(VK_END), Vk(VK_PRIOR),
              Vk(VK_NEXT)}},
        Keys{"Deleting", {127, 8, KEY_BACKSPACE, KEY_DC}, {Vk(VK_BACK), Vk(VK_BACK), Vk(VK_BACK), Vk(VK_DELETE)}},
        Keys{"FunctionKeys", {KEY_F(1), KEY_F(4)}, {Vk(VK_F1), Vk(VK_F4)}},
        Keys{"AltDownAsEscPrefix", {27, KEY_DOWN}, {Alt(VK_DOWN)}},
        Keys{"AltLetterAsEscPrefix", {27, 's'}, {Alt('S', U's')}},
        Keys{"AltCapitalIsTheLetter", {27, 'S'}, {Alt('S', U's')}},
        Keys{"AltLetterAsMetaBit", {0x80 | 's', kWait}, {Alt('S', U's')}},
        Keys{"AltDigitAsMetaBit", {0x80 | '1'}, {Alt('1', U'1')}},
        Keys{"MetaBitThenAKey", {0x80 | 'i', 'x'}, {Alt('I', U'i'), Char('X', U'x')}},
        Keys{"Letters", {'a', 'Z', '7'}, {Char('A', U'a'), Char('Z', U'Z', true), Char('7', U'7')}},
        Keys{"Utf8ToWindows1252", {0xC3, 0xA4, 0xE2, 0x82, 0xAC}, {Char(0, U'\u00E4'), Char(0, U'\u20AC')}},
        Keys{"NoWindows1252Form", {0xCE, 0xB1, 'b'}, {Char('B', U'b')}},  // Greek alpha types nothing
        Keys{"CtrlLetter", {0x01}, {KeyInput{'A', 0, false, true, false}}}),
    [](const testing::TestParamInfo<Keys>& info) { return std::string(info.param.name); });

// Codes above KEY_MAX carry no meaning of their own: only the one given to defineKey decodes, and
// KEY_MAX + 18, never defined, yields no key.
TEST(KeyDecoding, GivesExtendedKeysTheirDefinedMeaning) {
  tui::InputDecoder decoder;
  constexpr int kAltDownCode = KEY_MAX + 17;  // as ncurses might number kDN3
  decoder.defineKey(kAltDownCode, Alt(VK_DOWN));
  EXPECT_EQ(Decode({kAltDownCode, KEY_MAX + 18}, decoder), Describe(std::vector<KeyInput>{Alt(VK_DOWN)}));
}

// pending() is true after a lone Esc or a UTF-8 lead byte, the states that need more input or a
// wait, and false once a following key completes the Esc sequence.
TEST(KeyDecoding, WaitsOnlyWhileSomethingIsUnfinished) {
  tui::InputDecoder decoder;
  decoder.feed(27);
  EXPECT_TRUE(decoder.pending());
  decoder.feed('q');
  EXPECT_FALSE(decoder.pending());
  decoder.feed(0xE2);
  EXPECT_TRUE(decoder.pending());
}

// One mouse report: the ncurses button mask, the cell, and a time in milliseconds.
struct Report {
  unsigned long buttons;
  int col, row;
  long long ms;
};
struct Clicks {
  const char* name;
  std::vector<Report> reports;
  std::vector<MouseAction> expected;
};

class MouseDecoding : public testing::TestWithParam<Clicks> {};

TEST_P(MouseDecoding, GivesButtonActions) {
  tui::MouseDecoder decoder;
  std::vector<MouseAction> actions;
  for (const Report& r : GetParam().reports)
    for (const win16::MouseInput& m : decoder.decode(r.buttons, r.col, r.row, r.ms)) {
      // Every action must carry the column and row of the report that produced it.
      EXPECT_EQ(std::make_pair(m.col, m.row), std::make_pair(r.col, r.row));
      actions.push_back(m.action);
    }
  EXPECT_EQ(actions, GetParam().expected);
}

constexpr unsigned long kPress = BUTTON1_PRESSED, kRelease = BUTTON1_RELEASED;

// A second press 200 ms after the first on the same cell gives DoubleClick; one at 900 ms or on
// another cell is a plain Down, and a third press starts over. Merged ncurses reports expand into
// their presses and releases: a click gives Down, Up and a double click gives Down, Up,
// DoubleClick, Up.
INSTANTIATE_TEST_SUITE_P(
    Cases, MouseDecoding,
    testing::Values(
        Clicks{"Click", {{kPress, 5, 3, 0}, {kRelease, 5, 3, 50}}, {MouseAction::Down, MouseAction::Up}},
        Clicks{"DoubleClick",
               {{kPress, 5, 3, 0}, {kRelease, 5, 3, 50}, {kPress, 5, 3, 200}, {kRelease, 5, 3, 250}},
               {MouseAction::Down, MouseAction::Up, MouseAction::DoubleClick, MouseAction::Up}},
        Clicks{"SlowSecondClick",
               {{kPress, 5, 3, 0}, {kRelease, 5, 3, 50}, {kPress, 5, 3, 900}},
               {MouseAction::Down, MouseAction::Up, MouseAction::Down}},
        Clicks{"SecondClickElsewhere",
               {{kPress, 5, 3, 0}, {kRelease, 5, 3, 50}, {kPress, 6, 3, 100}},
               {MouseAction::Down, MouseAction::Up, MouseAction::Down}},
        Clicks{"ThirdClickStartsAgain",
               {{kPress, 5, 3, 0}, {kPress, 5, 3, 100}, {kPress, 5, 3, 200}},
               {MouseAction::Down, MouseAction::DoubleClick, MouseAction::Down}},
        Clicks{"MergedReports",
               {{BUTTON1_CLICKED, 1, 1, 0}, {BUTTON1_DOUBLE_CLICKED, 1, 1, 900}},
               {MouseAction::Down, MouseAction::Up, MouseAction::Down, MouseAction::Up, MouseAction::DoubleClick,
                MouseAction::Up}},
        Clicks{"Wheel", {{BUTTON4_PRESSED, 2, 2, 0}, {BUTTON5_PRESSED, 2, 2, 10}},
               {MouseAction::WheelUp, MouseAction::WheelDown}}),
    [](const testing::TestParamInfo<Clicks>& info) { return std::string(info.param.name); });

// A 10-by-2 grid whose top row starts with the given characters; all other cells keep the grid's
// defaults.
win16::Grid Screen(const std::u32string& firstRow) {
  win16::Grid grid(10, 2);
  for (size_t i = 0; i < firstRow.size(); ++i) grid.at(int(i), 0).ch = firstRow[i];
  return grid;
}

TEST(ScreenImage, FlushesOnlyTheChangedCells) {
  const win16::Grid shown = Screen(U"Virus");
  EXPECT_TRUE(tui::ChangedCells(shown, shown).empty());
  win16::Grid next = Screen(U"Virgo");
  next.at(9, 1).role = win16::CellRole::ListSelectedFocus;
  // "Virus" and "Virgo" differ only in columns 3 and 4 of row 0, and a changed role alone, at
  // column 9 of row 1, also counts.
  EXPECT_EQ(tui::ChangedCells(shown, next),
            (std::vector<tui::CellPosition>{{3, 0}, {4, 0}, {9, 1}}));
  EXPECT_EQ(tui::ChangedCells(win16::Grid(), next).size(), 20u);  // nothing shown yet: every cell
}

TEST(ScreenImage, MarksTheWaitCursorInTheTopRightCorner) {
  win16::Grid grid(20, 2);
  EXPECT_EQ(tui::WithWaitMark(grid).rowText(0), "");
  grid.cursor = win16::CursorShape::Wait;
  const win16::Grid marked = tui::WithWaitMark(grid);
  // Thirteen spaces put "(wait)" in columns 13 to 18 of the 20, and the cell in the last column,
  // 19, carries the WaitState role.
  EXPECT_EQ(marked.rowText(0), "             (wait)");
  EXPECT_EQ(marked.at(19, 0).role, win16::CellRole::WaitState);
}

TEST(ScreenImage, NamesTheSizeOfATerminalTooSmall) {
  // Each dimension is checked on its own, so 79 columns fail even with 30 rows, and 23 rows fail
  // even with 80 columns.
  EXPECT_EQ(tui::TooSmallMessage(79, 30), "The terminal must be at least 80x24; it is 79x30.");
  EXPECT_FALSE(tui::IsLargeEnough(79, 30));
  EXPECT_FALSE(tui::IsLargeEnough(80, 23));
  EXPECT_TRUE(tui::IsLargeEnough(80, 24));
}

}  // namespace

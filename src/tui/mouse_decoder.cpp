/*
 * Turns one ncurses mouse report into zero or more desktop events, all at the report's cell, in
 * the order the checks run: wheel, press, release, then merged clicks. Button-1 presses go through
 * press, which keeps the cell and time of the last press so that a quick second press on the same
 * cell can become a double click.
 */
#include "tui/mouse_decoder.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace tui {

namespace {

using win16::MouseAction;
using win16::MouseInput;

// The mask is passed around as unsigned long, so it must fit there whole.
static_assert(sizeof(mmask_t) <= sizeof(unsigned long));

}  // namespace

std::vector<MouseInput> MouseDecoder::decode(unsigned long buttons, int col, int row, long long nowMs) {
  std::vector<MouseInput> out;
  const auto add = [&](MouseAction action) { out.push_back(MouseInput{col, row, action}); };
  if (buttons & BUTTON4_PRESSED) add(MouseAction::WheelUp);
  if (buttons & BUTTON5_PRESSED) add(MouseAction::WheelDown);
  if (buttons & BUTTON1_PRESSED) press(out, col, row, nowMs);
  if (buttons & BUTTON1_RELEASED) add(MouseAction::Up);
  // Merged reports, from a terminal or library that merges after all.
  if (buttons & BUTTON1_CLICKED) {
    press(out, col, row, nowMs);
    add(MouseAction::Up);
  }
  // A merged double or triple click is spread into Down, Up, DoubleClick, Up. The last press is
  // then forgotten, so the next press starts a new click.
  if (buttons & (BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED)) {
    add(MouseAction::Down);
    add(MouseAction::Up);
    add(MouseAction::DoubleClick);
    add(MouseAction::Up);
    havePress_ = false;
  }
  return out;
}

void MouseDecoder::press(std::vector<MouseInput>& out, int col, int row, long long nowMs) {
  // For example, a press at (5,3) at 1000 ms followed by one there at 1300 ms is a DoubleClick; at
  // 1500 ms it would be a Down, since 500 > 400.
  const bool again = havePress_ && col == lastCol_ && row == lastRow_ && nowMs - lastPressMs_ <= kDoubleClickMs;
  out.push_back(MouseInput{col, row, again ? MouseAction::DoubleClick : MouseAction::Down});
  // A third press starts a new click rather than another double click.
  havePress_ = !again;
  lastCol_ = col;
  lastRow_ = row;
  lastPressMs_ = nowMs;
}

}  // namespace tui

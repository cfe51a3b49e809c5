// Turns ncurses mouse reports into the desktop's mouse input. ncurses is
// asked not to merge clicks (mouseinterval 0), so presses and releases come
// at once; a press on the cell of the previous one within kDoubleClickMs is
// a double click.
#pragma once

#include <vector>

#include "win16/desktop.h"

namespace tui {

class MouseDecoder {
 public:
  static constexpr long kDoubleClickMs = 400;

  // buttons: an ncurses mmask_t; nowMs: a steady clock in milliseconds.
  std::vector<win16::MouseInput> decode(unsigned long buttons, int col, int row, long long nowMs);

 private:
  void press(std::vector<win16::MouseInput>& out, int col, int row, long long nowMs);

  bool havePress_ = false;
  int lastCol_ = 0, lastRow_ = 0;
  long long lastPressMs_ = 0;
};

}  // namespace tui

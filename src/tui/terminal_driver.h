// The desktop on a real terminal, through ncursesw: the composed grid in
// colour (or attributes), the keyboard with Alt as Esc prefix or Meta bit,
// the mouse, resizing, and a message instead of the desktop while the
// terminal is smaller than the dialogs need.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "tui/input_decoder.h"
#include "tui/mouse_decoder.h"
#include "tui/palette.h"
#include "win16/desktop.h"

namespace tui {

class TerminalDriver : public win16::DisplayDriver {
 public:
  // Takes over the terminal of standard input and output; throws
  // std::runtime_error when there is none. One driver at a time.
  TerminalDriver();
  ~TerminalDriver() override;
  TerminalDriver(const TerminalDriver&) = delete;
  TerminalDriver& operator=(const TerminalDriver&) = delete;

  // The desktop's size: the terminal's, but never below 80x24, so the
  // layout stays whole while a smaller terminal shows its message.
  int columns() const override;
  int rows() const override;
  void present(const win16::Grid& grid) override;
  std::optional<win16::InputEvent> nextEvent(bool wait) override;

  // Called when the terminal has changed size, before the Resize event goes out.
  void setResizeHandler(std::function<void()> handler) { resizeHandler_ = std::move(handler); }

  // Gives the terminal back: screen, echo and cursor. Safe to call again,
  // and from a signal handler or the fault hook.
  static void Restore();

 private:
  void setUpKeys();
  void showTooSmall();
  void drawCell(int col, int row, const win16::Cell& cell);
  void placeCursor(const win16::Grid& grid);
  void readMouse();
  void onResize();
  void takeDecodedKeys();
  void redrawAll();
  std::optional<win16::InputEvent> takeQueued();

  ColourDepth depth_ = ColourDepth::None;
  win16::Grid shown_;  // what the terminal shows now
  bool tooSmall_ = false;
  int cursorVisibility_ = -1;
  InputDecoder keys_;
  MouseDecoder mouse_;
  std::deque<win16::InputEvent> queue_;
  std::function<void()> resizeHandler_;
};

}  // namespace tui

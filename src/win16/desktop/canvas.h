// What a class painter draws with: the screen grid seen through one window.
// Coordinates are cells relative to the window's top-left cell; everything
// outside the clip (the window, within its parent's client area) is dropped.
#pragma once

#include <string_view>

#include "win16/desktop.h"

namespace win16 {

// A rectangle of cells: left/top inclusive, right/bottom exclusive.
struct CellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int col, int row) const { return col >= left && col < right && row >= top && row < bottom; }
  CellRect intersect(const CellRect& o) const;
};

class Canvas {
 public:
  // origin: the window's cell rectangle on the screen; clip: screen cells it may touch.
  Canvas(Grid& grid, HWND window, const CellRect& origin, const CellRect& clip);

  HWND window() const { return window_; }
  int width() const { return origin_.width(); }
  int height() const { return origin_.height(); }
  // Handy for choosing roles.
  bool enabled() const;
  bool focused() const;

  void put(int col, int row, char32_t ch, CellRole role, uint8_t attrs = 0);
  // ANSI (Windows-1252) bytes, one cell each; stops after maxWidth cells
  // (negative: at the window's right edge). Returns the cells drawn.
  int text(int col, int row, std::string_view ansi, CellRole role, uint8_t attrs = 0,
           int maxWidth = -1);
  // As text(), but "&x" draws x underlined and "&&" draws one '&'.
  int textWithMnemonic(int col, int row, std::string_view ansi, CellRole role, int maxWidth = -1);
  // The cells a mnemonic text takes.
  static int MnemonicTextWidth(std::string_view ansi);
  void fill(int col, int row, int width, int height, CellRole role, char32_t ch = U' ');
  // A single-line box frame (corners and edges) of that size.
  void frame(int col, int row, int width, int height, CellRole role);
  void hline(int col, int row, int width, CellRole role, char32_t ch = U'\u2500');
  void vline(int col, int row, int height, CellRole role, char32_t ch = U'\u2502');
  // Places the terminal's cursor (the caret of a focused edit).
  void setCaret(int col, int row);

 private:
  Grid& grid_;
  HWND window_;
  CellRect origin_;
  CellRect clip_;
};

// The character a Windows-1252 byte shows as.
char32_t AnsiToCodePoint(unsigned char c);

}  // namespace win16

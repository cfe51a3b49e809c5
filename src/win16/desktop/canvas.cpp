// Drawing into the screen grid through one window's clip.
#include <algorithm>
#include <array>

#include "desktop/canvas.h"
#include "win16/text.h"

namespace win16 {

namespace {

// Decodes one character of up to three UTF-8 bytes. Only the first byte is checked to tell ASCII
// from a sequence. An empty string gives '?', and a longer sequence gives U+FFFD.
char32_t DecodeUtf8(const std::string& s) {
  const auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(s[i])); };
  if (s.empty()) return U'?';
  if (b(0) < 0x80) return b(0);
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (s.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return U'\uFFFD';
}

}  // namespace

char32_t AnsiToCodePoint(unsigned char c) {
  // The table is built once, on the first call. Each byte is converted through text::AnsiToUtf8
  // and then decoded, so later calls only index the table.
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[size_t(i)] = DecodeUtf8(text::AnsiToUtf8(std::string(1, char(i))));
    return t;
  }();
  return table[c];
}

CellRect CellRect::intersect(const CellRect& o) const {
  // The result starts at the larger start and ends at the smaller end: {0,0,10,5} and {5,2,20,8}
  // give {5,2,10,5}. Disjoint rectangles give an all-zero rectangle, so the width and height are
  // never negative.
  CellRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  if (r.empty()) return CellRect{};
  return r;
}

// The clip is cut down to the grid, so put cannot write outside the grid even when the window
// reaches past the screen.
Canvas::Canvas(Grid& grid, HWND window, const CellRect& origin, const CellRect& clip)
    : grid_(grid), window_(window), origin_(origin),
      clip_(clip.intersect(CellRect{0, 0, grid.columns(), grid.rows()})) {}

bool Canvas::enabled() const { return IsWindowEnabled(window_) != FALSE; }
bool Canvas::focused() const { return GetFocus() == window_; }

// col and row are moved to screen coordinates by origin, then tested against the clip. Cells
// outside the clip are skipped without notice.
void Canvas::put(int col, int row, char32_t ch, CellRole role, uint8_t attrs) {
  const int x = origin_.left + col;
  const int y = origin_.top + row;
  if (clip_.contains(x, y)) grid_.at(x, y) = Cell{ch, role, attrs};
}

int Canvas::text(int col, int row, std::string_view ansi, CellRole role, uint8_t attrs, int maxWidth) {
  // A negative maxWidth runs to the window's right edge: width 20 and col 5 give 15 cells. The
  // count returned includes cells that the clip dropped.
  const int limit = maxWidth < 0 ? std::max(0, width() - col) : maxWidth;
  const int count = std::min<int>(limit, int(ansi.size()));
  for (int i = 0; i < count; ++i) put(col + i, row, AnsiToCodePoint(static_cast<unsigned char>(ansi[size_t(i)])), role, attrs);
  return count;
}

int Canvas::textWithMnemonic(int col, int row, std::string_view ansi, CellRole role, int maxWidth) {
  const int limit = maxWidth < 0 ? std::max(0, width() - col) : maxWidth;
  int drawn = 0;
  // The limit counts cells drawn, not bytes, so "&&" uses two bytes but only one cell.
  for (size_t i = 0; i < ansi.size() && drawn < limit; ++i) {
    uint8_t attrs = 0;
    if (ansi[i] == '&') {
      if (i + 1 >= ansi.size()) break;
      ++i;
      if (ansi[i] != '&') attrs = kAttrUnderline;
    }
    put(col + drawn, row, AnsiToCodePoint(static_cast<unsigned char>(ansi[i])), role, attrs);
    ++drawn;
  }
  return drawn;
}

// Parses the same way as textWithMnemonic without drawing: "&File" is 4 cells and "a&&b" is 3.
int Canvas::MnemonicTextWidth(std::string_view ansi) {
  int width = 0;
  for (size_t i = 0; i < ansi.size(); ++i) {
    if (ansi[i] == '&') {
      if (i + 1 >= ansi.size()) break;
      ++i;
    }
    ++width;
  }
  return width;
}

void Canvas::fill(int col, int row, int w, int h, CellRole role, char32_t ch) {
  for (int y = row; y < row + h; ++y)
    for (int x = col; x < col + w; ++x) put(x, y, ch, role);
}

void Canvas::hline(int col, int row, int w, CellRole role, char32_t ch) {
  for (int x = col; x < col + w; ++x) put(x, row, ch, role);
}

void Canvas::vline(int col, int row, int h, CellRole role, char32_t ch) {
  for (int y = row; y < row + h; ++y) put(col, y, ch, role);
}

void Canvas::frame(int col, int row, int w, int h, CellRole role) {
  // A single row gets only a horizontal line, and a single column only a vertical one. For width 2
  // the edge lines are empty and the corners touch.
  if (w <= 0 || h <= 0) return;
  if (h == 1) return hline(col, row, w, role);
  if (w == 1) return vline(col, row, h, role);
  hline(col + 1, row, w - 2, role);
  hline(col + 1, row + h - 1, w - 2, role);
  vline(col, row + 1, h - 2, role);
  vline(col + w - 1, row + 1, h - 2, role);
  put(col, row, U'\u250C', role);
  put(col + w - 1, row, U'\u2510', role);
  put(col, row + h - 1, U'\u2514', role);
  put(col + w - 1, row + h - 1, U'\u2518', role);
}

void Canvas::setCaret(int col, int row) {
  const int x = origin_.left + col;
  const int y = origin_.top + row;
  // A caret outside the clip leaves the grid's caret where it was.
  if (clip_.contains(x, y)) grid_.caret = std::make_pair(x, y);
}

}  // namespace win16

/*
 * Reads a screen dump by first decoding each UTF-8 row into code points, so that one element is
 * one terminal cell, then finding frames by their box-drawing corners and borders. DialogBox finds
 * a caption in a top border and follows the frame's sides down with BottomOf. DialogFault then
 * checks the bottom border, walks the interior with BoxesInside for nested boxes and bracketed
 * buttons, and looks for each wanted text with Holds. Inside turns a box's interior back into
 * UTF-8, and KeyLineFault looks only at the second-to-last row. At reads any cell outside the rows
 * as a space.
 */
#include "screen_check.h"

#include <sstream>

namespace viruslist_test {

namespace {

using Text = std::u32string;

// The lead byte alone sets the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three, else
// four, and the continuation bytes' top bits are not checked. "Ä" as C3 84 gives (0x03 << 6) |
// 0x04 = 0xC4. A sequence cut off at the end keeps only the bits read so far, and the index still
// moves past it.
Text Decode(const std::string& utf8) {
  Text out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + size_t(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

std::vector<Text> Decode(const std::vector<std::string>& rows) {
  std::vector<Text> out;
  for (const std::string& row : rows) out.push_back(Decode(row));
  return out;
}

// A negative position, a row past the last or a column past a short row's end all read as a space,
// so the scanners can step over edges without their own bounds checks.
char32_t At(const std::vector<Text>& rows, int col, int row) {
  if (row < 0 || row >= int(rows.size()) || col < 0 || col >= int(rows[size_t(row)].size())) return U' ';
  return rows[size_t(row)][size_t(col)];
}

// The Unicode Box Drawing block, U+2500 to U+257F.
bool IsBoxDrawing(char32_t c) { return c >= 0x2500 && c <= 0x257F; }

std::string Where(int col, int row) { return " at column " + std::to_string(col) + ", row " + std::to_string(row); }

// Follows a box down from its top-left corner: the row of its bottom-left
// corner, or -1 when a side is broken first.
int BottomOf(const std::vector<Text>& rows, int left, int right, int top) {
  for (int row = top + 1; row < int(rows.size()); ++row) {
    const char32_t l = At(rows, left, row), r = At(rows, right, row);
    // Both bottom corners must appear on the same row; until then both columns must hold vertical
    // lines, and running past the last row also gives -1.
    if (l == U'\u2514' && r == U'\u2518') return row;
    if (l != U'\u2502' || r != U'\u2502') return -1;
  }
  return -1;
}

// Each interior row is sliced from the left border's column for right - left cells, so with left 2
// and right 10 columns 2 to 9 are searched. A text wrapped over two rows is not found.
bool Holds(const std::vector<Text>& rows, const Box& box, const Text& wanted) {
  for (int row = box.top + 1; row < box.bottom; ++row)
    if (rows[size_t(row)].substr(size_t(box.left), size_t(box.right - box.left)).find(wanted) != Text::npos)
      return true;
  return false;
}

// Interior cells are scanned row by row, and the first fault is returned with its position; an
// empty string means none was found.
std::string BoxesInside(const std::vector<Text>& rows, const Box& box) {
  for (int row = box.top + 1; row < box.bottom; ++row) {
    for (int col = box.left + 1; col < box.right; ++col) {
      const char32_t c = At(rows, col, row);
      if (c == U'[') {
        int end = col + 1;
        while (end < box.right && At(rows, end, row) != U']' && !IsBoxDrawing(At(rows, end, row))) ++end;
        // The search for "]" stops at the outer right border or at any box-drawing character, so a
        // button running into a border or a nested frame counts as cut.
        if (At(rows, end, row) != U']') return "a button is cut" + Where(col, row);
      }
      if (c != U'\u250C') continue;
      int right = col + 1;
      while (right < box.right && At(rows, right, row) != U'\u2510') ++right;
      // A nested top-right corner must lie before the outer right border.
      if (right >= box.right) return "a box has no top-right corner" + Where(col, row);
      const int bottom = BottomOf(rows, col, right, row);
      // The nested box must close above the outer frame's bottom row.
      if (bottom < 0 || bottom >= box.bottom) return "a box is not closed" + Where(col, row);
      for (int x = col + 1; x < right; ++x)
        if (At(rows, x, bottom) != U'\u2500') return "a box's bottom border is broken" + Where(x, bottom);
    }
  }
  return "";
}

}  // namespace

std::vector<std::string> SplitRows(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// The caption is matched with a space on each side, as it sits in a top border. Only a row where
// the run of horizontal lines around it ends in ┌ on the left and ┐ on the right counts as a
// frame. The first frame that is closed and holds `text` is returned; failing that, the first
// frame found, even an unclosed one; with none, all fields stay -1. An empty `text` matches any
// closed frame with at least one interior row.
Box DialogBox(const std::vector<std::string>& utf8Rows, const std::string& caption, const std::string& text) {
  const std::vector<Text> rows = Decode(utf8Rows);
  const Text title = Decode(" " + caption + " ");
  Box first;
  for (int row = 0; row < int(rows.size()); ++row) {
    const size_t at = rows[size_t(row)].find(title);
    if (at == Text::npos) continue;
    // left starts one cell before the caption and right one cell after it; both are then moved
    // outward over horizontal lines.
    int left = int(at) - 1, right = int(at + title.size());
    while (left >= 0 && At(rows, left, row) == U'\u2500') --left;
    while (right < int(rows[size_t(row)].size()) && At(rows, right, row) == U'\u2500') ++right;
    if (At(rows, left, row) != U'\u250C' || At(rows, right, row) != U'\u2510') continue;
    const Box box{left, row, right, BottomOf(rows, left, right, row)};
    if (box.bottom >= 0 && Holds(rows, box, Decode(text))) return box;
    // Set only while no frame has been recorded, so later non-matching frames never replace the
    // first.
    if (first.top < 0) first = box;
  }
  return first;
}

std::string DialogFault(const std::vector<std::string>& utf8Rows, const std::string& caption,
                        const std::vector<std::string>& texts) {
  // Only the first text chooses among frames with the same caption; every text is checked
  // afterwards.
  const Box box = DialogBox(utf8Rows, caption, texts.empty() ? "" : texts.front());
  if (box.top < 0) return "no dialog \"" + caption + "\" with a whole caption row";
  if (box.bottom < 0) return "the frame of \"" + caption + "\" is not closed";
  const std::vector<Text> rows = Decode(utf8Rows);
  // The bottom border must be unbroken between the corners, which BottomOf does not check.
  for (int col = box.left + 1; col < box.right; ++col)
    if (At(rows, col, box.bottom) != U'\u2500') return "the bottom border is broken" + Where(col, box.bottom);
  if (std::string fault = BoxesInside(rows, box); !fault.empty()) return fault;
  for (const std::string& text : texts)
    if (!Holds(rows, box, Decode(text))) return "\"" + text + "\" is not shown whole";
  return "";
}

// Each interior cell is written back as one to three UTF-8 bytes, and cells past a short row come
// back as spaces, so every line holds right - left - 1 characters. With top -1 the loop never runs
// and the result is empty.
std::vector<std::string> Inside(const std::vector<std::string>& utf8Rows, const Box& box) {
  std::vector<std::string> inside;
  const std::vector<Text> rows = Decode(utf8Rows);
  for (int row = box.top + 1; box.top >= 0 && row < box.bottom; ++row) {
    std::string line;
    for (int col = box.left + 1; col < box.right; ++col) {
      const char32_t c = At(rows, col, row);
      if (c < 0x80) line += char(c);
      else if (c < 0x800) line += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
      else line += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    }
    inside.push_back(line);
  }
  return inside;
}

// The key line is taken to be the second-to-last row, above the bottom border, and its first and
// last cells are skipped as side borders. Any box-drawing character between them counts as a
// covering dialog. A line of fewer than three cells, or of only spaces, is empty.
std::string KeyLineFault(const std::vector<std::string>& utf8Rows) {
  const std::vector<Text> rows = Decode(utf8Rows);
  if (rows.size() < 2) return "no screen";
  const Text& line = rows[rows.size() - 2];
  if (line.size() < 3) return "the key line is empty";
  bool words = false;
  for (size_t col = 1; col + 1 < line.size(); ++col) {
    if (IsBoxDrawing(line[col])) return "a dialog covers the key line";
    words = words || line[col] != U' ';
  }
  return words ? "" : "the key line is empty";
}

}  // namespace viruslist_test

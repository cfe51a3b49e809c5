/*
 * Turns a control's ANSI text into glyphs and lays them out in rows of cells. ParseControlText
 * turns '&' prefixes into underline flags. LayOutLines splits the glyphs at line feeds and expands
 * tabs; with word wrap it passes each paragraph to WrapParagraph, and JoinOverflow folds any lines
 * past maxLines back into the last allowed line. FirstLineOfText runs both steps on a window's
 * text, and DrawGlyphs puts a line on a Canvas one cell per glyph.
 */
#include "controls/text_layout.h"

#include <algorithm>

#include "user/window.h"

namespace win16::controls {

namespace {
// A tab always moves at least one column: from column 3 it goes to 8, and from column 8 it goes to
// 16.
constexpr int kStaticTabColumns = 8;

bool IsSpace(const Glyph& g) { return g.ch == ' '; }

// Splits one paragraph into lines of at most `width` glyphs.
void WrapParagraph(const GlyphLine& para, size_t width, std::vector<GlyphLine>* out) {
  GlyphLine line;
  size_t i = 0;
  const size_t n = para.size();
  // Spaces at the start of a paragraph stay; spaces at a break go.
  while (i < n) {
    size_t spaceEnd = i;
    while (spaceEnd < n && IsSpace(para[spaceEnd])) ++spaceEnd;
    size_t wordEnd = spaceEnd;
    while (wordEnd < n && !IsSpace(para[wordEnd])) ++wordEnd;
    const size_t spaces = spaceEnd - i, word = wordEnd - spaceEnd;
    // A word fits when it fits together with the spaces before it. With width 10 and "hello" on
    // the line, " world" needs 5+1+5 = 11 cells, so it moves to the next line.
    if (line.size() + spaces + word <= width) {
      line.insert(line.end(), para.begin() + i, para.begin() + wordEnd);
    } else {
      // On a break, the spaces before the word are dropped, because copying starts at spaceEnd.
      if (!line.empty()) out->push_back(std::move(line));
      line.clear();
      size_t from = spaceEnd;
      // A word wider than the whole width is cut into full-width pieces. With width 4, a 10-glyph
      // word gives two lines of 4, and the last 2 glyphs start the new line.
      while (wordEnd - from > width) {
        out->push_back(GlyphLine(para.begin() + from, para.begin() + from + width));
        from += width;
      }
      line.assign(para.begin() + from, para.begin() + wordEnd);
    }
    i = wordEnd;
  }
  while (!line.empty() && IsSpace(line.back())) line.pop_back();
  // Trailing spaces come off the last line. That line is always pushed, so an empty paragraph
  // still yields one empty line.
  out->push_back(std::move(line));
}
// Puts the lines from `last` on back into line `last`, rejoined by the
// spaces the wrapping took out.
void JoinOverflow(std::vector<GlyphLine>* lines, size_t last) {
  GlyphLine& joined = (*lines)[last];
  for (size_t i = last + 1; i < lines->size(); ++i) {
    // Exactly one space goes between each pair of joined lines.
    joined.push_back({' ', false});
    joined.insert(joined.end(), (*lines)[i].begin(), (*lines)[i].end());
  }
  lines->resize(last + 1);
}
}  // namespace

// With prefixes on, '&' uses the next byte and underlines it unless that byte is '&'. A final lone
// '&' ends the loop without adding a glyph.
GlyphLine ParseControlText(std::string_view ansi, bool prefixes) {
  GlyphLine glyphs;
  glyphs.reserve(ansi.size());
  for (size_t i = 0; i < ansi.size(); ++i) {
    auto c = static_cast<unsigned char>(ansi[i]);
    if (prefixes && c == '&') {
      if (++i >= ansi.size()) break;
      c = static_cast<unsigned char>(ansi[i]);
      glyphs.push_back({c, c != '&'});
      continue;
    }
    glyphs.push_back({c, false});
  }
  return glyphs;
}

std::vector<GlyphLine> LayOutLines(const GlyphLine& glyphs, int width, bool wordWrap, int maxLines) {
  // maxLines of 0 or below still allows one line.
  const size_t limit = static_cast<size_t>(std::max(maxLines, 1));
  std::vector<GlyphLine> lines;
  GlyphLine para;
  auto finish = [&] {
    const size_t first = lines.size();
    if (wordWrap && width > 0)
      WrapParagraph(para, static_cast<size_t>(width), &lines);
    else
      lines.push_back(para);
    para.clear();
    if (lines.size() > limit && first < limit) JoinOverflow(&lines, limit - 1);
  };
  for (const Glyph& g : glyphs) {
    // Once the limit is reached, all remaining glyphs are ignored.
    if (lines.size() >= limit) break;
    // '\r' is dropped, so CR LF counts as a single break.
    if (g.ch == '\r') continue;
    if (g.ch == '\n') {
      finish();
    } else if (g.ch == '\t') {
      // Tab stops count from the start of the unwrapped paragraph, not from the start of the
      // wrapped line the tab ends up on.
      size_t stop = (para.size() / kStaticTabColumns + 1) * kStaticTabColumns;
      para.resize(stop, Glyph{' ', false});
    } else {
      para.push_back(g);
    }
  }
  // The text after the last line feed is laid out too, so "a\n" gives two lines with the second
  // one empty.
  if (lines.size() < limit) finish();
  return lines;
}

GlyphLine FirstLineOfText(HWND wnd) {
  // wnd must have a window record. With width 0, no wrap and one line, the result is the text up
  // to the first line feed, with tabs expanded.
  const auto lines = LayOutLines(ParseControlText(user::FindWindowRecord(wnd)->text, true), 0, false, 1);
  return lines.empty() ? GlyphLine() : lines.front();
}

void DrawGlyphs(Canvas& canvas, int col, int row, const GlyphLine& line, CellRole role) {
  for (const Glyph& g : line) {
    // Each glyph takes one cell. Cells outside the canvas's clip are dropped by put.
    canvas.put(col++, row, AnsiToCodePoint(g.ch), role, g.underline ? kAttrUnderline : 0);
  }
}

}  // namespace win16::controls

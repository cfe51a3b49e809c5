// Laying out control texts in cells: '&' mnemonics, line feeds, tabs and
// word wrapping, as statics and buttons show their texts.
#pragma once

#include <string_view>
#include <vector>

#include "desktop/canvas.h"

namespace win16::controls {

struct Glyph {
  unsigned char ch;
  bool underline;
};
using GlyphLine = std::vector<Glyph>;

// One glyph per shown character. With prefixes on, "&x" is an underlined x
// and "&&" one '&'; a lone '&' at the end shows nothing.
GlyphLine ParseControlText(std::string_view ansi, bool prefixes);

// Splits at line feeds ('\r' is dropped, tabs advance to 8-column stops),
// then, with wordWrap, breaks lines between words to fit `width` cells; a
// word wider than the whole width is broken inside. At most maxLines lines:
// when wrapping needs more, the last one carries on unwrapped with the rest
// of its paragraph, so a text laid out for a narrower font loses only what
// runs past the edge, not whole words.
std::vector<GlyphLine> LayOutLines(const GlyphLine& glyphs, int width, bool wordWrap, int maxLines = 0x7FFF);

// The first line of a window's text, '&' mnemonics parsed: a button's label.
GlyphLine FirstLineOfText(HWND wnd);

// Draws a line; underlined glyphs get the underline attribute.
void DrawGlyphs(Canvas& canvas, int col, int row, const GlyphLine& line, CellRole role);

}  // namespace win16::controls

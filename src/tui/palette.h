// The look of each cell role on the terminal: Windows 3.1 colours where the
// terminal has colours, attributes alone where it has none.
#pragma once

#include <cstdint>

#include "win16/desktop.h"

namespace tui {

// A terminal colour by its curses number; -1 for none.
struct RoleLook {
  short foreground = -1, background = -1;
  unsigned attrs = 0;  // curses A_* bits
};

enum class ColourDepth { None, Eight, Sixteen };

// Sets up one colour pair per role (call after start_color).
void InitPalette(ColourDepth depth);
// The curses attributes (colour pair included) of a cell: its role's look
// and the cell's own underline, bold and reverse bits.
unsigned CellAttributes(win16::CellRole role, uint8_t cellAttrs, ColourDepth depth);
// What a role looks like at that depth.
RoleLook LookOf(win16::CellRole role, ColourDepth depth);

}  // namespace tui

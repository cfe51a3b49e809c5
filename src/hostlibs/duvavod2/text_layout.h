// Breaking ANSI text into display lines of one cell per byte.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Splits text at its line feeds (a carriage return before one is dropped),
// expands tabs to stops every 8 cells, and wraps lines wider than `width` at
// their last space (a word wider than a line is cut). An empty text gives
// one empty line; a line feed at the end starts no further line.
std::vector<std::string> LayoutLines(const std::string& text, size_t width);

// The widest line's width.
size_t WidestLine(const std::vector<std::string>& lines);

/*
 * TabStops turns stops in dialog units into columns, four units to a column. expand replaces each
 * tab with spaces up to the next stop. With no stops, tabs fall every 8 columns; one stop repeats
 * at its own interval; with several, the stops are used in order, and past the last stop a tab
 * advances one column.
 */
#include "controls/tab_stops.h"

#include <algorithm>

namespace win16::controls {

namespace {
constexpr int kDialogUnitsPerColumn = 4;
constexpr int kDefaultTabUnits = 32;

int ColumnsOf(int dialogUnits) { return dialogUnits / kDialogUnitsPerColumn; }

// The next multiple of `every` columns after `column`; a stop narrower than a
// column still advances by one, so a tab never vanishes.
int NextMultiple(int column, int every) {
  every = std::max(every, 1);
  return (column / every + 1) * every;
}
}  // namespace

int TabStops::nextStop(int column) const {
  if (stops_.empty()) return NextMultiple(column, ColumnsOf(kDefaultTabUnits));
  if (stops_.size() == 1) return NextMultiple(column, ColumnsOf(stops_[0]));
  for (int stop : stops_) {
    if (ColumnsOf(stop) > column) return ColumnsOf(stop);
  }
  return column + 1;
}

std::string TabStops::expand(std::string_view line, int width) const {
  std::string out;
  out.reserve(line.size());
  size_t lastPadStart = 0, lastPad = 0;
  for (char c : line) {
    if (c != '\t') {
      out.push_back(c);
      continue;
    }
    const int column = static_cast<int>(out.size());
    lastPadStart = out.size();
    lastPad = static_cast<size_t>(nextStop(column) - column);
    out.append(lastPad, ' ');
  }
  // Only the last tab's padding shrinks, to one space at least: width 10, out 14, lastPad 6 erases
  // 4.
  if (width >= 0 && lastPad > 1 && out.size() > static_cast<size_t>(width)) {
    const size_t excess = out.size() - static_cast<size_t>(width);
    out.erase(lastPadStart, std::min(excess, lastPad - 1));
  }
  return out;
}

}  // namespace win16::controls

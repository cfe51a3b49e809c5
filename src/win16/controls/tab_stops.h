// List box tab stops: kept in dialog units, expanded to cell columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16::controls {

class TabStops {
 public:
  // No stops: every 32 dialog units. One stop: every that many units.
  // Several: at each of them, then a tab past the last one is one space.
  void set(std::vector<int> dialogUnits) { stops_ = std::move(dialogUnits); }

  // The line with each tab replaced by spaces up to the next stop, counting
  // columns from the start of the line (4 dialog units per column). When the
  // text after the last tab would run past `width` columns, that tab gives up
  // spaces (keeping one) so the line stays whole: cells are wider than the
  // proportional font the stops were chosen for.
  std::string expand(std::string_view line, int width = -1) const;

 private:
  int nextStop(int column) const;

  std::vector<int> stops_;
};

}  // namespace win16::controls

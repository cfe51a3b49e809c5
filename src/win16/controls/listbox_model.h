// The state of a single-selection list box apart from its window: lines with
// item data, selection, top line, tab stops, and the searches its keyboard
// and messages need. Indexes are ints with -1 for "none", as the messages use.
#pragma once

#include <string>
#include <string_view>

#include "controls/line_store.h"
#include "controls/tab_stops.h"
#include "win16/types.h"

namespace win16::controls {

class ListBoxModel {
 public:
  static constexpr int kNone = -1;
  static constexpr int kError = -1;       // LB_ERR
  static constexpr int kErrorSpace = -2;  // LB_ERRSPACE

  explicit ListBoxModel(bool sorted = false) : sorted_(sorted) {}

  int count() const { return static_cast<int>(lines_.size()); }
  bool valid(int index) const { return index >= 0 && index < count(); }
  std::string_view text(int index) const { return lines_.text(static_cast<size_t>(index)); }
  DWORD data(int index) const { return lines_.data(static_cast<size_t>(index)); }
  void setData(int index, DWORD value) { lines_.setData(static_cast<size_t>(index), value); }

  // Sorted lists place the line in lstrcmpi order; others append.
  // Returns the new index or kErrorSpace.
  int add(std::string_view text);
  // -1 appends. Returns the new index, kError for a bad index, kErrorSpace.
  int insert(int index, std::string_view text);
  // Returns the lines left, or kError for a bad index.
  int remove(int index);
  void reset();

  int selection() const { return selection_; }
  // kNone clears; false (and no change) for an index out of range.
  bool select(int index);

  int top() const { return top_; }
  // Clamped so the last page stays full; false for a bad index.
  bool setTop(int index, int visibleRows);
  // Scrolls the least needed so `index` is among the visible rows.
  void keepVisible(int index, int visibleRows);
  // Moves the top by `delta` lines, clamped.
  void scrollBy(int delta, int visibleRows);
  int maxTop(int visibleRows) const;

  // The first line after `after` (kNone: from the start) that begins with
  // `prefix`, ignoring case, wrapping round; kError when none does.
  int findPrefix(int after, std::string_view prefix) const;
  // Type-ahead: the next line after the selection whose first character is
  // `c`, ignoring case, wrapping round; kNone when none is.
  int nextStartingWith(unsigned char c) const;
  // A character typed into the list at `time` (ms): typed within a second of
  // the one before, it lengthens the prefix searched for from the selection
  // on; alone (or repeating one letter) it steps to the next line with it.
  int typeAhead(unsigned char c, DWORD time);
  // The selection a navigation key leads to (Up, Down, Home, End, PgUp,
  // PgDn as virtual keys); kNone for any other key or an empty list.
  int keyTarget(unsigned virtualKey, int visibleRows) const;

  TabStops& tabStops() { return tabStops_; }
  const TabStops& tabStops() const { return tabStops_; }

 private:
  int sortedPosition(std::string_view text) const;
  void fixTop();

  LineStore lines_;
  TabStops tabStops_;
  bool sorted_;
  int selection_ = kNone;
  int top_ = 0;
  std::string typed_;
  DWORD typedAt_ = 0;
};

}  // namespace win16::controls

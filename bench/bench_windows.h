// Windows the cases draw and read: a dialog-like host window with a list box
// of list lines, as the Virus List shows them.
#pragma once

#include <string>
#include <vector>

#include "bench_env.h"

namespace bench {

// List lines "name<TAB>infects word" of the file's first `count` records,
// going round the file again when it has fewer.
std::vector<std::string> ListLines(const DataPair& pair, unsigned count);

// A visible top-level window with a caption, destroyed with its children.
class HostWindow {
 public:
  explicit HostWindow(const std::string& caption);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  HWND get() const { return wnd_; }

  // A child list box as the Virus List makes its category lists: border,
  // scroll bar, notify, tab stop at the infects column.
  HWND AddListBox(INT id);
  HWND AddStatic(INT id, const std::string& text);

 private:
  HWND wnd_;
};

// Appends the lines, each with item data 0.
void AddLines(HWND listBox, const std::vector<std::string>& lines);

}  // namespace bench

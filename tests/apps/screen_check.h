// Reading a dumped or captured screen the way a user looks at it: is the
// dialog in front whole, every box inside it closed, every button and text
// uncut, and the key line in sight?
#pragma once

#include <string>
#include <vector>

namespace viruslist_test {

// The screen's rows as UTF-8, one string a row.
std::vector<std::string> SplitRows(const std::string& screen);

// "" when the dialog with this caption shows whole: its frame closed on all
// four sides, every box inside it (group boxes, frames, lists) closed, every
// "[" of a button closed on its row, and each of `texts` inside it (the
// first tells it from other frames with that caption).
// Otherwise what is wrong.
std::string DialogFault(const std::vector<std::string>& rows, const std::string& caption,
                        const std::vector<std::string>& texts);

// The columns and rows of the frame with that caption that holds `text`:
// left, top, right, bottom (all -1 when there is none; bottom -1 when the
// frame is not closed).
struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;
};
Box DialogBox(const std::vector<std::string>& rows, const std::string& caption, const std::string& text = "");

// What lies inside a box's frame, one string a row.
std::vector<std::string> Inside(const std::vector<std::string>& rows, const Box& box);

// "" when the row above the main window's bottom border is a key line that
// no dialog covers.
std::string KeyLineFault(const std::vector<std::string>& rows);

}  // namespace viruslist_test

// The state of a single-line edit control apart from its window: the text,
// the caret and selection, the length limit, and the horizontal scroll.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace win16::controls {

class EditModel {
 public:
  static constexpr size_t kDefaultLimit = 30000;

  const std::string& text() const { return text_; }
  // Replaces the whole text (WM_SETTEXT): caret at the start, no selection.
  // Longer text than the limit is kept, as the platform does for programs.
  void setText(std::string_view text);

  size_t caret() const { return caret_; }
  size_t selectionStart() const { return std::min(anchor_, caret_); }
  size_t selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  // Positions past the end are taken as the end; the caret goes to `end`.
  void setSelection(size_t start, size_t end);
  void clearSelection() { anchor_ = caret_; }

  void setLimit(size_t limit) { limit_ = limit; }

  // Editing by the user; each returns true when the text changed.
  bool typeChar(char c);  // replaces the selection; refused past the limit
  bool backspace();
  bool deleteForward();
  // Ctrl+U and Ctrl+K as shells have them: the text before or after the caret goes.
  bool deleteToStart();
  bool deleteToEnd();

  // Caret moves by the user. Without `extend` they drop the selection (an
  // arrow first goes to that end of it); with it they stretch it.
  void moveLeft(bool extend);
  void moveRight(bool extend);
  void moveHome(bool extend) { moveTo(0, extend); }
  void moveEnd(bool extend) { moveTo(text_.size(), extend); }
  void moveTo(size_t position, bool extend);

  // What is drawn: the text, or one mask character per character.
  std::string displayText(char passwordChar) const;

  // First character shown; kept so the caret stays inside `width` columns.
  size_t scroll() const { return scroll_; }
  void scrollToCaret(size_t width);

 private:
  void placeCaret(size_t position);
  bool eraseSelection();

  std::string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t limit_ = kDefaultLimit;
  size_t scroll_ = 0;
};

}  // namespace win16::controls

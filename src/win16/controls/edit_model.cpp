/*
 * Implements EditModel's editing. Positions are byte offsets into text_, and anchor_ and caret_
 * bound the selection in either order. Edits that remove a selection go through eraseSelection,
 * and most changes land the caret through placeCaret, which clamps it to the text and collapses
 * the selection.
 */
#include "controls/edit_model.h"

#include <algorithm>

namespace win16::controls {

void EditModel::setText(std::string_view text) {
  text_.assign(text);
  caret_ = anchor_ = scroll_ = 0;
}

void EditModel::setSelection(size_t start, size_t end) {
  // Each end is clamped on its own, so a start greater than the end makes a backward selection
  // with the caret at the lower end.
  anchor_ = std::min(start, text_.size());
  caret_ = std::min(end, text_.size());
}

void EditModel::placeCaret(size_t position) { caret_ = anchor_ = std::min(position, text_.size()); }

bool EditModel::eraseSelection() {
  if (!hasSelection()) return false;
  size_t start = selectionStart();
  text_.erase(start, selectionEnd() - start);
  placeCaret(start);
  return true;
}

bool EditModel::typeChar(char c) {
  // The limit counts what remains after the selection is replaced: with limit 5, text "abcde" and
  // two characters selected, kept is 3, so typing succeeds.
  const size_t kept = text_.size() - (selectionEnd() - selectionStart());
  if (kept >= limit_) return false;
  eraseSelection();
  text_.insert(caret_, 1, c);
  placeCaret(caret_ + 1);
  return true;
}

bool EditModel::backspace() {
  if (eraseSelection()) return true;
  if (caret_ == 0) return false;
  text_.erase(caret_ - 1, 1);
  placeCaret(caret_ - 1);
  return true;
}

bool EditModel::deleteForward() {
  if (eraseSelection()) return true;
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, 1);
  return true;
}

bool EditModel::deleteToStart() {
  if (caret_ == 0) return false;
  text_.erase(0, caret_);
  placeCaret(0);
  return true;
}

bool EditModel::deleteToEnd() {
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_);
  // Placing the caret at its own position drops any selection that reached into the erased part.
  placeCaret(caret_);
  return true;
}

void EditModel::moveTo(size_t position, bool extend) {
  position = std::min(position, text_.size());
  if (extend)
    caret_ = position;
  else
    placeCaret(position);
}

void EditModel::moveLeft(bool extend) {
  if (hasSelection() && !extend)
    placeCaret(selectionStart());
  else
    moveTo(caret_ == 0 ? 0 : caret_ - 1, extend);
}

void EditModel::moveRight(bool extend) {
  if (hasSelection() && !extend)
    placeCaret(selectionEnd());
  else
    moveTo(caret_ + 1, extend);
}

std::string EditModel::displayText(char passwordChar) const {
  if (passwordChar == 0) return text_;
  return std::string(text_.size(), passwordChar);
}

void EditModel::scrollToCaret(size_t width) {
  width = std::max<size_t>(width, 1);
  // A shortened text can leave the scroll past its end, so the scroll is pulled back first.
  scroll_ = std::min(scroll_, text_.size());
  if (caret_ < scroll_)
    scroll_ = caret_;
  else if (caret_ >= scroll_ + width)
    scroll_ = caret_ - width + 1;
}

}  // namespace win16::controls

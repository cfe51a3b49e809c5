#include "controls/listbox_model.h"

#include <algorithm>
#include <string>

#include "win16/text.h"
#include "win16/user.h"

namespace win16::controls {

namespace {
bool StartsWithNoCase(std::string_view line, std::string_view prefix) {
  if (prefix.size() > line.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (text::AnsiToLowerChar(static_cast<unsigned char>(line[i])) !=
        text::AnsiToLowerChar(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}
}  // namespace

// E.g. with lines "a","b","b","c", adding "B" compares <= 0 against a, b and b, so low ends at 3,
// after both b's.
int ListBoxModel::sortedPosition(std::string_view text) const {
  // Upper bound: equal lines keep the order they were added in.
  const std::string key(text);
  int low = 0, high = count();
  while (low < high) {
    int mid = low + (high - low) / 2;
    if (text::CompareAnsiNoCase(std::string(this->text(mid)), key) <= 0)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

int ListBoxModel::add(std::string_view text) {
  return insert(sorted_ ? sortedPosition(text) : count(), text);
}

int ListBoxModel::insert(int index, std::string_view text) {
  if (index == -1) index = count();
  if (index < 0 || index > count()) return kError;
  if (!lines_.insert(static_cast<size_t>(index), text)) return kErrorSpace;
  // Inserting at or above the selected line pushes it down one; kNone (-1) is never >= a valid
  // index.
  if (selection_ >= index) ++selection_;
  return index;
}

int ListBoxModel::remove(int index) {
  if (!valid(index)) return kError;
  lines_.erase(static_cast<size_t>(index));
  if (selection_ == index)
    selection_ = kNone;
  else if (selection_ > index)
    --selection_;
  // A line removed above the top moves the top up so the same lines stay shown.
  if (top_ > index) --top_;
  fixTop();
  return count();
}

void ListBoxModel::reset() {
  lines_.clear();
  selection_ = kNone;
  top_ = 0;
}

bool ListBoxModel::select(int index) {
  if (index != kNone && !valid(index)) return false;
  selection_ = index;
  return true;
}

int ListBoxModel::maxTop(int visibleRows) const {
  // E.g. 10 lines and 4 rows give 6, so the last page stays full.
  return std::max(0, count() - std::max(visibleRows, 1));
}

bool ListBoxModel::setTop(int index, int visibleRows) {
  if (!valid(index)) return false;
  top_ = std::min(index, maxTop(visibleRows));
  return true;
}

void ListBoxModel::keepVisible(int index, int visibleRows) {
  if (!valid(index)) return;
  visibleRows = std::max(visibleRows, 1);
  if (index < top_)
    top_ = index;
  else if (index >= top_ + visibleRows)
    top_ = index - visibleRows + 1;
}

void ListBoxModel::scrollBy(int delta, int visibleRows) {
  top_ = std::clamp(top_ + delta, 0, maxTop(visibleRows));
}

void ListBoxModel::fixTop() { top_ = std::clamp(top_, 0, std::max(0, count() - 1)); }

int ListBoxModel::findPrefix(int after, std::string_view prefix) const {
  const int n = count();
  if (n == 0) return kError;
  // Starting from n-1, the first step gives (n-1+1)%n = 0; the loop checks all n lines, the start
  // line last.
  if (after < 0 || after >= n) after = n - 1;  // so the search starts at line 0
  for (int step = 1; step <= n; ++step) {
    int index = (after + step) % n;
    if (StartsWithNoCase(text(index), prefix)) return index;
  }
  return kError;
}

int ListBoxModel::nextStartingWith(unsigned char c) const {
  const char key[1] = {static_cast<char>(c)};
  int found = findPrefix(selection_, std::string_view(key, 1));
  return found == kError ? kNone : found;
}

int ListBoxModel::typeAhead(unsigned char c, DWORD time) {
  constexpr DWORD kTypingPauseMs = 1000;
  // The unsigned difference still gives the elapsed time when the millisecond count has wrapped.
  if (typed_.empty() || time - typedAt_ >= kTypingPauseMs) typed_.clear();
  typed_ += static_cast<char>(c);
  typedAt_ = time;
  // E.g. "a" then "a" within a second steps to the next line starting with 'a' instead of
  // searching for "aa".
  const bool oneLetter = std::all_of(typed_.begin(), typed_.end(), [&](char t) {
    return text::AnsiToUpperChar(static_cast<unsigned char>(t)) == text::AnsiToUpperChar(c);
  });
  if (oneLetter) return nextStartingWith(c);
  // The line selected may itself still match the longer prefix.
  const int found = findPrefix(selection_ == kNone ? kNone : selection_ - 1, typed_);
  if (found != kError) return found;
  // E.g. "ax" matches nothing, so the search starts over from "x" alone.
  typed_.assign(1, static_cast<char>(c));  // nothing starts so: a new search begins
  return nextStartingWith(c);
}

int ListBoxModel::keyTarget(unsigned virtualKey, int visibleRows) const {
  const int n = count();
  if (n == 0) return kNone;
  // One line fewer than the rows, at least one: 5 rows page by 4, keeping one old line in view.
  const int page = std::max(visibleRows - 1, 1);
  const int from = selection_;
  int target;
  switch (virtualKey) {
    case VK_UP: target = from == kNone ? 0 : from - 1; break;
    case VK_DOWN: target = from == kNone ? 0 : from + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    case VK_PRIOR: target = from == kNone ? 0 : from - page; break;
    case VK_NEXT: target = from == kNone ? 0 : from + page; break;
    default: return kNone;
  }
  return std::clamp(target, 0, n - 1);
}

}  // namespace win16::controls

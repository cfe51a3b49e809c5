/*
 * Turns text into display lines: LayoutLines cuts it at line feeds, expands the tabs of each piece
 * and hands it to WrapInto, which appends its wrapped pieces to the shared result.
 */
#include "duvavod2/text_layout.h"

#include <algorithm>

namespace {

constexpr size_t kTabWidth = 8;

std::string ExpandTabs(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\t')
      out.append(kTabWidth - out.size() % kTabWidth, ' ');
    else
      out.push_back(c);
  }
  return out;
}

void WrapInto(std::string line, size_t width, std::vector<std::string>& lines) {
  while (line.size() > width) {
    // The search starts at index width, so a space just past the last fitting character counts:
    // width 5 turns "hello world" into "hello" and "world".
    size_t cut = line.rfind(' ', width);
    size_t resume = cut;
    // A space at index 0 would give an empty piece, so it is treated like no space and the line is
    // cut at width.
    if (cut == std::string::npos || cut == 0) cut = resume = width;  // no space to break at
    else ++resume;                                                     // the space goes
    lines.push_back(line.substr(0, cut));
    line.erase(0, resume);
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> LayoutLines(const std::string& text, size_t width) {
  // A width of zero is raised to 1 so that every pass of WrapInto removes at least one character.
  width = std::max<size_t>(width, 1);
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    WrapInto(ExpandTabs(line), width, lines);
    if (end == std::string::npos || end + 1 == text.size()) break;
    start = end + 1;
  }
  return lines;
}

size_t WidestLine(const std::vector<std::string>& lines) {
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  return widest;
}

/*
 * Reads window texts and list or combo box lines through window messages and converts each from
 * ANSI to UTF-8. Each buffer is sized from the reported length plus one and cut at the first NUL.
 * NameOfLine and SameTextIgnoringCase then work on those UTF-8 lines.
 */
#include "dialog_reading.h"

#include "win16/text.h"

namespace {

// LB_GETTEXT and CB_GETLBTEXT copy a line with its NUL; the buffer is sized
// from the line's length first, so a line is never cut.
std::vector<std::string> Lines(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
  std::vector<std::string> lines;
  const LRESULT count = SendMessage(control, countMessage, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessage(control, lengthMessage, WPARAM(i), 0);
    // A negative length, an error value, ends the reading and keeps the lines already read.
    if (length < 0) break;
    std::string line(size_t(length) + 1, '\0');
    {
      MappedBuffer buffer(line.data(), DWORD(line.size()));
      SendMessage(control, textMessage, WPARAM(i), LPARAM(buffer.get().value));
    }
    // A line of 5 characters gets a 6-byte buffer; the copy ends in a NUL, so cutting there leaves
    // exactly the 5 characters.
    line.resize(line.find('\0'));
    lines.push_back(win16::text::AnsiToUtf8(line));
  }
  return lines;
}

}  // namespace

std::string WindowTextUtf8(HWND wnd) {
  std::string text(size_t(GetWindowTextLength(wnd)) + 1, '\0');
  {
    MappedBuffer buffer(text.data(), DWORD(text.size()));
    GetWindowText(wnd, buffer, INT(text.size()));
  }
  text.resize(text.find('\0'));
  return win16::text::AnsiToUtf8(text);
}

std::vector<std::string> ListLinesUtf8(HWND list) { return Lines(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }

std::vector<std::string> ComboLinesUtf8(HWND combo) {
  return Lines(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// Without a tab, find gives npos and the whole line is the name.
std::string NameOfLine(const std::string& line) { return line.substr(0, line.find('\t')); }

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return win16::text::CompareAnsiNoCase(win16::text::Utf8ToAnsi(a), win16::text::Utf8ToAnsi(b)) == 0;
}

#include "key_line.h"

#include <vector>

#include "win16/desktop.h"
#include "win16/runtime.h"
#include "win16/text.h"

namespace {

constexpr INT kHelpButton = 19999;  // the library's dialogs have Help under this number
constexpr const char* kGap = "  ";
constexpr const char* kCut = "...";

bool IsListBox(HWND wnd) {
  char name[16] = {};
  {
    MappedBuffer far(name, sizeof name);
    GetClassName(wnd, far, sizeof name);
  }
  return std::string(name) == "LISTBOX";
}

bool IsPushButton(HWND wnd) {
  return (SendMessage(wnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// A button's text as a key's name: no mnemonic marks, no trailing dots.
std::string ButtonName(HWND button) {
  std::string name;
  for (char c : win16::WindowTextOf(button))
    if (c != '&') name += c;
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

// What Enter presses: the focused push button, else the default one.
std::string EnterName(HWND dlg, HWND focus) {
  if (focus && IsPushButton(focus)) return ButtonName(focus);
  const DWORD def = static_cast<DWORD>(SendMessage(dlg, DM_GETDEFID, 0, 0));
  const HWND button = HIWORD(def) == DC_HASDEFID ? GetDlgItem(dlg, LOWORD(def)) : 0;
  return button ? ButtonName(button) : "OK";
}

// Esc sends Cancel; a dialog without a Cancel button closes on it.
std::string EscapeName(HWND dlg) {
  const HWND cancel = GetDlgItem(dlg, IDCANCEL);
  return cancel ? ButtonName(cancel) : "Close";
}

std::string ListPosition(HWND focus) {
  if (!focus || !IsListBox(focus)) return {};
  const LRESULT count = SendMessage(focus, LB_GETCOUNT, 0, 0);
  const LRESULT selected = SendMessage(focus, LB_GETCURSEL, 0, 0);
  if (count <= 0) return {};
  if (selected < 0) return std::to_string(count) + " lines";
  return "line " + std::to_string(selected + 1) + " of " + std::to_string(count);
}

std::string Joined(const std::vector<std::string>& keys) {
  std::string line;
  for (const std::string& key : keys) line += (line.empty() ? "" : kGap) + key;
  return line;
}

// The keys, shortened as the width needs (the hints go first), and the
// position against the right edge.
std::string Fitted(std::vector<std::string> keys, const std::string& position, int columns) {
  const size_t width = static_cast<size_t>(std::max(columns, 0));
  const size_t reserved = position.empty() ? 0 : position.size() + 2;
  const auto fits = [&] { return Joined(keys).size() + reserved <= width; };
  if (!fits()) keys.pop_back();                   // the Alt+letter hint
  if (!fits()) keys.front() = "Tab: next";
  if (!fits()) keys.erase(keys.begin());
  std::string line = Joined(keys);
  if (position.empty()) return line.substr(0, width);
  if (line.size() + reserved > width) return position.substr(0, width);
  return line + std::string(width - line.size() - position.size(), ' ') + position;
}

// A notice longer than the line keeps its end, where a path names the file.
std::string FittedNotice(const std::string& notice, int columns) {
  const size_t width = static_cast<size_t>(std::max(columns, 0));
  if (notice.size() <= width) return notice;
  if (width <= 3) return notice.substr(notice.size() - width);
  return kCut + notice.substr(notice.size() - (width - 3));
}

}  // namespace

std::string KeyLineText(int columns) {
  const std::string notice = win16::StatusNotice();
  if (!notice.empty()) return FittedNotice(win16::text::Utf8ToAnsi(notice), columns);
  const HWND dlg = GetActiveWindow();
  const HWND focus = GetFocus();
  std::vector<std::string> keys = {"Tab: next field", "Enter: " + EnterName(dlg, focus), "Esc: " + EscapeName(dlg)};
  if (dlg && GetDlgItem(dlg, kHelpButton)) keys.push_back("F1: Help");
  if (dlg && win16::DialogHasLongText(dlg)) keys.push_back("PgDn: more");
  keys.push_back("Alt+letter: that command");
  return Fitted(keys, ListPosition(focus), columns);
}

void RefreshKeyLine(HWND keyLine) {
  if (!IsWindow(keyLine)) return;
  RECT client;
  GetClientRect(keyLine, &client);
  const std::string text = KeyLineText(client.right / win16::kCellWidth);
  if (text != win16::WindowTextOf(keyLine)) SetWindowText(keyLine, FarText(text));
}

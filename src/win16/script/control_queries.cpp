/*
 * Reads a control's state through the control's own messages, for the script's queries. List boxes
 * and combo boxes share one path: MessagesFor picks the LB_ or CB_ message set by class, and
 * ControlLines sends count, length and text messages for each line into a host buffer mapped to a
 * far pointer. ControlStateLine gathers check, enable, visibility, focus, default and selection
 * into one line, and ForOutput escapes tabs and line feeds before converting to UTF-8.
 */
#include "script/control_queries.h"

#include <vector>

#include "user/window.h"
#include "win16/memory.h"
#include "win16/text.h"

namespace win16::script {

namespace {

struct ListMessages {
  UINT count, textLength, text, currentSelection;
};
constexpr ListMessages kListBox{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL};
constexpr ListMessages kComboBox{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL};

const ListMessages& MessagesFor(HWND control) {
  // Any control that is not a combo box is sent list box messages.
  return user::IsClass(control, "COMBOBOX") ? kComboBox : kListBox;
}

}  // namespace

bool IsListLike(HWND control) {
  return user::IsClass(control, "LISTBOX") || user::IsClass(control, "COMBOBOX");
}

int ControlLineCount(HWND control) {
  const LRESULT count = SendMessage(control, MessagesFor(control).count, 0, 0);
  return count < 0 ? 0 : int(count);
}

std::vector<std::string> ControlLines(HWND control) {
  const ListMessages& m = MessagesFor(control);
  std::vector<std::string> lines;
  const int count = ControlLineCount(control);
  for (int i = 0; i < count; ++i) {
    const LRESULT length = SendMessage(control, m.textLength, WPARAM(i), 0);
    // One byte more than the reported length, for the NUL; a negative length gives a one-byte
    // buffer.
    std::vector<char> buffer(size_t(length > 0 ? length : 0) + 1, '\0');
    MappedBuffer mapped(buffer.data(), DWORD(buffer.size()));
    const LRESULT copied = SendMessage(control, m.text, WPARAM(i), LPARAM(mapped.get().value));
    // A copy count outside 1..length is taken as nothing copied, so an error result gives an empty
    // line.
    lines.emplace_back(buffer.data(), size_t(copied > 0 && copied <= length ? copied : 0));
  }
  return lines;
}

std::string ControlStateLine(HWND control) {
  const DWORD style = DWORD(GetWindowLong(control, GWL_STYLE));
  const bool button = user::IsClass(control, "BUTTON");
  const int checked = button ? int(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
  const HWND focus = GetFocus();
  // Focus on a direct child of the control also counts as focus on the control.
  const bool focused = focus && (focus == control || GetParent(focus) == control);
  // The low four style bits hold the button type.
  const bool isDefault = button && (style & 0x0F) == BS_DEFPUSHBUTTON;
  int selected = -1;
  // The whole 32-bit result: lines run up to 65,534, beyond a signed 16-bit INT.
  if (IsListLike(control)) selected = int(SendMessage(control, MessagesFor(control).currentSelection, 0, 0));
  // Any negative selection, such as an error result, is reported as -1.
  if (selected < 0) selected = -1;
  return "checked=" + std::to_string(checked) + " enabled=" + std::to_string(IsWindowEnabled(control) ? 1 : 0) +
         " visible=" + std::to_string(IsWindowVisible(control) ? 1 : 0) + " focus=" + std::to_string(focused ? 1 : 0) +
         " default=" + std::to_string(isDefault ? 1 : 0) + " selected=" + std::to_string(selected);
}

std::string ForOutput(const std::string& ansi) {
  std::string escaped;
  for (char c : ansi) {
    if (c == '\t') escaped += "\\t";
    else if (c == '\n') escaped += "\\n";
    else escaped += c;
  }
  return text::AnsiToUtf8(text::VisibleControls(escaped));
}

}  // namespace win16::script

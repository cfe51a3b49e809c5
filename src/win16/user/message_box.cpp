// MessageBox: a modal box built with the dialog manager, centred on the
// screen, its text wrapped to fit and its buttons chosen by the style.
#include <algorithm>
#include <vector>

#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/desktop.h"
#include "win16/memory.h"

namespace {

using namespace win16::user;

// The low four bits of the style choose the button set.
constexpr UINT kButtonsMask = 0x000F;
constexpr WORD kTextId = 0xFFFF;  // the text needs no id of its own
constexpr UINT kAbortRetryIgnore = 0x0002;
constexpr UINT kRetryCancel = 0x0005;
constexpr int kButtonColumns = 10;
constexpr int kButtonGap = 2;
constexpr int kMargin = 2;            // columns left and right of the text
constexpr int kFrameCells = 2;        // a border column each side, caption and border rows
constexpr int kColumnsToDialogUnits = 4;
constexpr int kRowsToDialogUnits = 8;

struct BoxButton {
  WORD id;
  const char* text;
};

// Buttons come in display order, and the first becomes the default. An unrecognised set falls back
// to OK alone.
std::vector<BoxButton> ButtonsFor(UINT style) {
  switch (style & kButtonsMask) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case kAbortRetryIgnore: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case kRetryCancel: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

// Breaks the text at line feeds and, where a line is too wide, at spaces.
std::vector<std::string> WrapText(const std::string& text, int width) {
  // Because the loop runs while start <= size, empty text gives one empty line and a trailing
  // newline adds a final empty line. Example with width 10: "alpha beta gamma" has a space at
  // index 10, so it splits into "alpha beta" and "gamma".
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (int(line.size()) > width) {
      size_t cut = line.rfind(' ', size_t(width));
      // With no space in range, or only one at the start, the line is broken hard at the width.
      if (cut == std::string::npos || cut == 0) cut = size_t(width);
      lines.push_back(line.substr(0, cut));
      // The space at the break is dropped; a hard break keeps every character.
      line = line.substr(line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

INT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  const std::string body = text ? FarString(text) : std::string();
  // A null caption shows "Error".
  const std::string title = caption ? FarString(caption) : std::string("Error");
  const std::vector<BoxButton> buttons = ButtonsFor(style);

  const RECT screen = win16::ScreenRect();
  const int screenColumns = screen.right / win16::kCellWidth;
  const int screenRows = screen.bottom / win16::kCellHeight;
  // The text gets at least 10 columns, even on a very narrow screen.
  const int maxText = std::max(10, screenColumns - kFrameCells - 2 * kMargin);
  const std::vector<std::string> lines = WrapText(body, maxText);
  int textWidth = 0;
  for (const std::string& l : lines) textWidth = std::max(textWidth, int(l.size()));
  // For example, three buttons take 3 × 10 + 2 × 2 = 34 columns.
  const int buttonsWidth = int(buttons.size()) * kButtonColumns + int(buttons.size() - 1) * kButtonGap;
  // Width is the widest of the text, the buttons and the title plus 4, plus both margins, capped
  // to the screen. With 20 text columns, two buttons (22) and "Error" (9), that is 22 + 4 = 26.
  const int clientColumns =
      std::min(screenColumns - kFrameCells,
               std::max({textWidth, buttonsWidth, int(title.size()) + 4}) + 2 * kMargin);
  const int textRows = int(lines.size());
  // One blank row above the text, the text rows, a blank row, the button row, and a blank row
  // below.
  const int clientRows = 1 + textRows + 1 + 1 + 1;

  std::string wrapped;
  // The wrapped lines are rejoined with line feeds so the static control shows the same breaks.
  for (size_t i = 0; i < lines.size(); ++i) wrapped += (i ? "\n" : "") + lines[i];

  std::vector<Win16DialogItem> items;
  // Cell positions become dialog units at 4 per column and 8 per row.
  items.push_back(Win16DialogItem{kTextId, "STATIC", DWORD(WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX),
                                  short(kMargin * kColumnsToDialogUnits), short(1 * kRowsToDialogUnits),
                                  short(textWidth * kColumnsToDialogUnits),
                                  short(textRows * kRowsToDialogUnits), wrapped.c_str()});
  const int buttonRow = 1 + textRows + 1;
  // Buttons are centred. With 26 client columns and 22 for the buttons, the first starts at column
  // 2 and the second at column 14.
  int col = (clientColumns - buttonsWidth) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Only the first button is the default and starts a group; each one is a tab stop.
    const DWORD kind = i == 0 ? (BS_DEFPUSHBUTTON | WS_GROUP) : BS_PUSHBUTTON;
    items.push_back(Win16DialogItem{buttons[i].id, "BUTTON", DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind),
                                    short(col * kColumnsToDialogUnits), short(buttonRow * kRowsToDialogUnits),
                                    short(kButtonColumns * kColumnsToDialogUnits), short(kRowsToDialogUnits),
                                    buttons[i].text});
    col += kButtonColumns + kButtonGap;
  }
  // Centred on the screen; the template's DS_ABSALIGN makes PlaceDialog measure from the screen
  // rather than the owner.
  const int left = std::max(0, (screenColumns - clientColumns - kFrameCells) / 2);
  const int top = std::max(0, (screenRows - clientRows - kFrameCells) / 2);
  // The template and its items live in this frame. RunDialog destroys the dialog before returning,
  // so nothing reads them afterwards.
  const Win16DialogTemplate tmpl{0,
                                 DS_ABSALIGN | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 short(left * kColumnsToDialogUnits),
                                 short(top * kRowsToDialogUnits),
                                 short(clientColumns * kColumnsToDialogUnits),
                                 short(clientRows * kRowsToDialogUnits),
                                 title.c_str(),
                                 nullptr,
                                 0,
                                 items.data(),
                                 WORD(items.size())};

  const bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const BoxButton& b) { return b.id == IDCANCEL; });
  const bool okOnly = (style & kButtonsMask) == MB_OK;
  // The lambda captures locals by reference, which holds because RunDialog returns only after the
  // dialog is gone. Returning TRUE for WM_INITDIALOG lets StartDialog focus the first tab stop,
  // and every WM_COMMAND counts as handled.
  NativeDialogProc proc = [&](HWND dlg, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    const WORD id = wParam;
    const bool isButton = std::any_of(buttons.begin(), buttons.end(), [&](const BoxButton& b) { return b.id == id; });
    // Any listed button ends the box with its own id. In a Yes/No box, which has no Cancel, an
    // IDCANCEL is swallowed and the box stays open.
    if (isButton) EndDialog(dlg, INT(id));
    else if (id == IDCANCEL && !hasCancel && okOnly) EndDialog(dlg, IDOK);  // Esc closes a plain box
    return TRUE;
  };
  // Runs with instance 0 and no far procedure, so the native procedure handles every message.
  return RunDialog(0, tmpl, owner, DLGPROC(), std::move(proc), 0);
}

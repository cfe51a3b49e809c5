// Message boxes: a caption, an icon marker, the text on as many lines as it
// has and an OK button, in a box sized to fit them and kept on screen.
#include "duvavod2/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "duvavod2/duvavod2.h"
#include "duvavod2/module_reference.h"
#include "duvavod2/placement.h"
#include "duvavod2/text_layout.h"
#include "win16/desktop.h"

namespace {

// Layout in cells; a template counts 4 units a column and 8 a row.
constexpr int kUnitsPerColumn = 4;
constexpr int kUnitsPerRow = 8;
constexpr int kMargin = 2;           // columns left and right of the contents
constexpr int kIconWidth = 3;        // "(i)"
constexpr int kIconGap = 2;
constexpr int kButtonWidth = 10;
constexpr int kFrameColumns = 2;     // the border either side
constexpr int kFrameRows = 2;        // caption row and bottom border
constexpr int kCaptionExtra = 6;     // the system menu box and some air
constexpr UINT kIconMask = 0x00F0;
constexpr DWORD kBoxStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

struct IconMarker {
  UINT style;
  const char* text;
};
constexpr IconMarker kIcons[] = {
    {MB_ICONSTOP, "(x)"},
    {MB_ICONQUESTION, "(?)"},
    {MB_ICONEXCLAMATION, "(!)"},
    {MB_ICONINFORMATION, "(i)"},
};

const char* IconFor(UINT style) {
  for (const IconMarker& icon : kIcons)
    if ((style & kIconMask) == icon.style) return icon.text;
  return nullptr;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += '\n';
    joined += lines[i];
  }
  return joined;
}

short Columns(int cells) { return static_cast<short>(cells * kUnitsPerColumn); }
short Rows(int cells) { return static_cast<short>(cells * kUnitsPerRow); }

int ScreenColumns() {
  const RECT screen = win16::ScreenRect();
  return (screen.right - screen.left) / win16::kCellWidth;
}

int ScreenRows() {
  const RECT screen = win16::ScreenRect();
  return (screen.bottom - screen.top) / win16::kCellHeight;
}

int TextLeft(bool hasIcon) { return kMargin + (hasIcon ? kIconWidth + kIconGap : 0); }

// Where the parts of a box go, in cells of its client area: a row of air,
// the text, a row of air, the button, a row of air.
struct BoxGeometry {
  int textLeft = 0, textWidth = 0, lineCount = 0;
  int buttonRow = 0, width = 0, height = 0;
};

BoxGeometry Measure(const std::vector<std::string>& lines, const std::string& caption, bool hasIcon) {
  constexpr int kRowsBesideText = 4;
  BoxGeometry g;
  g.textLeft = TextLeft(hasIcon);
  g.textWidth = std::max(static_cast<int>(WidestLine(lines)), 1);
  // Lines beyond the screen's height are cut rather than pushing the button off it.
  g.lineCount = std::clamp(static_cast<int>(lines.size()), 1, std::max(ScreenRows() - kFrameRows - kRowsBesideText, 1));
  g.width = std::max({g.textLeft + g.textWidth + kMargin, static_cast<int>(caption.size()) + kCaptionExtra,
                      kButtonWidth + 2 * kMargin});
  g.buttonRow = 1 + g.lineCount + 1;
  g.height = g.buttonRow + 2;
  return g;
}

// A message box's template and the texts it points into.
class BoxLayout {
 public:
  BoxLayout(const std::string& text, const std::string& caption, UINT style) : caption_(caption) {
    const char* icon = IconFor(style);
    const int maxTextWidth = std::max(ScreenColumns() - kFrameColumns - TextLeft(icon != nullptr) - kMargin, 1);
    const std::vector<std::string> lines = LayoutLines(text, static_cast<size_t>(maxTextWidth));
    message_ = JoinLines(lines);
    const BoxGeometry g = Measure(lines, caption_, icon != nullptr);

    if (icon)
      items_.push_back({static_cast<WORD>(MessageBoxDialog::iconText), "STATIC", kChild | SS_LEFT | SS_NOPREFIX,
                        Columns(kMargin), Rows(1), Columns(kIconWidth), Rows(1), icon});
    items_.push_back({static_cast<WORD>(MessageBoxDialog::messageText), "STATIC", kChild | SS_LEFT | SS_NOPREFIX,
                      Columns(g.textLeft), Rows(1), Columns(g.textWidth), Rows(g.lineCount), message_.c_str()});
    items_.push_back({IDOK, "BUTTON", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                      Columns((g.width - kButtonWidth) / 2), Rows(g.buttonRow), Columns(kButtonWidth), Rows(1), "OK"});
    template_ = {0, kBoxStyle, 0, 0, Columns(g.width), Rows(g.height), caption_.c_str(), "Helv", 8, items_.data(),
                 static_cast<WORD>(items_.size())};
  }
  BoxLayout(const BoxLayout&) = delete;
  BoxLayout& operator=(const BoxLayout&) = delete;

  const Win16DialogTemplate* dialogTemplate() const { return &template_; }

 private:
  std::string caption_;
  std::string message_;
  std::vector<Win16DialogItem> items_;
  Win16DialogTemplate template_{};
};

}  // namespace

BOOL MSGBOXPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      CenterWindowOver(dlg, GetWindow(dlg, GW_OWNER));
      return TRUE;
    case WM_COMMAND:
      // OK, Enter and Esc all close the box; it has only the one answer.
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

INT MsgBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD, WORD, WORD, WORD) {
  ModuleReference module("DUVAVOD2", Duvavod2Register);
  FARPROC proc = module.proc("MSGBOXPROC");
  if (!proc) return 0;
  // A null caption reads "Error", as the platform's own message box has it.
  BoxLayout layout(text ? FarString(text) : std::string(), caption ? FarString(caption) : "Error", style);
  if (!IsWindow(owner)) owner = 0;
  INT result = DialogBoxIndirectParam(module.instance(), layout.dialogTemplate(), owner, proc, 0);
  return result == IDOK ? IDOK : 0;
}

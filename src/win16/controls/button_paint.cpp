// How each kind of button looks in cells.
#include <algorithm>
#include <string>

#include "controls/button_control.h"
#include "controls/control_common.h"
#include "controls/text_layout.h"

namespace win16::controls {

namespace {
// Space for ">" and "<" beside the text of the default push button.
constexpr int kDefaultMarkWidth = 2;

// A disabled look wins over the focus look.
CellRole TextRole(const Canvas& canvas, CellRole normal) {
  if (!canvas.enabled()) return CellRole::DisabledText;
  return canvas.focused() ? CellRole::FocusedControl : normal;
}

void PaintPushButton(HWND wnd, Canvas& canvas, bool isDefault, bool pushed) {
  // `row` is the middle row; the brackets close that row and the text is centred between them.
  const int w = canvas.width(), row = MiddleRow(wnd);
  const CellRole face = isDefault ? CellRole::DefaultButton : CellRole::Button;
  const uint8_t attrs = pushed ? kAttrReverse : 0;
  canvas.fill(0, 0, w, canvas.height(), face);
  canvas.put(0, row, U'[', face, attrs);
  canvas.put(w - 1, row, U']', face, attrs);
  const GlyphLine text = FirstLineOfText(wnd);
  const int len = static_cast<int>(text.size());
  const int inner = w - 2;
  // For example, w = 10 and a 4-glyph text give inner 8 and col 1 + 2 = 3.
  int col = 1 + (len < inner ? (inner - len) / 2 : 0);
  // The default button's marks stand beside its text when they fit.
  if (isDefault && len + 2 * kDefaultMarkWidth <= inner) {
    canvas.put(col - 1, row, U'>', face, attrs);
    canvas.put(col + len, row, U'<', face, attrs);
  }
  // The text is cut to the inner width, and to nothing when the button is under two cells wide.
  GlyphLine shown(text.begin(), text.begin() + std::min(len, std::max(inner, 0)));
  DrawGlyphs(canvas, col, row, shown, TextRole(canvas, face));
}

// At least three columns give a three-cell bracketed mark, and less gives a one-glyph mark.
std::u32string CheckBoxMark(DWORD type, WORD check, bool wide) {
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  // A radio shows only checked or not, so any non-zero value, even 2, reads as checked.
  if (radio) {
    if (!wide) return check ? U"\u25C9" : U"\u25CB";
    return check ? U"(\u2022)" : U"( )";
  }
  // Check value 2 gets its own indeterminate mark; any value other than 1 and 2 draws as
  // unchecked.
  if (!wide) return check == 1 ? U"\u2612" : check == 2 ? U"\u25A3" : U"\u2610";
  return check == 1 ? U"[X]" : check == 2 ? U"[-]" : U"[ ]";
}

void PaintCheckButton(HWND wnd, Canvas& canvas, DWORD style, WORD check, bool pushed) {
  const int row = MiddleRow(wnd);
  const std::u32string mark = CheckBoxMark(ButtonType(style), check, canvas.width() >= 3);
  const GlyphLine text = FirstLineOfText(wnd);
  const bool leftText = (style & BS_LEFTTEXT) != 0;
  const int markLen = static_cast<int>(mark.size());
  int markCol = 0, textCol = markLen + 1;
  // By default the mark starts at column 0 and the text follows after one blank cell. BS_LEFTTEXT
  // puts the mark against the right edge and the text at column 0.
  if (leftText) {
    markCol = std::max(canvas.width() - markLen, 0);
    textCol = 0;
  }
  const CellRole markRole = canvas.enabled() ? CellRole::CheckMark : CellRole::DisabledText;
  for (int i = 0; i < markLen; ++i)
    canvas.put(markCol + i, row, mark[static_cast<size_t>(i)], markRole, pushed ? kAttrReverse : 0);
  if (!text.empty()) DrawGlyphs(canvas, textCol, row, text, TextRole(canvas, CellRole::StaticText));
}

}  // namespace

void PaintButton(HWND wnd, Canvas& canvas) {
  // The parent is sent its colour message before any cell is drawn.
  user::SendCtlColor(wnd, CTLCOLOR_BTN);
  const ButtonState* state = StateOf<ButtonState>(wnd);
  const DWORD style = StyleOf(wnd);
  switch (ButtonType(style)) {
    case BS_GROUPBOX:
      PaintGroupBox(wnd, canvas);
      break;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
      PaintPushButton(wnd, canvas, false, state->pushed);
      break;
    case BS_DEFPUSHBUTTON:
      PaintPushButton(wnd, canvas, true, state->pushed);
      break;
    // Every other type, from the check boxes to the radios, draws as a mark beside its text.
    default:
      PaintCheckButton(wnd, canvas, style, state->check, state->pushed);
  }
}

}  // namespace win16::controls

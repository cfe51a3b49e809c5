/*
 * Runs the single-line edit control. EditProc decodes each message and hands the editing to the
 * EditModel in the window's EditState. Every path that moves the caret or changes the text ends in
 * Changed, which scrolls the caret into view and repaints; for a text change it also copies the
 * text to the window record and sends EN_CHANGE. The style is read again at each keystroke, so
 * ES_READONLY and the case styles take effect at once. PaintEdit draws from the same model,
 * scrolling once more to the canvas width before it draws the visible slice.
 */
#include "controls/edit_control.h"

#include <algorithm>

#include "controls/control_common.h"
#include "win16/text.h"

namespace win16::controls {

namespace {
constexpr char kDefaultPasswordChar = '*';
constexpr WORD kNoSelection = 0xFFFF;  // EM_SETSEL start that drops the selection
// EM_LIMITTEXT with 0 sets a limit of 65,535 characters.
constexpr size_t kLimitWhenZero = 0xFFFF;

EditState* Edit(HWND wnd) { return StateOf<EditState>(wnd); }

// After any change of text or caret: keep the caret in view, the window text
// in step, and the parent told of text changes.
void Changed(HWND wnd, bool textChanged) {
  EditState* edit = Edit(wnd);
  // The width is at least 1, so in a zero-width window the caret is still the first character
  // shown.
  edit->model.scrollToCaret(static_cast<size_t>(std::max(WidthInCells(wnd), 1)));
  Redraw(wnd);
  if (!textChanged) return;
  StoreWindowText(wnd, edit->model.text());
  NotifyParent(wnd, EN_CHANGE);
}

char CaseForStyle(DWORD style, unsigned char c) {
  // When both case styles are set, lowercase wins: 'a' becomes 'A' and then 'a' again.
  if (style & ES_UPPERCASE) c = text::AnsiToUpperChar(c);
  if (style & ES_LOWERCASE) c = text::AnsiToLowerChar(c);
  return static_cast<char>(c);
}

void TypeChar(HWND wnd, unsigned char c) {
  const DWORD style = StyleOf(wnd);
  if (style & ES_READONLY) return;
  // typeChar refuses only when the text, less the selection, is already at the limit, and nothing
  // changes then.
  if (!Edit(wnd)->model.typeChar(CaseForStyle(style, c))) {
    MessageBeep(0);  // full
    return;
  }
  Changed(wnd, true);
}

// Shell-style line editing: Ctrl+A and Ctrl+E go to the start and end,
// Ctrl+U and Ctrl+K clear to them.
void ControlKeyDown(HWND wnd, WPARAM vk, bool readOnly) {
  EditModel& model = Edit(wnd)->model;
  switch (vk) {
    case 'A': model.moveHome(false); break;
    case 'E': model.moveEnd(false); break;
    // Changed gets the model's result, so a delete with nothing to remove repaints without
    // EN_CHANGE. A read-only field ignores Ctrl+U and Ctrl+K but still lets Ctrl+A and Ctrl+E move
    // the caret.
    case 'U': if (!readOnly) Changed(wnd, model.deleteToStart()); return;
    case 'K': if (!readOnly) Changed(wnd, model.deleteToEnd()); return;
    default: return;
  }
  Changed(wnd, false);
}

void KeyDown(HWND wnd, WPARAM vk) {
  EditModel& model = Edit(wnd)->model;
  const user::KeyModifiers mods = user::CurrentKeyModifiers();
  const bool shift = mods.shift;
  const bool readOnly = (StyleOf(wnd) & ES_READONLY) != 0;
  // Ctrl without Alt goes only to the shell keys, so Ctrl with an arrow or any other key does
  // nothing here.
  if (mods.ctrl && !mods.alt) return ControlKeyDown(wnd, vk, readOnly);
  switch (vk) {
    case VK_BACK: if (!readOnly) Changed(wnd, model.backspace()); return;
    case VK_DELETE: if (!readOnly) Changed(wnd, model.deleteForward()); return;
    case VK_LEFT: model.moveLeft(shift); break;
    case VK_RIGHT: model.moveRight(shift); break;
    case VK_HOME: model.moveHome(shift); break;
    case VK_END: model.moveEnd(shift); break;
    default: return;
  }
  Changed(wnd, false);
}

void SetSelection(HWND wnd, LPARAM lParam) {
  EditModel& model = Edit(wnd)->model;
  // The low word is the start and the high word the end: MAKELONG(2, 5) selects characters 2 to 4
  // and leaves the caret at 5.
  const WORD start = LOWORD(static_cast<DWORD>(lParam)), end = HIWORD(static_cast<DWORD>(lParam));
  if (start == kNoSelection)
    model.clearSelection();
  else
    model.setSelection(start, end);  // an end past the text means its end
  Changed(wnd, false);
}

void SetText(HWND wnd, LPARAM lParam) {
  EditState* edit = Edit(wnd);
  // A null lParam empties the field.
  edit->model.setText(lParam ? FarTextArg(lParam) : std::string());
  Changed(wnd, true);
}

void Click(HWND wnd, LPARAM lParam) {
  if (GetFocus() != wnd) SetFocus(wnd);
  EditModel& model = Edit(wnd)->model;
  const POINT cell = user::CellFromMouseLParam(wnd, lParam);
  // A click left of the text area counts as column 0, and moveTo clamps a column past the text to
  // its end. A click always drops the selection, because extend is false.
  model.moveTo(model.scroll() + static_cast<size_t>(std::max<int>(cell.x, 0)), false);
  Changed(wnd, false);
}

void Create(HWND wnd) {
  EditState* edit = Edit(wnd);
  // The text given at creation goes into the model, which also resets the caret and the scroll.
  // ES_PASSWORD only picks the first mask; EM_SETPASSWORDCHAR can change it later, and 0 unmasks.
  edit->model.setText(user::FindWindowRecord(wnd)->text);
  if (StyleOf(wnd) & ES_PASSWORD) edit->passwordChar = kDefaultPasswordChar;
}
}  // namespace

LRESULT EditProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommonMessage(wnd, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_CREATE:
      Create(wnd);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
      SetText(wnd, lParam);
      return TRUE;
    case EM_GETSEL: {
      const EditModel& model = Edit(wnd)->model;
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(model.selectionStart()),
                                           static_cast<WORD>(model.selectionEnd())));
    }
    case EM_SETSEL:
      SetSelection(wnd, lParam);
      return TRUE;
    case EM_LIMITTEXT:
      Edit(wnd)->model.setLimit(wParam ? wParam : kLimitWhenZero);
      return 0;
    case EM_SETPASSWORDCHAR:
      Edit(wnd)->passwordChar = static_cast<char>(wParam);
      Redraw(wnd);
      return 0;
    case WM_CHAR:
      if (unsigned char c = PrintableChar(wParam)) TypeChar(wnd, c);
      return 0;
    case WM_KEYDOWN:
      KeyDown(wnd, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Click(wnd, lParam);
      return 0;
    case WM_SETFOCUS:
      Redraw(wnd);
      NotifyParent(wnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      Redraw(wnd);
      NotifyParent(wnd, EN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProc(wnd, msg, wParam, lParam);
  }
}

void PaintEdit(HWND wnd, Canvas& canvas) {
  user::SendCtlColor(wnd, CTLCOLOR_EDIT);
  EditState* edit = Edit(wnd);
  EditModel& model = edit->model;
  const int width = canvas.width(), row = MiddleRow(wnd);
  // Scrolling again here uses the canvas width, the width actually drawn, which may differ from
  // the window's width in cells.
  model.scrollToCaret(static_cast<size_t>(std::max(width, 1)));
  canvas.fill(0, 0, width, canvas.height(), CellRole::EditFace);
  const std::string shown = model.displayText(edit->passwordChar);
  const bool focused = canvas.focused();
  const CellRole textRole = canvas.enabled() ? CellRole::EditFace : CellRole::DisabledText;
  // Like the platform, the selection shows only while the field has the focus.
  for (int col = 0; col < width; ++col) {
    const size_t at = model.scroll() + static_cast<size_t>(col);
    if (at >= shown.size()) break;
    // A selected cell runs from selectionStart up to, but not including, selectionEnd.
    const bool selected = focused && at >= model.selectionStart() && at < model.selectionEnd();
    canvas.put(col, row, AnsiToCodePoint(static_cast<unsigned char>(shown[at])),
               selected ? CellRole::EditSelection : textRole);
  }
  // The caret column is relative to the scroll, and scrollToCaret above keeps it within 0 to
  // width-1.
  if (focused) canvas.setCaret(static_cast<int>(model.caret() - model.scroll()), row);
}

}  // namespace win16::controls

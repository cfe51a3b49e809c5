/*
 * Handles the BUTTON window class. ButtonProc first passes a message to HandleCommonMessage, then
 * dispatches on it, with the button type taken from the low style bits. Each window keeps a
 * ButtonState holding the check value, the drawn-pressed flag and which input, mouse or Space, is
 * holding it down. A press sets pushed and its own down flag, and the release clears both and
 * calls Click. Click updates the automatic kinds, unchecking an automatic radio's group siblings,
 * and only then sends BN_CLICKED to the parent. Losing the focus cancels any press without a
 * click.
 */
#include "controls/button_control.h"

#include "controls/control_common.h"

namespace win16::controls {

namespace {
// The low four style bits hold the button type, and the higher bits hold the window and
// BS_LEFTTEXT flags.
constexpr DWORD kButtonTypeMask = 0x0F;
// BM_GETSTATE ORs these bits onto the check value, which fits in the two bits below them.
constexpr WORD kStatePushed = 0x0004;
constexpr WORD kStateFocus = 0x0008;

bool IsCheckType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Two-state kinds take any non-zero value as checked.
WORD CheckValue(DWORD type, WPARAM wanted) {
  // For example, BS_3STATE with 2 gives 2 and with 5 gives 1, while BS_CHECKBOX with 2 gives 1.
  const bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
  if (threeState && wanted <= 2) return wanted;
  return wanted ? 1 : 0;
}

void SetCheck(HWND wnd, WORD check) {
  ButtonState* state = StateOf<ButtonState>(wnd);
  // An unchanged value causes no redraw.
  if (state->check == check) return;
  state->check = check;
  Redraw(wnd);
}

// The automatic radio buttons of wnd's group: from the nearest WS_GROUP
// control at or before it up to the next WS_GROUP control.
void UncheckOthersInGroup(HWND wnd) {
  const user::Window* parent = user::FindWindowRecord(GetParent(wnd));
  if (!parent) return;
  const auto& siblings = parent->children;
  size_t self = 0;
  while (self < siblings.size() && siblings[self] != wnd) ++self;
  // A window that is not among its parent's children has no group to clear.
  if (self == siblings.size()) return;
  size_t first = self;
  while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP)) --first;
  for (size_t i = first; i < siblings.size(); ++i) {
    HWND other = siblings[i];
    // The control at `first` may carry WS_GROUP itself, so only a later WS_GROUP control ends the
    // group.
    if (i > first && (StyleOf(other) & WS_GROUP)) break;
    // Only automatic radios of class BUTTON are cleared; plain BS_RADIOBUTTON siblings keep their
    // check for the parent to manage.
    if (other != wnd && user::IsClass(other, "BUTTON") && ButtonType(StyleOf(other)) == BS_AUTORADIOBUTTON)
      SetCheck(other, 0);
  }
}

// A click by mouse, Space or the dialog manager: automatic kinds change
// their own state first, then the parent hears of it.
void Click(HWND wnd) {
  const DWORD type = ButtonType(StyleOf(wnd));
  if (type == BS_GROUPBOX) return;
  ButtonState* state = StateOf<ButtonState>(wnd);
  switch (type) {
    case BS_AUTOCHECKBOX:
      SetCheck(wnd, state->check ? 0 : 1);
      break;
    case BS_AUTO3STATE:
      // The state cycles 0 → 1 → 2 → 0.
      SetCheck(wnd, static_cast<WORD>((state->check + 1) % 3));
      break;
    case BS_AUTORADIOBUTTON:
      // The radio is checked before its siblings are cleared, and the skip of `wnd` in
      // UncheckOthersInGroup keeps the new check.
      SetCheck(wnd, 1);
      UncheckOthersInGroup(wnd);
      break;
    default:
      break;
  }
  // The notice comes after the state change, so a parent asking BM_GETCHECK reads the new value.
  NotifyParent(wnd, BN_CLICKED);
}

// Tells the dialog manager which kind of button this is, so it can move the default push-button
// mark and the radio arrow keys.
LRESULT DlgCode(DWORD type) {
  switch (type) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

void SetPushed(HWND wnd, bool pushed) {
  ButtonState* state = StateOf<ButtonState>(wnd);
  if (state->pushed == pushed) return;
  state->pushed = pushed;
  Redraw(wnd);
}

void SetStyle(HWND wnd, WPARAM type, LPARAM redraw) {
  user::Window* w = user::FindWindowRecord(wnd);
  // Only the type bits are replaced, and WS_ and BS_LEFTTEXT bits stay as they were.
  w->style = (w->style & ~kButtonTypeMask) | (type & kButtonTypeMask);
  if (redraw) Redraw(wnd);
}

// Space pushes the button in and clicks it when it comes up, as a mouse
// button does.
void SpaceDown(HWND wnd) {
  if (ButtonType(StyleOf(wnd)) == BS_GROUPBOX) return;
  StateOf<ButtonState>(wnd)->spaceDown = true;
  SetPushed(wnd, true);
}

void SpaceUp(HWND wnd) {
  ButtonState* state = StateOf<ButtonState>(wnd);
  // A Space release with no Space press before it, as after WM_KILLFOCUS cleared the flag, does
  // nothing.
  if (!state->spaceDown) return;
  state->spaceDown = false;
  SetPushed(wnd, false);
  Click(wnd);
}

void MouseDown(HWND wnd) {
  if (ButtonType(StyleOf(wnd)) == BS_GROUPBOX) return;
  // A mouse press takes the focus, as Space can only press a focused button.
  if (GetFocus() != wnd) SetFocus(wnd);
  StateOf<ButtonState>(wnd)->mouseDown = true;
  SetPushed(wnd, true);
}

// Released over the button: a click; released elsewhere: nothing.
void MouseUp(HWND wnd, LPARAM lParam) {
  ButtonState* state = StateOf<ButtonState>(wnd);
  if (!state->mouseDown) return;
  state->mouseDown = false;
  SetPushed(wnd, false);
  // The button comes up wherever the mouse is released, but only a release inside its own cells
  // clicks it.
  const POINT cell = user::CellFromMouseLParam(wnd, lParam);
  if (cell.x >= 0 && cell.y >= 0 && cell.x < WidthInCells(wnd) && cell.y < HeightInCells(wnd))
    Click(wnd);
}
}  // namespace

DWORD ButtonType(DWORD style) { return style & kButtonTypeMask; }

LRESULT ButtonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommonMessage(wnd, msg, wParam, lParam, &result)) return result;
  const DWORD type = ButtonType(StyleOf(wnd));
  switch (msg) {
    case WM_CREATE:
      // The returned state is discarded; the call is made for its effect on the window's state.
      StateOf<ButtonState>(wnd);
      return 0;
    case WM_GETDLGCODE:
      return DlgCode(type);
    case WM_NCHITTEST:
      // A group box only frames its controls: clicks go to what it holds.
      return type == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case BM_GETCHECK:
      // Push buttons and group boxes always report 0.
      return IsCheckType(type) ? StateOf<ButtonState>(wnd)->check : 0;
    case BM_SETCHECK:
      if (IsCheckType(type)) SetCheck(wnd, CheckValue(type, wParam));
      return 0;
    case BM_GETSTATE: {
      const ButtonState* state = StateOf<ButtonState>(wnd);
      // For example, a checked, pushed, focused check box returns 1 | 4 | 8 = 13.
      return state->check | (state->pushed ? kStatePushed : 0) | (GetFocus() == wnd ? kStateFocus : 0);
    }
    case BM_SETSTATE:
      SetPushed(wnd, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      SetStyle(wnd, wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      Redraw(wnd);
      return 0;
    case WM_KILLFOCUS:
      // A press that loses the focus is abandoned, so no later key or mouse release can click.
      StateOf<ButtonState>(wnd)->mouseDown = false;
      StateOf<ButtonState>(wnd)->spaceDown = false;
      SetPushed(wnd, false);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SpaceDown(wnd);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE) SpaceUp(wnd);
      return 0;
    case WM_LBUTTONDOWN:
    // A double click is taken as another press, so each click of it toggles an automatic kind.
    case WM_LBUTTONDBLCLK:
      MouseDown(wnd);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(wnd, lParam);
      return 0;
    // Clicks with no press and no redraw of the pushed look in between.
    case user::WM_W16_CLICK:
      Click(wnd);
      return 0;
    case WM_SETTEXT:
      // The text is stored first so the redraw shows it.
      result = DefWindowProc(wnd, msg, wParam, lParam);
      Redraw(wnd);
      return result;
    default:
      return DefWindowProc(wnd, msg, wParam, lParam);
  }
}

}  // namespace win16::controls

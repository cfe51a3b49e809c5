// The BUTTON class: push and default push buttons, plain and automatic
// check boxes (two- and three-state), radio buttons and group boxes.
#pragma once

#include "user/window.h"

namespace win16::controls {

LRESULT ButtonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PaintButton(HWND wnd, Canvas& canvas);

// The button type (BS_PUSHBUTTON ... BS_AUTORADIOBUTTON) of a style.
DWORD ButtonType(DWORD style);

void PaintGroupBox(HWND wnd, Canvas& canvas);

struct ButtonState : user::ControlState {
  WORD check = 0;       // BST_UNCHECKED 0, checked 1, indeterminate 2
  bool pushed = false;  // drawn pressed (BM_SETSTATE, or while the mouse holds it)
  bool mouseDown = false;  // pressed by the mouse, clicks when released over it
  bool spaceDown = false;  // pressed by Space, clicks when Space comes up
};

}  // namespace win16::controls

// The EDIT class, single line: typing, caret keys, selection, password
// masking, a length limit and horizontal scrolling of long text.
#pragma once

#include "controls/edit_model.h"
#include "user/window.h"

namespace win16::controls {

LRESULT EditProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PaintEdit(HWND wnd, Canvas& canvas);

struct EditState : user::ControlState {
  EditModel model;
  char passwordChar = 0;  // 0: the text is shown as it is
};

}  // namespace win16::controls

// The COMBOBOX class as a drop-down list (CBS_DROPDOWNLIST): a field that
// shows the chosen item and a list that opens below it over other windows.
#pragma once

#include "controls/combo_model.h"
#include "user/window.h"

namespace win16::controls {

LRESULT ComboBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PaintComboBox(HWND wnd, Canvas& canvas);
void PaintComboDropDown(HWND wnd, Canvas& canvas);

struct ComboState : user::ControlState {
  ComboModel combo;
  int listRows = 1;          // lines the open list shows at most
  bool listPressed = false;  // the mouse went down on a line of the open list
};

}  // namespace win16::controls

// The LISTBOX class, single selection: lines with item data, sorted or not,
// tab stops, keyboard and mouse selection with notifications, scrolling.
#pragma once

#include "controls/list_view.h"
#include "controls/listbox_model.h"
#include "user/window.h"

namespace win16::controls {

LRESULT ListBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PaintListBox(HWND wnd, Canvas& canvas);

struct ListBoxState : user::ControlState {
  ListBoxModel model;
};

// The LB_*/CB_* line messages both list boxes and combo boxes answer; LB_ERR
// and LB_ERRSPACE results. Returns false for any other message.
bool HandleLineMessage(ListBoxModel& model, UINT lbMsg, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace win16::controls

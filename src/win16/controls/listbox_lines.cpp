// The line messages shared by list boxes and combo boxes.
#include <cstring>

#include "controls/control_common.h"
#include "controls/listbox_control.h"
#include "kernel/descriptors.h"
#include "win16/memory.h"

namespace win16::controls {

namespace {

// The whole line and its NUL go to the destination through the checked
// accessors: a buffer too small for it is a protection fault, never a cut.
LRESULT CopyLine(const ListBoxModel& model, int index, LPARAM lParam) {
  if (!model.valid(index)) return LB_ERR;
  const std::string_view line = model.text(index);
  const DWORD bytes = static_cast<DWORD>(line.size() + 1);
  BYTE* dst = detail::DataSpanOrNull(FarArg(lParam), bytes);
  if (!dst) dst = FarSpan(FarArg(lParam), bytes);  // faults
  if (!line.empty()) std::memcpy(dst, line.data(), line.size());
  dst[line.size()] = 0;
  return static_cast<LRESULT>(line.size());
}
}  // namespace

bool HandleLineMessage(ListBoxModel& model, UINT lbMsg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const int index = LineIndexArg(wParam);
  switch (lbMsg) {
    case LB_ADDSTRING:
      *result = model.add(FarTextViewArg(lParam));
      return true;
    case LB_INSERTSTRING:
      *result = model.insert(index, FarTextViewArg(lParam));
      return true;
    case LB_DELETESTRING:
      *result = model.remove(index);
      return true;
    case LB_RESETCONTENT:
      model.reset();
      *result = LB_OKAY;
      return true;
    case LB_GETCOUNT:
      *result = model.count();
      return true;
    case LB_GETCURSEL:
      *result = model.selection();  // LB_ERR (-1) when none
      return true;
    case LB_GETTEXT:
      *result = CopyLine(model, index, lParam);
      return true;
    case LB_GETTEXTLEN:
      *result = model.valid(index) ? static_cast<LRESULT>(model.text(index).size()) : LB_ERR;
      return true;
    case LB_GETITEMDATA:
      *result = model.valid(index) ? static_cast<LRESULT>(model.data(index)) : LB_ERR;
      return true;
    case LB_SETITEMDATA:
      if (!model.valid(index)) {
        *result = LB_ERR;
        return true;
      }
      model.setData(index, static_cast<DWORD>(lParam));
      *result = LB_OKAY;
      return true;
    case LB_FINDSTRING:
      *result = model.findPrefix(index, FarTextArg(lParam));
      return true;
    default:
      return false;
  }
}

}  // namespace win16::controls

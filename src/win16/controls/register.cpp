// The control classes built into the runtime.
#include "controls/button_control.h"
#include "controls/combo_control.h"
#include "controls/edit_control.h"
#include "controls/listbox_control.h"
#include "controls/static_control.h"

namespace win16::user {

// Each class pairs a window procedure with a paint function; the combo box also gives a second
// paint function for its open list, which shares the list view with the list box.
void RegisterControlClasses() {
  using namespace win16::controls;
  RegisterBuiltinClass({"STATIC", StaticProc, PaintStatic});
  RegisterBuiltinClass({"BUTTON", ButtonProc, PaintButton});
  RegisterBuiltinClass({"EDIT", EditProc, PaintEdit});
  RegisterBuiltinClass({"LISTBOX", ListBoxProc, PaintListBox});
  RegisterBuiltinClass({"COMBOBOX", ComboBoxProc, PaintComboBox, PaintComboDropDown});
}

}  // namespace win16::user

#include "controls/combo_model.h"

namespace win16::controls {

void ComboModel::open() {
  dropped_ = true;
  selectionWhenOpened_ = list_.selection();
}

bool ComboModel::close(bool cancel) {
  dropped_ = false;
  if (!cancel || list_.selection() == selectionWhenOpened_) return false;
  // The remembered line may have gone while the list was open.
  if (!list_.select(selectionWhenOpened_)) list_.select(ListBoxModel::kNone);
  return true;
}

}  // namespace win16::controls

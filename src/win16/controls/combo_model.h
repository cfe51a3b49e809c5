// The state of a drop-down list combo box apart from its windows: the items
// (a list box model), whether the list is open, and the choice to go back to
// when an open list is cancelled.
#pragma once

#include "controls/listbox_model.h"

namespace win16::controls {

class ComboModel {
 public:
  explicit ComboModel(bool sorted = false) : list_(sorted) {}

  ListBoxModel& list() { return list_; }
  const ListBoxModel& list() const { return list_; }

  bool dropped() const { return dropped_; }
  // Opening remembers the choice so cancelling can restore it.
  void open();
  // Closing keeps the current choice, or restores the remembered one when
  // cancelled; returns true when the selection changed by the restore.
  bool close(bool cancel);

 private:
  ListBoxModel list_;
  bool dropped_ = false;
  int selectionWhenOpened_ = ListBoxModel::kNone;
};

}  // namespace win16::controls

// Previous and Next of the Virus Information dialog: the dialog walks the
// lines of the Virus List's list box by index and never changes its
// selection.
#include "dialogs/virus_info.h"

namespace {

WORD ParamsWord(FARPTR params, WORD offset) { return FarPeekW(params + offset); }

void SetButtonStyle(HWND dlg, INT id, DWORD style) {
  SendDlgItemMessage(dlg, id, BM_SETSTYLE, static_cast<WPARAM>(style), TRUE);
}

// The order matters: the buttons are enabled for the new index before the
// texts change, and the focus moves last, so a button that was just disabled
// hands the focus to the other one.
void StepTo(HWND dlg, FARPTR params, WORD index) {
  FarPokeW(params + VirusInfoParams::currentIndex, index);
  EnablePrevNext(dlg, index, ParamsWord(params, VirusInfoParams::itemCount));
  HWND listBox = ParamsWord(params, VirusInfoParams::listBox);
  ADDVAVUVEZ(dlg, VirusInfoLineEntry(listBox, index), FARPTR(FarPeekD(params + VirusInfoParams::infoFilePath)));
}

}  // namespace

FARPTR VirusInfoLineEntry(HWND listBox, WORD index) {
  LRESULT data = SendMessage(listBox, LB_GETITEMDATA, index, 0);
  return data == LB_ERR ? NULLFP : FARPTR(static_cast<DWORD>(data));
}

void EnablePrevNext(HWND dlg, WORD index, WORD count) {
  EnableWindow(GetDlgItem(dlg, VirusInfoCtl::previous), index != 0);
  EnableWindow(GetDlgItem(dlg, VirusInfoCtl::next), static_cast<WORD>(index + 1) != count);
}

void SetDefaultButton(HWND dlg, INT newDefault, INT other) {
  SetFocus(GetDlgItem(dlg, newDefault));
  SetButtonStyle(dlg, newDefault, BS_DEFPUSHBUTTON);
  for (INT id : {other, VirusInfoCtl::close, VirusInfoCtl::help, VirusInfoCtl::print})
    SetButtonStyle(dlg, id, BS_PUSHBUTTON);
}

// The disabled button cannot be clicked, but a command sent by other means
// must not step outside the list either.
void VirusInfoPreviousCommand(HWND dlg, FARPTR params) {
  WORD index = ParamsWord(params, VirusInfoParams::currentIndex);
  if (index == 0) return;
  StepTo(dlg, params, --index);
  if (index == 0)
    SetDefaultButton(dlg, VirusInfoCtl::next, VirusInfoCtl::previous);
  else
    SetDefaultButton(dlg, VirusInfoCtl::previous, VirusInfoCtl::next);
}

void VirusInfoNextCommand(HWND dlg, FARPTR params) {
  WORD index = ParamsWord(params, VirusInfoParams::currentIndex);
  const WORD count = ParamsWord(params, VirusInfoParams::itemCount);
  if (static_cast<DWORD>(index) + 1 >= count) return;
  StepTo(dlg, params, ++index);
  if (static_cast<DWORD>(index) + 1 == count)
    SetDefaultButton(dlg, VirusInfoCtl::previous, VirusInfoCtl::next);
  else
    SetDefaultButton(dlg, VirusInfoCtl::next, VirusInfoCtl::previous);
}

#include "dodored2/printing_box.h"

#include <set>

#include "dodored2/dodored2.h"
#include "dodored2/print_dialog.h"
#include "duvavod2/placement.h"
#include "win16/desktop.h"

namespace dodored2 {
namespace {

namespace Ctl = PrintingBoxControls;

std::set<HWND>& CancelledBoxes() {
  static std::set<HWND> boxes;
  return boxes;
}

}  // namespace

PrintingBox::PrintingBox(HWND dialog, std::string printer)
    : module_("DODORED2", Dodored2Register), dialog_(dialog), printer_(std::move(printer)) {}

PrintingBox::~PrintingBox() {
  if (!box_) return;
  CancelledBoxes().erase(box_);
  EnableWindow(dialog_, TRUE);
  if (IsWindow(box_)) DestroyWindow(box_);
  if (IsWindow(dialog_)) SetActiveWindow(dialog_);
}

void PrintingBox::open() {
  opened_ = true;
  box_ = CreateDialogParam(module_.instance(), MAKEINTRESOURCE(Ctl::templateId), dialog_,
                           module_.proc("PRINTINGDLGPROC"), 0);
  // Without the box the wait goes on as before, up to lp's time limit.
  if (!box_) return;
  SetDlgItemText(box_, Ctl::text, FarText(win16::text::Utf8ToAnsi("Sending the report to " + printer_)));
  CenterWindowOver(box_, dialog_);
  // Modal for as long as it stands: the dialog under it takes no input.
  EnableWindow(dialog_, FALSE);
}

// Dispatches what is queued; false when the program is asked to quit.
bool PrintingBox::takeMessages() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(INT(msg.wParam));  // the program's own loop must see it too
      return false;
    }
    if (!box_ || !IsDialogMessage(box_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return true;
}

bool PrintingBox::keepWaiting() {
  if (!opened_) open();
  for (bool more = true; more; more = win16::PollInput())
    if (!takeMessages()) return false;
  return !(box_ && CancelledBoxes().count(box_));
}

}  // namespace dodored2

BOOL PRINTINGDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDCANCEL) dodored2::CancelledBoxes().insert(dlg);
      return TRUE;
    default:
      return FALSE;
  }
}

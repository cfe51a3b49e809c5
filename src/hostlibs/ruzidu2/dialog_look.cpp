// The product's dialog look. In a terminal the look is the desktop's own, so
// the decorating calls have nothing to add; they accept any window.
#include "duvavod2/placement.h"
#include "ruzidu2/ruzidu2.h"

namespace {

constexpr DWORD kDialogFaceColor = 0x00C0C0C0;  // light grey, RGB(192, 192, 192)

}  // namespace

void DlgStandardInit(HWND, INT) {}

void DlgDecorate(HWND, WORD, WORD) {}

void CtlRegister3D(HWND) {}

void ListBoxSetup(HWND, WORD, WORD, WORD, WORD, WORD) {}

void DlgCenterOnParent(HWND dlg, HWND parent) { CenterWindowOver(dlg, parent); }

// One brush for the life of the program: dialog procedures return it for
// every colour message, so it must never be deleted under them.
HBRUSH CtlColorHandler(UINT, WPARAM, LPARAM) {
  static const HBRUSH face = CreateSolidBrush(kDialogFaceColor);
  return face;
}

// VIRUSINFO and the Virus Information dialog's procedure. The dialog's only
// state is its parameter block, kept as the dialog parameter.
#include "dialogs/ids.h"
#include "dialogs/virus_info.h"
#include "frame/instance.h"
#include "host/imports.h"

namespace {

// The five value fields, the seven characteristic labels and the comments;
// field labels, group boxes and buttons keep the dialog's font.
constexpr INT kPlainFontControls[] = {
    VirusInfoCtl::name,
    VirusInfoCtl::aliases,
    VirusInfoCtl::infects,
    VirusInfoCtl::likelihood,
    VirusInfoCtl::length,
    VirusInfoCtl::macVirusLabel,
    VirusInfoCtl::memoryResidentLabel,
    VirusInfoCtl::sizeStealthLabel,
    VirusInfoCtl::fullStealthLabel,
    VirusInfoCtl::triggeredEventLabel,
    VirusInfoCtl::encryptingLabel,
    VirusInfoCtl::polymorphicLabel,
    VirusInfoCtl::comments,
};

FARPTR ParamsOf(HWND dlg) { return FARPTR(LP_GET(dlg)); }

// Ends the dialog unshown when there is no line to show: no parameter block,
// no selection, or a line without an entry.
void InitVirusInfoDialog(HWND dlg, FARPTR params) {
  DlgStandardInit(dlg, -1);
  DlgCenterOnParent(dlg, GetParent(dlg));
  for (INT id : kPlainFontControls) CtlSetPlainFont(dlg, id);
  LP_SET(dlg, params.value);
  if (!params) {
    EndDialog(dlg, 0);
    return;
  }
  HWND listBox = FarPeekW(params + VirusInfoParams::listBox);
  LRESULT selection = SendMessage(listBox, LB_GETCURSEL, 0, 0);
  FARPTR entry = selection < 0 ? NULLFP : VirusInfoLineEntry(listBox, static_cast<WORD>(selection));
  if (!entry) {
    EndDialog(dlg, 0);
    return;
  }
  const WORD index = static_cast<WORD>(selection);
  FarPokeW(params + VirusInfoParams::currentIndex, index);
  ADDVAVUVEZ(dlg, entry, FARPTR(FarPeekD(params + VirusInfoParams::infoFilePath)));
  const WORD count = static_cast<WORD>(SendMessage(listBox, LB_GETCOUNT, 0, 0));
  FarPokeW(params + VirusInfoParams::itemCount, count);
  EnablePrevNext(dlg, index, count);
}

void OnActivate(HWND dlg) {
  FARPTR params = ParamsOf(dlg);
  if (!params) return;
  WORD context = FarPeekW(params + VirusInfoParams::helpContext);
  HelpSetContext(context, context);
}

// Previous and Next act on a click only.
void OnCommand(HWND dlg, WPARAM id, WORD notification) {
  if (id == VirusInfoCtl::close || id == IDCANCEL) {
    EndDialog(dlg, 0);
    return;
  }
  FARPTR params = ParamsOf(dlg);
  if (!params) return;
  switch (id) {
    case VirusInfoCtl::previous:
      if (notification == BN_CLICKED) VirusInfoPreviousCommand(dlg, params);
      break;
    case VirusInfoCtl::next:
      if (notification == BN_CLICKED) VirusInfoNextCommand(dlg, params);
      break;
    case VirusInfoCtl::print:
      VirusInfoPrintCommand(dlg, params);
      break;
    case VirusInfoCtl::help:
      HelpShowTopic(dlg, FarPeekW(params + VirusInfoParams::helpContext));
      break;
    default:
      // The check boxes show flags only: a click leaves them as they are.
      break;
  }
}

}  // namespace

void VIRUSINFO(LPVOID params) {
  if (!params) return;
  HWND owner = FarPeekW(params + VirusInfoParams::ownerWindow);
  FARPROC proc = MakeProcInstance(GetProcAddress(LibraryInstance(), FarText("VIRUSINFOPROC")), LibraryInstance());
  DialogBoxParam(LibraryInstance(), MAKEINTRESOURCE(DLG_VIRUS_INFO), owner, proc, static_cast<LPARAM>(params.value));
  FreeProcInstance(proc);
}

BOOL VIRUSINFOPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      InitVirusInfoDialog(dlg, FARPTR(static_cast<DWORD>(lParam)));
      return TRUE;
    case WM_ACTIVATE:
      if (wParam) OnActivate(dlg);
      return FALSE;
    case WM_CTLCOLOR:
      return static_cast<BOOL>(CtlColorHandler(msg, wParam, lParam));
    case WM_COMMAND:
      OnCommand(dlg, wParam, HIWORD(static_cast<DWORD>(lParam)));
      return FALSE;
    case WM_DESTROY:
      LP_FREE(dlg);
      return FALSE;
  }
  return FALSE;
}

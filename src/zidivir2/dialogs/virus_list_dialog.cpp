// VIRUSLIST and the Virus List dialog's procedure.
#include "datafiles/datafiles.h"
#include "dialogs/ids.h"
#include "dialogs/virus_list.h"
#include "frame/instance.h"
#include "host/imports.h"

namespace {

// ERRORHANDLER's code for confirmed deletions that did not reach the file.
constexpr WORD kDeletionsNotWritten = 6;

// Reads a word from the caller's parameter block, or gives 0 when the dialog has none, so help
// contexts fall back to 0.
WORD ParamsWord(HWND dlg, WORD offset) {
  FARPTR params = VirusListParamsOf(dlg);
  return params ? FarPeekW(params + offset) : 0;
}

// OK writes the pending deletions and ends with whether they reached the
// file; when they could not be written the user is told before it closes.
void OkCommand(HWND dlg) {
  FARPTR record = VirusListRecord(dlg);
  // With no record or no table there is nothing to write, so the pending mark is cleared and the
  // dialog ends with 0.
  if (!record || !VirusTableOf(record)) {
    if (record) FarPokeW(record + QorDlgRec::deletionPending, 0);
    EndDialog(dlg, 0);
    return;
  }
  // The mark is 1 only after DeleteCommand has confirmed a deletion. The wait cursor stays up
  // while WriteDeletions writes the table to the caller's definitions path.
  if (FarPeekW(record + QorDlgRec::deletionPending) == 1) {
    FARPTR path = FARPTR(FarPeekD(VirusListParamsOf(dlg) + VirusListParams::definitionsPath));
    SetCursor(LoadCursor(0, IDC_WAIT));
    DeletionOutcome outcome = WriteDeletions(VirusTableOf(record), path);
    SetCursor(LoadCursor(0, IDC_ARROW));
    // Only a Failed outcome is reported to the user. Any outcome other than Written clears the
    // mark, so the dialog ends with 1 only when the deletions were written.
    if (outcome == DeletionOutcome::Failed) ERRORHANDLER(dlg, kDeletionsNotWritten);
    if (outcome != DeletionOutcome::Written) FarPokeW(record + QorDlgRec::deletionPending, 0);
  }
  // The table is freed before the dialog ends. The result is still read from the record, which is
  // released only at WM_DESTROY.
  FreeVirusTable(record);
  EndDialog(dlg, static_cast<INT>(FarPeekW(record + QorDlgRec::deletionPending)));
}

void CancelCommand(HWND dlg) {
  FARPTR record = VirusListRecord(dlg);
  // Cancel frees the table without writing it, so confirmed deletions are dropped and the dialog
  // returns 0.
  if (record && VirusTableOf(record)) FreeVirusTable(record);
  EndDialog(dlg, 0);
}

// Runs from the message OnPaint posts, after the first paint has gone through. Only then does the
// current list box take the focus and the category selector become usable.
void AfterFirstPaint(HWND dlg) {
  UpdateWindow(dlg);
  FARPTR record = VirusListRecord(dlg);
  if (record) SetFocus(FarPeekW(record + QorDlgRec::currentListBox));
  EnableWindow(GetDlgItem(dlg, VirusListCtl::categorySelector), TRUE);
}

void OnPaint(HWND dlg) {
  FARPTR record = VirusListRecord(dlg);
  // firstPaintDone makes this happen once: later paints post nothing.
  if (!record || FarPeekW(record + QorDlgRec::firstPaintDone)) return;
  FarPokeW(record + QorDlgRec::firstPaintDone, 1);
  PostMessage(dlg, WM_AFTERFIRSTPAINT, 0, 0);
}

void OnCommand(HWND dlg, WPARAM id, WORD notification) {
  switch (id) {
    case IDOK: OkCommand(dlg); break;
    case IDCANCEL: CancelCommand(dlg); break;
    case VirusListCtl::categorySelector:
      if (notification == CBN_SELCHANGE) ChangeCategory(dlg);
      break;
    case VirusListCtl::info: InfoCommand(dlg); break;
    case VirusListCtl::erase: DeleteCommand(dlg); break;
    case VirusListCtl::print: PrintVirusListCommand(dlg); break;
    case VirusListCtl::help: HelpShowTopic(dlg, ParamsWord(dlg, VirusListParams::listHelpContext)); break;
    default:
      // A double click in any category list box, from firstListBox to lastListBox, is handled as a
      // press of Info.
      if (id >= VirusListCtl::firstListBox && id <= VirusListCtl::lastListBox && notification == LBN_DBLCLK)
        SendMessage(dlg, WM_COMMAND, VirusListCtl::info, 0);
  }
}

}  // namespace

void FreeVirusTable(FARPTR record) {
  // The handle comes from the low word of GlobalHandle on the table's selector. Clearing the
  // record's pointer afterwards makes later checks see no table.
  HGLOBAL table = LOWORD(GlobalHandle(VirusTableOf(record).sel()));
  GlobalUnlock(table);
  GlobalFree(table);
  FarPokeD(record + QorDlgRec::virusTable, 0);
}

INT VIRUSLIST(LPVOID params) {
  // Without a parameter block there is no owner to read: no dialog.
  if (!params) return 0;
  HWND owner = FarPeekW(params + VirusListParams::ownerWindow);
  FARPROC proc = MakeProcInstance(GetProcAddress(LibraryInstance(), FarText("VIRUSLISTPROC")), LibraryInstance());
  INT result = DialogBoxParam(LibraryInstance(), MAKEINTRESOURCE(DLG_VIRUS_LIST), owner, proc,
                              static_cast<LPARAM>(params.value));
  FreeProcInstance(proc);
  return result;
}

BOOL VIRUSLISTPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      InitVirusListDialog(dlg, FARPTR(static_cast<DWORD>(lParam)));
      return TRUE;
    case WM_PAINT:
      OnPaint(dlg);
      return FALSE;
    case WM_AFTERFIRSTPAINT:
      AfterFirstPaint(dlg);
      return FALSE;
    case WM_ACTIVATE:
      // On activation, the help context becomes the list help context, or 0 without a parameter
      // block.
      if (wParam) {
        WORD context = ParamsWord(dlg, VirusListParams::listHelpContext);
        HelpSetContext(context, context);
      }
      return FALSE;
    case WM_CTLCOLOR:
      return static_cast<BOOL>(CtlColorHandler(msg, wParam, lParam));
    case WM_COMMAND:
      OnCommand(dlg, wParam, HIWORD(static_cast<DWORD>(lParam)));
      return FALSE;
    case WM_DESTROY:
      // Releases the dialog's parameter slot, index and record. OK and Cancel have already freed
      // the table.
      LP_FREE(dlg);
      INDEX_FREE(dlg);
      QOR_FREEPTR(dlg);
      return FALSE;
  }
  return FALSE;
}

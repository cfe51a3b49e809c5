// VIRUSDEL and the Delete Virus Definition dialog, which confirms one
// deletion and removes the line from the list box.
#include <vector>

#include "dialogs/ids.h"
#include "frame/instance.h"
#include "host/imports.h"
#include "zidivir2/zidivir2.h"

namespace {

// The dialog parameter: the list box in the low word, the help context in
// the high word.
HWND ListBoxOf(HWND dlg) { return LOWORD(LP_GET(dlg)); }
WORD HelpContextOf(HWND dlg) { return HIWORD(LP_GET(dlg)); }

void InitDeleteDialog(HWND dlg, LPARAM param) {
  DlgStandardInit(dlg, -1);
  DlgCenterOnParent(dlg, GetParent(dlg));
  DlgDecorate(dlg, 0, 0);
  LP_SET(dlg, static_cast<DWORD>(param));
  HWND listBox = ListBoxOf(dlg);
  LRESULT selection = SendMessage(listBox, LB_GETCURSEL, 0, 0);
  if (selection == LB_ERR) {
    EndDialog(dlg, 0);
    return;
  }
  // Room for the whole line, however long a caller's line is.
  LRESULT length = SendMessage(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(selection), 0);
  std::vector<char> line(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 258, '\0');
  MappedBuffer lineBuffer(line.data(), static_cast<DWORD>(line.size()));
  SendMessage(listBox, LB_GETTEXT, static_cast<WPARAM>(selection), static_cast<LPARAM>(lineBuffer.get().value));
  for (char& c : line)
    if (c == '\t') c = '\0';

  char format[256];
  char question[258];
  MappedBuffer formatBuffer(format, sizeof format);
  MappedBuffer questionBuffer(question, sizeof question);
  LoadString(LibraryInstance(), IDS_DELETE_QUESTION, formatBuffer, sizeof format);
  wsprintf(questionBuffer, formatBuffer, lineBuffer.get());
  SetDlgItemText(dlg, DeleteCtl::question, questionBuffer);
}

// Yes: the selected line goes, and the line that took its place (or the new
// last line) becomes the selection.
void RemoveSelectedLine(HWND dlg) {
  HWND listBox = ListBoxOf(dlg);
  LRESULT selection = SendMessage(listBox, LB_GETCURSEL, 0, 0);
  if (selection != LB_ERR) SendMessage(listBox, LB_DELETESTRING, static_cast<WPARAM>(selection), 0);
  LRESULT remaining = SendMessage(listBox, LB_GETCOUNT, 0, 0);
  WPARAM next = static_cast<WPARAM>(selection == remaining ? selection - 1 : selection);
  SendMessage(listBox, LB_SETCURSEL, next, 0);
  EndDialog(dlg, 1);
}

}  // namespace

INT VIRUSDEL(HWND owner, HWND listBox, WORD helpContext) {
  FARPROC proc = MakeProcInstance(GetProcAddress(LibraryInstance(), FarText("VIRUSDELPROC")), LibraryInstance());
  INT result = DialogBoxParam(LibraryInstance(), MAKEINTRESOURCE(DLG_DELETE_VIRUS), owner, proc,
                              static_cast<LPARAM>(MAKELONG(listBox, helpContext)));
  FreeProcInstance(proc);
  return result == -1 ? 0 : result;
}

BOOL VIRUSDELPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      InitDeleteDialog(dlg, lParam);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) RemoveSelectedLine(dlg);
      else if (wParam == IDCANCEL) EndDialog(dlg, 0);
      else if (wParam == DeleteCtl::help) HelpShowTopic(dlg, HelpContextOf(dlg));
      return FALSE;
    case WM_ACTIVATE:
      if (wParam) HelpSetContext(HelpContextOf(dlg), HelpContextOf(dlg));
      return FALSE;
    case WM_CTLCOLOR:
      return static_cast<BOOL>(CtlColorHandler(msg, wParam, lParam));
    case WM_DESTROY:
      LP_FREE(dlg);
      return FALSE;
  }
  return FALSE;
}

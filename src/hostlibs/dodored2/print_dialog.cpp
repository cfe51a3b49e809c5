// The dialog: printer or file, then the report is built through the
// caller's callback and printed or saved before the dialog closes.
#include "dodored2/print_dialog.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "dodored2/dodored2.h"
#include "dodored2/print_request.h"
#include "dodored2/print_service.h"
#include "dodored2/printing_box.h"
#include "dodored2/report_file.h"
#include "duvavod2/duvavod2.h"
#include "duvavod2/module_reference.h"
#include "duvavod2/placement.h"
#include "win16/desktop.h"
#include "win16/runtime.h"

namespace {

using namespace dodored2;
namespace Ctl = PrintDialogControls;

constexpr const char* kUntitled = "Print";
constexpr const char* kReplaceQuestion = "Replace existing file?";
constexpr const char* kNoFileName = "Type the name of the file to save the report in.";
constexpr const char* kNoReport = "the report could not be built";
constexpr const char* kJobCancelled = "Print job cancelled";

// What one PrintDialog call shares with its dialog window.
struct PrintSession {
  PrintRequestView request;
  PrinterList printers;
};

std::map<HWND, PrintSession*>& Sessions() {
  static std::map<HWND, PrintSession*> sessions;
  return sessions;
}

PrintSession* SessionOf(HWND dlg) {
  auto found = Sessions().find(dlg);
  return found == Sessions().end() ? nullptr : found->second;
}

// What went wrong before the dialog could show it: a diagnostic for the log.
void ReportFailure(const std::string& reason) { std::fprintf(stderr, "print: %s\n", reason.c_str()); }

// A reason as the sentence a message box shows.
std::string Sentence(std::string reason) {
  if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  if (!reason.empty() && reason.back() != '.') reason += '.';
  return reason;
}

std::string ItemText(HWND dlg, INT id) { return win16::WindowTextOf(GetDlgItem(dlg, id)); }

// Only the chosen way's fields can be used.
void EnableChosenFields(HWND dlg) {
  const bool printer = IsDlgButtonChecked(dlg, Ctl::printerButton) != 0;
  EnableWindow(GetDlgItem(dlg, Ctl::printerList), printer);
  EnableWindow(GetDlgItem(dlg, Ctl::fileNameLabel), !printer);
  EnableWindow(GetDlgItem(dlg, Ctl::fileName), !printer);
}

void FillPrinterList(HWND dlg, const PrinterList& printers) {
  for (const std::string& name : printers.names)
    SendDlgItemMessage(dlg, Ctl::printerList, CB_ADDSTRING, 0,
                       static_cast<LPARAM>(FarText(win16::text::Utf8ToAnsi(name)).get().value));
  // Without a default the first one stands ready for when Printer is chosen.
  const int selected = printers.defaultIndex >= 0 ? printers.defaultIndex : 0;
  if (!printers.names.empty()) SendDlgItemMessage(dlg, Ctl::printerList, CB_SETCURSEL, selected, 0);
  // Without any, the greyed list beside Printer says why.
  if (printers.names.empty() && !printers.whyNone.empty()) {
    SendDlgItemMessage(dlg, Ctl::printerList, CB_ADDSTRING, 0,
                       static_cast<LPARAM>(FarText("(" + printers.whyNone + ")").get().value));
    SendDlgItemMessage(dlg, Ctl::printerList, CB_SETCURSEL, 0, 0);
  }
}

BOOL InitPrintDialog(HWND dlg, PrintSession* session) {
  Sessions()[dlg] = session;
  // The title also captions the questions and names the print job.
  if (session->request.title.empty()) session->request.title = kUntitled;
  SetWindowText(dlg, FarText(session->request.title));
  FillPrinterList(dlg, session->printers);
  SetDlgItemText(dlg, Ctl::fileName, FarText(session->request.defaultFile));
  const bool anyPrinter = !session->printers.names.empty();
  EnableWindow(GetDlgItem(dlg, Ctl::printerButton), anyPrinter);
  const INT chosen = session->printers.defaultIndex >= 0 ? Ctl::printerButton : Ctl::fileButton;
  CheckRadioButton(dlg, Ctl::printerButton, Ctl::fileButton, chosen);
  EnableChosenFields(dlg);
  CenterWindowOver(dlg, GetWindow(dlg, GW_OWNER));
  SetFocus(GetDlgItem(dlg, chosen));
  return FALSE;
}

// The user is told why a report went nowhere, in the words of what refused
// it, and where a delivered one went. A job the user cancelled needs no
// message: the notice says it went nowhere.
void Finish(HWND dlg, const Delivery& delivery, const PrintSession& session) {
  if (delivery.cancelled) {
    win16::SetStatusNotice(kJobCancelled);
    return EndDialog(dlg, kPrintCancelled);
  }
  if (delivery.delivered)
    win16::SetStatusNotice(delivery.where);
  else
    MsgBox(dlg, FarText(win16::text::Utf8ToAnsi(Sentence(delivery.reason))), FarText(session.request.title),
           MB_ICONEXCLAMATION, 0, 0, 0, 0);
  EndDialog(dlg, delivery.delivered ? kPrintDone : kPrintFailed);
}

// Builds the report with the wait cursor showing.
std::optional<std::string> ReportText(const PrintSession& session) {
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  std::optional<std::string> text = BuildReportText(session.request);
  SetCursor(previous);
  return text;
}

void BackToFileName(HWND dlg) {
  HWND edit = GetDlgItem(dlg, Ctl::fileName);
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

bool UserAllowsReplacing(HWND dlg, const PrintSession& session) {
  return MessageBox(dlg, FarText(kReplaceQuestion), FarText(session.request.title), MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

void SaveToFile(HWND dlg, const PrintSession& session) {
  const std::string typed = ItemText(dlg, Ctl::fileName);
  if (typed.empty()) {
    MessageBox(dlg, FarText(kNoFileName), FarText(session.request.title), MB_OK | MB_ICONEXCLAMATION);
    BackToFileName(dlg);
    return;
  }
  const std::string path = ResolveAnsiPath(typed);
  if (IsFolder(path)) return Finish(dlg, Delivery::Failed("cannot write " + path + ": it is a folder"), session);
  // Replacing a pipe or a device with a file would break what uses it.
  if (PathExists(path) && !IsRegularFile(path))
    return Finish(dlg, Delivery::Failed("cannot write " + path + ": it is not a regular file"), session);
  if (PathExists(path) && !UserAllowsReplacing(dlg, session)) return BackToFileName(dlg);
  const std::optional<std::string> text = ReportText(session);
  if (!text) return Finish(dlg, Delivery::Failed(kNoReport), session);
  Finish(dlg, WriteReportFile(path, win16::text::AnsiToUtf8(*text)), session);
}

// Hands the job over; a wait longer than a moment shows the box that can
// cancel it, gone again before the outcome is told.
Delivery Submit(HWND dlg, const std::string& printer, const std::string& title, const std::string& text) {
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  PrintingBox box(dlg, printer);
  const Delivery delivery = SubmitPrintJob(printer, win16::text::AnsiToUtf8(title), win16::text::AnsiToUtf8(text),
                                           [&box] { return box.keepWaiting(); });
  SetCursor(previous);
  return delivery;
}

void PrintOnPrinter(HWND dlg, const PrintSession& session) {
  const LRESULT index = SendDlgItemMessage(dlg, Ctl::printerList, CB_GETCURSEL, 0, 0);
  if (index < 0 || index >= static_cast<LRESULT>(session.printers.names.size()))
    return Finish(dlg, Delivery::Failed("no printer was chosen"), session);
  const std::optional<std::string> text = ReportText(session);
  if (!text) return Finish(dlg, Delivery::Failed(kNoReport), session);
  Finish(dlg, Submit(dlg, session.printers.names[static_cast<size_t>(index)], session.request.title, *text), session);
}

void OnCommand(HWND dlg, WPARAM id) {
  PrintSession* session = SessionOf(dlg);
  if (!session) return;
  switch (id) {
    case Ctl::printerButton:
    case Ctl::fileButton:
      EnableChosenFields(dlg);
      break;
    case IDOK:
      if (IsDlgButtonChecked(dlg, Ctl::fileButton))
        SaveToFile(dlg, *session);
      else
        PrintOnPrinter(dlg, *session);
      break;
    case IDCANCEL:
      EndDialog(dlg, kPrintCancelled);
      break;
    default:
      break;
  }
}

}  // namespace

BOOL PRINTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return InitPrintDialog(dlg, static_cast<PrintSession*>(MapSL(FARPTR(static_cast<DWORD>(lParam)))));
    case WM_COMMAND:
      OnCommand(dlg, wParam);
      return TRUE;
    case WM_DESTROY:
      Sessions().erase(dlg);
      return FALSE;
    default:
      return FALSE;
  }
}

INT PrintDialog(LPVOID request) {
  const std::optional<PrintRequestView> view = ReadPrintRequest(request);
  if (!view) {
    ReportFailure("the print request is missing or not 30 bytes long");
    return kPrintFailed;
  }
  ModuleReference module("DODORED2", Dodored2Register);
  const FARPROC proc = module.proc("PRINTDLGPROC");
  if (!proc) {
    ReportFailure("the print dialog could not be loaded");
    return kPrintFailed;
  }
  PrintSession session{*view, ListPrinters()};
  // The dialog finds the session through a far pointer, as it would any
  // parameter of the platform's.
  MappedBuffer sessionPointer(&session, sizeof session);
  const INT result = DialogBoxParam(module.instance(), MAKEINTRESOURCE(Ctl::templateId), view->owner, proc,
                                    static_cast<LPARAM>(sessionPointer.get().value));
  if (result != kPrintDone && result != kPrintCancelled && result != kPrintFailed) {
    ReportFailure("the print dialog could not be opened");
    return kPrintFailed;
  }
  return result;
}

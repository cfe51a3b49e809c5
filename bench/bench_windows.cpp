/*
 * Makes host windows holding list boxes and labels for the cases, and fills the list boxes with
 * lines built from the generated records. Each window is created only after Desktop and Library,
 * so the headless desktop and the library are ready first.
 */
#include "bench_windows.h"

#include "datafiles/datafiles.h"

namespace bench {

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr WORD kInfectsTabStop = 120;  // dialog units, as the Virus List sets it
}  // namespace

std::vector<std::string> ListLines(const DataPair& pair, unsigned count) {
  std::vector<std::string> lines;
  const size_t records = RecordCount(pair.definitionBytes);
  // Zero records would make the modulo below divide by zero, so the run stops here first.
  if (records == 0) Fail("a data pair without records");
  lines.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // The index wraps: with 3 records and a count of 5, records 0, 1, 2, 0, 1.
    const RecordView r = Record(pair.definitionBytes, i % records);
    lines.push_back(r.Name() + "\t" + InfectsWord(r.Word(VirusDefRecord::kind), r.Word(VirusDefRecord::flags)));
  }
  return lines;
}

HostWindow::HostWindow(const std::string& caption) {
  // Called for its effect: the headless driver is installed before any window is made.
  Desktop();
  // "#32770" is the dialog window class; the window is 78 by 22 cells.
  wnd_ = CreateWindow(FarText("#32770"), FarText(caption), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0,
                      78 * win16::kCellWidth, 22 * win16::kCellHeight, 0, 0, Library(), NULLFP);
  if (!wnd_) Fail("cannot create the host window");
}

HostWindow::~HostWindow() { DestroyWindow(wnd_); }

HWND HostWindow::AddListBox(INT id) {
  HWND list = CreateWindow(FarText("LISTBOX"), FarText(""),
                           kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_USETABSTOPS,
                           2 * win16::kCellWidth, 2 * win16::kCellHeight, 60 * win16::kCellWidth,
                           16 * win16::kCellHeight, wnd_, static_cast<HMENU>(id), Library(), NULLFP);
  if (!list) Fail("cannot create a list box");
  WORD tabStop = kInfectsTabStop;
  // LB_SETTABSTOPS takes a pointer to the stops in lParam, so the one stop is passed through a
  // mapped buffer with a count of 1.
  MappedBuffer tabs(&tabStop, sizeof tabStop);
  SendMessage(list, LB_SETTABSTOPS, 1, static_cast<LPARAM>(tabs.get().value));
  return list;
}

HWND HostWindow::AddStatic(INT id, const std::string& text) {
  HWND label = CreateWindow(FarText("STATIC"), FarText(text), kChild | SS_LEFT, 2 * win16::kCellWidth,
                            static_cast<INT>(id % 2) * win16::kCellHeight, 20 * win16::kCellWidth,
                            win16::kCellHeight, wnd_, static_cast<HMENU>(id), Library(), NULLFP);
  if (!label) Fail("cannot create a static control");
  return label;
}

void AddLines(HWND listBox, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    LRESULT index = SendMessage(listBox, LB_ADDSTRING, 0, static_cast<LPARAM>(FarText(line).get().value));
    // LB_ADDSTRING returns a negative value when the line is refused.
    if (index < 0) Fail("a list box refused a line");
  }
}

}  // namespace bench

/*
 * Opens the print library's dialog for a virus dialog. It builds a default output path in the
 * library's own directory and fills a request record that names the exported report callback. An
 * error box is shown when the print call returns kPrintFailed.
 */
#include "reports/print_command.h"

#include <array>

#include "frame/instance.h"
#include "frame/resource_ids.h"
#include "host/imports.h"

namespace {
// The PrintDialog result that is reported to the user as a printing error.
constexpr INT kPrintFailed = 5;

void ShowPrintError(HWND dlg) {
  char caption[256];
  char message[256];
  MappedBuffer captionBuffer(caption, sizeof caption);
  MappedBuffer messageBuffer(message, sizeof message);
  LoadString(LibraryInstance(), IDS_CAPTION, captionBuffer, sizeof caption);
  LoadString(LibraryInstance(), IDS_ERROR_PRINTING, messageBuffer, sizeof message);
  MsgBox(dlg, messageBuffer, captionBuffer, MB_ICONINFORMATION, 0, 0, 0, 0);
}
}  // namespace

void PrintCommand(HWND dlg, const PrintCommandValues& values) {
  char text[257];
  char path[257];
  MappedBuffer textBuffer(text, sizeof text);
  MappedBuffer pathBuffer(path, sizeof path);
  // Loads the default file name, then builds the path: it takes the library's own file path,
  // strips the file name, appends the default name and lowercases the whole path.
  LoadString(LibraryInstance(), values.defaultFileString, textBuffer, sizeof text);
  GetModuleFileName(LibraryInstance(), pathBuffer, sizeof path);
  PathStripName(pathBuffer);
  PathAppendName(pathBuffer, textBuffer);
  AnsiLower(pathBuffer);
  // textBuffer is reused for the title, since the file name has already been copied into the path.
  LoadString(LibraryInstance(), values.titleString, textBuffer, sizeof text);

  // The request starts zeroed, and each field is written at its PrintRequest offset. buildReport
  // gets the address GetProcAddress finds for values.callbackName among the library's exports.
  std::array<BYTE, PrintRequest::recordSize> request{};
  MappedBuffer mapped(request.data(), request.size());
  FARPTR req = mapped.get();
  FarPokeW(req + PrintRequest::size, PrintRequest::recordSize);
  FarPokeW(req + PrintRequest::ownerWindow, dlg);
  FarPokeD(req + PrintRequest::title, textBuffer.get().value);
  FarPokeD(req + PrintRequest::defaultFile, pathBuffer.get().value);
  FarPokeD(req + PrintRequest::buildReport,
           GetProcAddress(LibraryInstance(), FarText(values.callbackName)).value);
  FarPokeD(req + PrintRequest::userValue, values.userValue);
  // Copies three 16-bit print option words from the caller's option block into the request.
  for (WORD i = 0; i < 3; ++i)
    FarPokeW(req + PrintRequest::printOptions + 2 * i, FarPeekW(values.printOptions + 2 * i));
  if (PrintDialog(req) == kPrintFailed) ShowPrintError(dlg);
}

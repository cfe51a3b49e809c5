// BUILDPRINTHEADER: the five-line banner that opens both reports, with the
// dialog's caption centred between two rows of asterisks.
#include "reports/report_block.h"

namespace {

constexpr INT kCentringWidth = 70;
constexpr WORD kEmptyLinesAfterBanner = 2;

// A caption too long to centre (69 characters or more) starts in column 1.
void PutCentredCaption(ReportCursor& cursor, HWND wnd) {
  char caption[ReportTextSize] = {};
  MappedBuffer far(caption, sizeof caption);
  INT length = GetWindowText(wnd, far, ReportTextSize);
  if (length < 0) length = 0;
  INT column = static_cast<INT>((kCentringWidth - length) / 2);
  if (column >= 1) PutSpacesTo(cursor, 0, static_cast<WORD>(column));
  PutChars(cursor, caption, static_cast<DWORD>(length));
  PutLineEnd(cursor);
}

}  // namespace

WORD BUILDPRINTHEADER(HWND wnd, LPSTR dest) {
  FarText lineEnd("\r\n");
  ReportCursor cursor = OpenReportCursor(dest, 0, lineEnd);
  char asterisks[ReportTextSize];
  LoadReportString(ReportIds::banner, asterisks);
  PutText(cursor, asterisks);
  PutLineEnd(cursor);
  PutCentredCaption(cursor, wnd);
  PutText(cursor, asterisks);
  PutLineEnd(cursor);
  for (WORD i = 0; i < kEmptyLinesAfterBanner; ++i) PutLineEnd(cursor);
  return static_cast<WORD>(cursor.position);
}

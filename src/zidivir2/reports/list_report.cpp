// The virus list report: the banner, the category on display, a column
// heading and one line per line of the category's list box, read from the
// live dialog when the print library asks for the text.
#include <algorithm>
#include <cstring>
#include <vector>

#include "reports/report_block.h"

namespace {

constexpr INT kCategorySelector = 102;
constexpr INT kInfectsCaption = 104;
constexpr WORD kDisplayColumn = 12;
constexpr WORD kInfectsColumn = 40;
constexpr char kTab = '\t';
constexpr size_t kLineBufferSize = 256;

// Sizing a long list's block: the fixed lines (banner, display, heading,
// the closing line ends and the NUL) and the longest item line, a
// 21-character name, 18 spaces, "Boot/Programs" and CR LF.
constexpr DWORD kFixedLinesSize = 277;
constexpr DWORD kLongestItemLine = 54;

DWORD ListBlockSize(WORD itemCount) {
  return std::max(ReportBlockSize, kFixedLinesSize + kLongestItemLine * itemCount);
}

// LB_ERR and an empty list both give no item lines.
WORD ListItemCount(HWND listBox) {
  LRESULT count = SendMessage(listBox, LB_GETCOUNT, 0, 0);
  if (count <= 0) return 0;
  return static_cast<WORD>(std::min<LRESULT>(count, 0xFFFF));
}

// A label from the string table, spaces to the column, a control's text,
// and an empty line after it.
void PutLabelledLine(ReportCursor& cursor, UINT labelId, WORD column, HWND dialog, INT controlId) {
  char label[ReportTextSize];
  char value[ReportTextSize];
  WORD labelLength = LoadReportString(labelId, label);
  PutChars(cursor, label, labelLength);
  PutSpacesTo(cursor, labelLength, column);
  PutChars(cursor, value, ReadControlText(dialog, controlId, value));
  PutLineEnd(cursor);
  PutLineEnd(cursor);
}

// The line's text, read into a buffer grown to the line's real length.
size_t ReadListLine(HWND listBox, WORD index, std::vector<char>& line) {
  LRESULT length = std::max<LRESULT>(SendMessage(listBox, LB_GETTEXTLEN, index, 0), 0);
  if (line.size() < static_cast<size_t>(length) + 1) line.resize(static_cast<size_t>(length) + 1);
  line[0] = '\0';
  MappedBuffer far(line.data(), static_cast<DWORD>(line.size()));
  LRESULT copied = SendMessage(listBox, LB_GETTEXT, index, static_cast<LPARAM>(far.get().value));
  return static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length));
}

// The name (everything before the first tab; a line without one is all
// name), spaces to the infects column, then the rest after the tab.
void PutItemLine(ReportCursor& cursor, HWND listBox, WORD index, std::vector<char>& line) {
  size_t length = ReadListLine(listBox, index, line);
  const char* text = line.data();
  const char* tab = static_cast<const char*>(std::memchr(text, kTab, length));
  size_t nameLength = tab ? static_cast<size_t>(tab - text) : length;
  PutChars(cursor, text, static_cast<DWORD>(nameLength));
  PutSpacesTo(cursor, static_cast<WORD>(std::min<size_t>(nameLength, 0xFFFF)), kInfectsColumn);
  if (tab) PutChars(cursor, tab + 1, static_cast<DWORD>(length - nameLength - 1));
  PutLineEnd(cursor);
}

}  // namespace

HGLOBAL BUILDVIRUSLISTFORPRINTING(LPVOID request) {
  HWND dialog = FarPeekW(request + PrintRequest::ownerWindow);
  FARPTR record = QOR_GETPTR(dialog);
  if (!record) return 0;
  return BUILDVIRUSLISTINFO(dialog, FarPeekW(record + QorDlgRec::currentListBox));
}

HGLOBAL BUILDVIRUSLISTINFO(HWND dialog, HWND listBox) {
  WORD itemCount = ListItemCount(listBox);
  HGLOBAL block = NewReportBlock(ListBlockSize(itemCount));
  if (!block) return 0;
  FARPTR start = GlobalLock(block);
  FarText lineEnd("\r\n");
  ReportCursor cursor = OpenReportCursor(start, BUILDPRINTHEADER(dialog, start), lineEnd);
  PutLabelledLine(cursor, ReportIds::display, kDisplayColumn, dialog, kCategorySelector);
  PutLabelledLine(cursor, ReportIds::virusName, kInfectsColumn, dialog, kInfectsCaption);
  std::vector<char> line(kLineBufferSize);
  for (WORD index = 0; index < itemCount; ++index) PutItemLine(cursor, listBox, index, line);
  PutLineEnd(cursor);
  PutLineEnd(cursor);
  GlobalUnlock(block);
  return block;
}

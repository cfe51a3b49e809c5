// The virus list report: the banner, the category on display, a column
// heading and one line per line of the category's list box, read from the
// live dialog when the print library asks for the text.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "reports/report_block.h"

namespace {

constexpr INT kCategorySelector = 102;
constexpr INT kInfectsCaption = 104;
constexpr WORD kDisplayColumn = 12;
constexpr WORD kInfectsColumn = 40;
constexpr char kTab = '\t';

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

// Room for any list line and its NUL: a line reaches the list box as a far
// text, which ends within its 64 KB segment, so no line is longer than
// this. One buffer, mapped once, takes every line without asking for its
// length first.
constexpr DWORD kLineBufferSize = 0x10000;

// The line's text, read into the buffer; returns its length.
size_t ReadListLine(HWND listBox, WORD index, FARPTR buffer) {
  LRESULT copied = SendMessage(listBox, LB_GETTEXT, index, static_cast<LPARAM>(buffer.value));
  return copied > 0 ? static_cast<size_t>(copied) : 0;
}

// Where the first tab lies, or length when there is none. Names are short
// and of every length: looking at eight bytes at a time stops sooner than
// memchr starts and guesses the end of the name less often than a byte loop.
size_t TabPosition(const char* text, size_t length) {
  constexpr uint64_t kLows = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  constexpr uint64_t kTabs = kLows * static_cast<unsigned char>(kTab);
  size_t at = 0;
  for (; at + sizeof(uint64_t) <= length; at += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, text + at, sizeof word);
    word ^= kTabs;  // tab bytes become zero; the lowest flagged one is the first
    const uint64_t tabs = (word - kLows) & ~word & kHighs;
    if (tabs) return at + static_cast<size_t>(std::countr_zero(tabs) >> 3);
  }
  while (at < length && text[at] != kTab) ++at;
  return at;
}

// The name (everything before the first tab; a line without one is all
// name), spaces to the infects column, then the rest after the tab.
void PutItemLine(ReportCursor& cursor, HWND listBox, WORD index, const char* text, FARPTR buffer) {
  size_t length = ReadListLine(listBox, index, buffer);
  size_t nameLength = TabPosition(text, length);
  const char* tab = nameLength < length ? text + nameLength : nullptr;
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
  // Only the bytes a line fills are read back, so the buffer needs no zeroing.
  std::unique_ptr<char[]> line = std::make_unique_for_overwrite<char[]>(kLineBufferSize);
  FARPTR buffer = MapLS(line.get(), kLineBufferSize);
  for (WORD index = 0; index < itemCount; ++index) PutItemLine(cursor, listBox, index, line.get(), buffer);
  UnMapLS(buffer);
  PutLineEnd(cursor);
  PutLineEnd(cursor);
  GlobalUnlock(block);
  return block;
}

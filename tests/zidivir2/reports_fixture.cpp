/*
 * Helpers for the report tests. CallReportCallback fills a print request record in mapped memory
 * and calls a named export. TakeReport reads back the global block that the export returns and
 * frees it. ListReportText and InfoReportText build the text a report is expected to hold, using
 * the banner, column and comment layout helpers.
 */
#include "reports_fixture.h"

#include <algorithm>
#include <array>

namespace reporttest {

// The row is 69 asterisks, the same as string 46 of the library.
const std::string& Asterisks() {
  static const std::string row(69, '*');
  return row;
}

// A null block gives an empty report. Otherwise the whole block is copied, the text stops at the
// first zero byte, and the flags record whether a zero was found and whether every byte from it to
// the end is zero. For example, a four-byte block "AB\0\0" gives text "AB", with endsInBlock and
// restIsZero both true.
Report TakeReport(HGLOBAL block) {
  Report report;
  if (!block) return report;
  report.blockSize = GlobalSize(block);
  std::string bytes(report.blockSize, '\0');
  HugeRead(GlobalLock(block), bytes.data(), report.blockSize);
  GlobalUnlock(block);
  // GlobalFree returns 0 when the block was freed; any other value means it was not freed.
  EXPECT_EQ(GlobalFree(block), 0) << "a report block must come back unlocked";
  size_t nul = bytes.find('\0');
  report.endsInBlock = nul != std::string::npos;
  report.text = bytes.substr(0, nul);
  report.restIsZero = report.endsInBlock &&
                      std::all_of(bytes.begin() + long(nul), bytes.end(), [](char c) { return c == '\0'; });
  return report;
}

HGLOBAL CallReportCallback(HINSTANCE library, const char* name, HWND owner, DWORD userValue) {
  // The record starts zeroed. Only its size, owner window and user value are filled in, so every
  // other field reaches the export as zero.
  std::array<BYTE, PrintRequest::recordSize> request{};
  MappedBuffer mapped(request.data(), request.size());
  FarPokeW(mapped.get() + PrintRequest::size, PrintRequest::recordSize);
  FarPokeW(mapped.get() + PrintRequest::ownerWindow, owner);
  FarPokeD(mapped.get() + PrintRequest::userValue, userValue);
  FARPROC callback = GetProcAddress(library, FarText(name));
  EXPECT_TRUE(callback) << name << " is not exported";
  // A missing export gives a null block, which TakeReport turns into an empty report.
  return callback ? CallProc<ReportCallbackSig>(callback, mapped.get()) : HGLOBAL{0};
}

std::string Columns(const std::string& left, const std::string& right, size_t column) {
  // The right part starts at the 1-based column. For example, "Memory Resident" has 15 characters,
  // so column 20 gives 4 spaces. A left part that already reaches the column gets no space at all.
  size_t spaces = left.size() + 1 < column ? column - 1 - left.size() : 0;
  return left + std::string(spaces, ' ') + right;
}

std::string Banner(const std::string& caption) {
  // Centres the caption in 70 columns. For example, "Virus List" has 10 characters, giving column
  // 30 and an indent of 29 spaces.
  int column = (70 - int(caption.size())) / 2;
  std::string indent(column > 1 ? size_t(column - 1) : 0, ' ');
  return Asterisks() + CRLF + indent + caption + CRLF + Asterisks() + CRLF + CRLF + CRLF;
}

std::string ListReportText(const std::string& category, const std::vector<ListLine>& lines) {
  std::string text = Banner("Virus List");
  text += "Display:" + std::string(3, ' ') + category + CRLF + CRLF;
  // "Virus Name" plus 29 spaces puts "Infects" at column 40, where Columns places each line's
  // value below.
  text += "Virus Name" + std::string(29, ' ') + "Infects" + CRLF + CRLF;
  for (const ListLine& line : lines) text += Columns(line.name, line.infects, 40) + CRLF;
  return text + CRLF + CRLF;
}

CommentLayout OneLine(const std::string& comment) { return {{comment}, false}; }
CommentLayout Wrapped(const std::vector<std::string>& lines) { return {lines, true}; }

namespace {
std::string YesNo(bool checked) { return checked ? "Yes" : "No"; }
}  // namespace

std::string InfoReportText(const Shown& shown, const CommentLayout& comment) {
  std::string text = Banner("Virus Information");
  text += "Virus Name:" + std::string(3, ' ') + shown.name + CRLF;
  text += "Aliases:" + std::string(6, ' ') + shown.aliases + CRLF;
  text += "Infects:" + std::string(6, ' ') + shown.infects + CRLF;
  text += "Likelihood:" + std::string(3, ' ') + shown.likelihood + CRLF;
  text += "Length:" + std::string(7, ' ') + shown.length + CRLF;
  text += CRLF + "Characteristics" + CRLF + CRLF;
  // When macVirus is set, only the Mac row is shown in place of the six characteristics. Its
  // 9-character label plus 10 spaces puts the value at column 20, like the other values.
  if (shown.macVirus) {
    text += "Mac Virus" + std::string(10, ' ') + YesNo(*shown.macVirus) + CRLF;
  } else {
    // Left labels from column 1, values at 20, right labels at 27, values at 43.
    text += Columns(Columns(Columns("Memory Resident", YesNo(shown.resident), 20), "Triggered Event", 27),
                    YesNo(shown.triggered), 43);
    // The value starts at column 43, so "Yes" ends at 45 and needs 5 spaces, while "No" ends at 44
    // and needs 6.
    text += std::string(shown.triggered ? 5 : 6, ' ') + CRLF;  // the first row is 50 long
    text += Columns(Columns(Columns("Size Stealth", YesNo(shown.sizeStealth), 20), "Encrypting", 27),
                    YesNo(shown.encrypting), 43) + CRLF;
    text += Columns(Columns(Columns("Full Stealth", YesNo(shown.fullStealth), 20), "Polymorphic", 27),
                    YesNo(shown.polymorphic), 43) + CRLF;
  }
  text += CRLF + "Comments" + CRLF;
  for (const std::string& line : comment.lines) text += line + CRLF;
  // A wrapped comment ends with one more line break than a single-line one.
  return text + CRLF + (comment.wrapped ? CRLF : "");
}

}  // namespace reporttest

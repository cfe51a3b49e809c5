// Arbitrary captions, labels, list lines and comments through both
// reports, called back as the print library calls them. Each report must
// equal its line template filled with what the controls hold, cut only at
// the end of its block, and leave the rest of the block zero.
//
// Input: a byte of options, a byte of check states, then texts separated
// by NUL bytes (window texts cannot hold NUL).
#include <algorithm>
#include <array>

#include "dialogs/ids.h"
#include "dialogs/virus_info.h"
#include "reports/report_block.h"
#include "support/session.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;

const std::string kCrLf = "\r\n";
constexpr size_t kTextLimit = ReportTextSize - 1;  // what a report reads of a text
constexpr size_t kOneLineComment = 69;
constexpr size_t kWrapWidth = 70;
constexpr size_t kLongestCommentRead = 0x7FFE;  // GetWindowText's 16-bit limit, less the NUL

// The info dialog's texts in the order the input gives them.
constexpr INT kInfoStatics[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
                                112, 114, 116, 118, 210, 212, 220, 214, 215};
constexpr INT kInfoChecks[] = {113, 115, 117, 119, 211, 213, 219};

struct Input {
  WORD macFlag = 0;
  DWORD userValue = 0;
  bool categorySelected = false;
  BYTE checks = 0;
  std::vector<std::string> texts;  // [0] the caption of both dialogs
  std::string text(size_t i) const { return i < texts.size() ? texts[i] : std::string(); }
};

Input Parse(const uint8_t* data, size_t size) {
  Input in;
  const BYTE options = size > 0 ? data[0] : 0;
  constexpr WORD kMacFlags[] = {0, 1, 2, 0xFFFF};
  in.macFlag = kMacFlags[options & 3];
  in.userValue = MAKELONG(in.macFlag, (options & 4) ? 1 : 0);  // only the low word counts
  in.categorySelected = (options & 8) != 0;
  in.checks = size > 1 ? data[1] : 0;
  std::string text;
  for (size_t i = 2; i < size; ++i) {
    if (data[i]) {
      text += char(data[i]);
      continue;
    }
    in.texts.push_back(text);
    text.clear();
  }
  in.texts.push_back(text);
  return in;
}

std::string Cut(const std::string& text) { return text.substr(0, kTextLimit); }
std::string Spaces(size_t lineLength, size_t column) {
  return std::string(lineLength + 1 < column ? column - 1 - lineLength : 0, ' ');
}
std::string Columns(const std::string& left, size_t column) { return left + Spaces(left.size(), column); }

// A caption too long to centre starts in column 1.
std::string Banner(const std::string& caption) {
  const std::string stars(69, '*');
  const std::string shown = Cut(caption);
  const int column = (70 - int(shown.size())) / 2;
  return stars + kCrLf + std::string(column > 1 ? size_t(column - 1) : 0, ' ') + shown + kCrLf + stars + kCrLf +
         kCrLf + kCrLf;
}

std::string ExpectedListReport(const Input& in, const std::vector<std::string>& lines) {
  std::string text = Banner(in.text(0));
  text += Columns("Display:", 12) + (in.categorySelected ? Cut(in.text(1)) : "") + kCrLf + kCrLf;
  text += Columns("Virus Name", 40) + Cut(in.text(2)) + kCrLf + kCrLf;
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    text += Columns(line.substr(0, tab), 40);
    if (tab != std::string::npos) text += line.substr(tab + 1);
    text += kCrLf;
  }
  return text + kCrLf + kCrLf;
}

// Pieces of at most 70 characters, broken at the last space after the
// first character; a piece that starts with its break's space loses it.
std::string WrappedComment(const std::string& comment) {
  std::string text;
  for (size_t at = 0; at < comment.size();) {
    const std::string rest = comment.substr(at);
    size_t piece = rest.size();
    if (piece > kWrapWidth) {
      piece = kWrapWidth;
      for (size_t i = kWrapWidth - 1; i >= 1; --i)
        if (rest[i] == ' ') {
          piece = i;
          break;
        }
    }
    text += rest.substr(rest[0] == ' ' ? 1 : 0, rest[0] == ' ' ? piece - 1 : piece) + kCrLf;
    at += piece;
  }
  return text;
}

std::string ExpectedInfoReport(const Input& in) {
  auto text = [&](size_t i) { return Cut(in.text(1 + i)); };  // i-th of kInfoStatics
  auto yesNo = [&](size_t check) { return (in.checks >> check) & 1 ? std::string("Yes") : std::string("No"); };
  std::string report = Banner(in.text(0));
  for (size_t field = 0; field < 5; ++field) report += Columns(text(2 * field), 15) + text(2 * field + 1) + kCrLf;
  report += kCrLf + text(10) + kCrLf + kCrLf;
  if (in.macFlag == 1) {
    report += Columns(text(17), 20) + yesNo(6) + kCrLf;
  } else {
    for (size_t row = 0; row < 3; ++row) {
      std::string line = Columns(Columns(Columns(text(11 + row), 20) + yesNo(row), 27) + text(14 + row), 43) +
                         yesNo(3 + row);
      if (row == 0) line = Columns(line, 51);
      report += line + kCrLf;
    }
  }
  report += kCrLf + text(18) + kCrLf;
  const std::string comment = in.text(1 + 19);
  if (comment.size() <= kOneLineComment) return report + comment + kCrLf + kCrLf;
  return report + WrappedComment(comment.substr(0, kLongestCommentRead)) + kCrLf + kCrLf;
}

// Control characters escaped, for a readable failure.
std::string Visible(const std::string& text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127) shown += char(c);
    else shown += "\\x" + std::string(1, "0123456789ABCDEF"[c >> 4]) + "0123456789ABCDEF"[c & 15];
  }
  return shown;
}

// The report is the expected text cut to its block, then zeros.
void CheckReport(HGLOBAL block, const std::string& expected, const char* which) {
  if (!block) fuzz::Fail(std::string("the ") + which + " report has no block");
  const Bytes bytes = fuzz::TakeBlock(block);
  Check(bytes.size() >= ReportBlockSize, "a report block is smaller than 250000 bytes");
  const std::string shown = expected.substr(0, bytes.size() - 1);
  const auto [want, got] = std::mismatch(shown.begin(), shown.end(), bytes.begin(),
                                         [](char a, uint8_t b) { return uint8_t(a) == b; });
  if (want != shown.end())
    fuzz::Fail(std::string("the ") + which + " report differs from its template at byte " +
               std::to_string(want - shown.begin()) + ": expected \"" + Visible(std::string(want, shown.end()).substr(0, 40)) +
               "\", got \"" + Visible(std::string(got, got + std::min<long>(40, bytes.end() - got))) + "\"");
  Check(std::all_of(bytes.begin() + long(shown.size()), bytes.end(), [](uint8_t b) { return b == 0; }),
        "a report block holds bytes after its text");
}

HGLOBAL CallBack(HINSTANCE library, const char* name, HWND owner, DWORD userValue) {
  std::array<BYTE, PrintRequest::recordSize> request{};
  MappedBuffer mapped(request.data(), request.size());
  FarPokeW(mapped.get() + PrintRequest::size, PrintRequest::recordSize);
  FarPokeW(mapped.get() + PrintRequest::ownerWindow, owner);
  FarPokeD(mapped.get() + PrintRequest::userValue, userValue);
  FARPROC callback = GetProcAddress(library, FarText(name));
  Check(bool(callback), "a report callback is not exported");
  return CallProc<ReportCallbackSig>(callback, mapped.get());
}

void ListReport(HINSTANCE library, const Input& in) {
  HWND dialog = fuzz::MakeOwnerWindow(in.text(0));
  HWND selector = fuzz::MakeChild(dialog, "COMBOBOX", CBS_DROPDOWNLIST, VirusListCtl::categorySelector, "");
  SendMessage(selector, CB_ADDSTRING, 0, LPARAM(FarText(in.text(1)).get().value));
  if (in.categorySelected) SendMessage(selector, CB_SETCURSEL, 0, 0);
  fuzz::MakeChild(dialog, "STATIC", 0, VirusListCtl::infectsCaption, in.text(2));
  HWND listBox = fuzz::MakeChild(dialog, "LISTBOX", 0, VirusListCtl::firstListBox, "");
  const std::vector<std::string> lines(in.texts.begin() + std::min<size_t>(3, in.texts.size()), in.texts.end());
  for (const std::string& line : lines) SendMessage(listBox, LB_ADDSTRING, 0, LPARAM(FarText(line).get().value));

  // The callback finds the list box through the dialog's record.
  FARPTR record = QOR_ALLOCPTR(dialog, QorDlgRec::size);
  Check(bool(record), "no dialog record");
  FarPokeW(record + QorDlgRec::currentListBox, listBox);
  CheckReport(CallBack(library, "BUILDVIRUSLISTFORPRINTING", dialog, 0), ExpectedListReport(in, lines), "list");
  QOR_FREEPTR(dialog);
  DestroyWindow(dialog);
}

void InfoReport(HINSTANCE library, const Input& in) {
  HWND dialog = fuzz::MakeOwnerWindow(in.text(0));
  for (size_t i = 0; i < std::size(kInfoStatics); ++i) fuzz::MakeChild(dialog, "STATIC", 0, kInfoStatics[i], in.text(1 + i));
  for (size_t i = 0; i < std::size(kInfoChecks); ++i) {
    HWND box = fuzz::MakeChild(dialog, "BUTTON", BS_CHECKBOX, kInfoChecks[i], "");
    SendMessage(box, BM_SETCHECK, (in.checks >> i) & 1, 0);
  }
  CheckReport(CallBack(library, "BUILDVIRUSINFOFORPRINTING", dialog, in.userValue), ExpectedInfoReport(in), "information");
  DestroyWindow(dialog);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Input in = Parse(data, size);
  fuzz::Session session;
  ListReport(session.library(), in);
  InfoReport(session.library(), in);
  return 0;
}

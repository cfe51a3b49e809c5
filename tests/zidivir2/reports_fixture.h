// Shared by the report tests: reading a report block, calling a report
// callback as the print library does, and the expected texts built from
// the reports' line templates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "virus_info_fixture.h"

namespace reporttest {

inline const std::string CRLF = "\r\n";
const std::string& Asterisks();  // the banner's row of 69

// What a report callback handed over. The block is freed once read.
struct Report {
  DWORD blockSize = 0;
  std::string text;          // up to the first NUL
  bool endsInBlock = false;  // a NUL was found inside the block
  bool restIsZero = false;   // every byte after that NUL is zero
};
Report TakeReport(HGLOBAL block);

// Calls an exported ReportCallback through its code pointer with a request
// for the owner, as the print library does.
HGLOBAL CallReportCallback(HINSTANCE library, const char* name, HWND owner, DWORD userValue);

// left, then spaces so that right starts in the column.
std::string Columns(const std::string& left, const std::string& right, size_t column);
std::string Banner(const std::string& caption);

struct ListLine {
  std::string name;
  std::string infects;
};
std::string ListReportText(const std::string& category, const std::vector<ListLine>& lines);

struct Shown {
  std::string name, aliases, infects, likelihood, length;
  // Memory Resident, Size Stealth, Full Stealth, Triggered Event, Encrypting, Polymorphic.
  bool resident = false, sizeStealth = false, fullStealth = false;
  bool triggered = false, encrypting = false, polymorphic = false;
  std::optional<bool> macVirus;  // set: the Macintosh variant with this check
};
// The comment as the report lays it out: one line, or wrapped lines.
struct CommentLayout {
  std::vector<std::string> lines;
  bool wrapped = false;
};
CommentLayout OneLine(const std::string& comment);
CommentLayout Wrapped(const std::vector<std::string>& lines);
std::string InfoReportText(const Shown& shown, const CommentLayout& comment);

// A test on the real dialogs, with the report strings ready to compare.
class ReportTest : public infotest::VirusInfoTest {
 protected:
  // The callbacks on the active dialog.
  HGLOBAL ListReport() { return CallReportCallback(instance, "BUILDVIRUSLISTFORPRINTING", GetActiveWindow(), 0); }
  HGLOBAL InfoReport(DWORD userValue) {
    return CallReportCallback(instance, "BUILDVIRUSINFOFORPRINTING", GetActiveWindow(), userValue);
  }
};

}  // namespace reporttest

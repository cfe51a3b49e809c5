// The 30-byte print request a caller hands to PrintDialog, and the report
// text its callback builds.
#pragma once

#include <optional>
#include <string>

#include "win16/windows.h"

namespace dodored2 {

// Field offsets; far pointers are 4 bytes, offset word first.
namespace PrintRequestField {
constexpr WORD size = 0;          // WORD, the record's size: 30
constexpr WORD ownerWindow = 4;   // HWND
constexpr WORD title = 6;         // far text
constexpr WORD defaultFile = 10;  // far text
constexpr WORD buildReport = 14;  // FARPROC of a ReportCallbackSig
constexpr WORD recordSize = 30;
}  // namespace PrintRequestField

// What the dialog takes from a request; texts are ANSI.
struct PrintRequestView {
  FARPTR record;
  HWND owner = 0;  // 0 when the request names no window that exists
  std::string title;
  std::string defaultFile;
  FARPROC buildReport;
};

// Null when there is no record or it is not the 30-byte kind.
std::optional<PrintRequestView> ReadPrintRequest(FARPTR record);

// Calls the request's callback and takes over the block it returns: the
// text up to its NUL (or the block's end), after which the block is freed.
// Null when the callback gives no block.
std::optional<std::string> BuildReportText(const PrintRequestView& request);

}  // namespace dodored2

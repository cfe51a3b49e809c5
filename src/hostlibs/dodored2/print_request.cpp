/*
 * Reads a caller's 30-byte print request out of far memory, then builds the report by calling the
 * request's callback with the record itself. The callback's global block is copied up to its first
 * NUL and freed. ReadPrintRequest has to succeed first, since BuildReportText needs the record and
 * callback it fills in.
 */
#include "dodored2/print_request.h"

#include <algorithm>
#include <cstring>

#include "dodored2/dodored2.h"

namespace dodored2 {
namespace {

constexpr DWORD kTileSize = 0x10000;

std::string TextAt(FARPTR text) { return text ? FarString(text) : std::string(); }

// The block's text read one 64 KB tile at a time, as a huge pointer steps.
std::string TextOfBlock(FARPTR base, DWORD blockSize) {
  std::string text;
  for (DWORD at = 0; at < blockSize;) {
    const FARPTR here = HugeOffset(base, at);
    // A piece ends at the block's end or the tile's end, whichever comes first: at offset 0xFFF0
    // with 100 bytes left, the piece is 16 bytes.
    const DWORD piece = std::min<DWORD>(blockSize - at, kTileSize - here.off());
    const char* bytes = reinterpret_cast<const char*>(FarSpan(here, piece));
    const void* nul = std::memchr(bytes, 0, piece);
    if (nul) {
      text.append(bytes, static_cast<const char*>(nul) - bytes);
      break;
    }
    // With no NUL anywhere, the whole block becomes the text.
    text.append(bytes, piece);
    at += piece;
  }
  return text;
}

}  // namespace

std::optional<PrintRequestView> ReadPrintRequest(FARPTR record) {
  if (!record || FarPeekW(record + PrintRequestField::size) != PrintRequestField::recordSize) return std::nullopt;
  PrintRequestView view;
  view.record = record;
  view.owner = FarPeekW(record + PrintRequestField::ownerWindow);
  if (!IsWindow(view.owner)) view.owner = 0;
  view.title = TextAt(FARPTR(FarPeekD(record + PrintRequestField::title)));
  view.defaultFile = TextAt(FARPTR(FarPeekD(record + PrintRequestField::defaultFile)));
  view.buildReport = FARPROC(FarPeekD(record + PrintRequestField::buildReport));
  return view;
}

std::optional<std::string> BuildReportText(const PrintRequestView& request) {
  if (!request.buildReport) return std::nullopt;
  const HGLOBAL block = CallProc<ReportCallbackSig>(request.buildReport, request.record);
  if (!block) return std::nullopt;
  // The block is ours from here on, readable or not.
  const DWORD blockSize = GlobalSize(block);
  const FARPTR base = GlobalLock(block);
  std::optional<std::string> text;
  // A block that cannot be locked gives no text, so the caller reports that the report could not
  // be built.
  if (base) {
    text = TextOfBlock(base, blockSize);
    GlobalUnlock(block);
  }
  GlobalFree(block);
  return text;
}

}  // namespace dodored2

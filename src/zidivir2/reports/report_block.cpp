// The report block and the bounded writes into it. Positions are 32-bit and
// every write follows the block across its 64 KB tiles.
#include "reports/report_block.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "frame/instance.h"
#include "host/imports.h"

namespace {

constexpr DWORD kTileSize = 0x10000;
constexpr char kSpaces[] = "                                                                ";
constexpr DWORD kSpaceRun = sizeof kSpaces - 1;
constexpr char kCarriageReturnLineFeed[] = "\r\n";
constexpr DWORD kLineEndLength = 2;

FARPTR At(const ReportCursor& cursor) { return HugeOffset(cursor.block, cursor.position); }

DWORD RoomLeft(const ReportCursor& cursor) { return cursor.position < cursor.end ? cursor.end - cursor.position : 0; }

// The global block a selector belongs to, 0 for none.
HGLOBAL OwnerOf(WORD selector) { return LOWORD(GlobalHandle(selector)); }

}  // namespace

HGLOBAL NewReportBlock(DWORD bytes) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes); }

DWORD RoomInBlock(FARPTR p) {
  DWORD owner = GlobalHandle(p.sel());
  HGLOBAL handle = LOWORD(owner);
  if (!handle) return ReportBlockSize;
  DWORD tile = static_cast<WORD>(p.sel() - HIWORD(owner)) / __AHINCR;
  DWORD offset = tile * kTileSize + p.off();
  DWORD size = GlobalSize(handle);
  return size > offset ? size - offset : 0;
}

ReportCursor OpenReportCursor(FARPTR block, DWORD position, FARPTR lineEnd) {
  DWORD room = RoomInBlock(block);
  return ReportCursor{block, position, room ? room - 1 : 0, lineEnd};
}

void WriteAcrossTiles(FARPTR dest, const void* bytes, DWORD count) {
  if (count == 0) return;
  // Only a huge block goes on in the next selector; past the end of anything
  // else the write must fault at the limit, not spill into a neighbour.
  bool crossesTile = DWORD{dest.off()} + count > kTileSize;
  if (crossesTile) {
    HGLOBAL owner = OwnerOf(dest.sel());
    if (owner != 0 && owner == OwnerOf(HugeOffset(dest, count - 1).sel())) {
      HugeWrite(dest, bytes, count);
      return;
    }
  }
  FarWrite(dest, bytes, count);
}

// memset with spaces. A column fill is a few dozen spaces on every line of
// a report: eight at a time (the last eight may overlap) costs less than
// the call.
void FillSpaces(BYTE* host, DWORD count) {
  constexpr uint64_t kEightSpaces = 0x2020202020202020u;
  constexpr DWORD kWord = sizeof kEightSpaces;
  if (count < kWord) {
    for (DWORD i = 0; i < count; ++i) host[i] = ' ';
    return;
  }
  for (DWORD at = 0; at + kWord < count; at += kWord) std::memcpy(host + at, &kEightSpaces, kWord);
  std::memcpy(host + count - kWord, &kEightSpaces, kWord);
}

// Points the view at the tile holding the cursor's position, as far as the
// block and the room left reach. Only a global block's size is known here,
// so nothing else gets a view.
void ViewTileAt(ReportCursor& cursor) {
  cursor.view = nullptr;
  if (cursor.noView || cursor.position >= cursor.end) return;
  FARPTR at = At(cursor);
  if (!OwnerOf(at.sel())) {
    cursor.noView = true;
    return;
  }
  DWORD length = std::min({RoomInBlock(at), kTileSize - at.off(), cursor.end - cursor.position});
  if (length == 0) return;
  cursor.view = FarSpan(at, length);
  cursor.viewFirst = cursor.position;
  cursor.viewLast = cursor.position + length;
}

// The host address for count bytes at the position, or null when they do not
// lie in one view (the end of a tile, or no view at all).
BYTE* HostAt(ReportCursor& cursor, DWORD count) {
  bool inView = cursor.view && cursor.position >= cursor.viewFirst && cursor.position + count <= cursor.viewLast;
  if (!inView) {
    ViewTileAt(cursor);
    inView = cursor.view && cursor.position + count <= cursor.viewLast;
  }
  return inView ? cursor.view + (cursor.position - cursor.viewFirst) : nullptr;
}

DWORD PutChars(ReportCursor& cursor, const char* chars, DWORD count) {
  DWORD written = std::min(count, RoomLeft(cursor));
  if (written == 0) return 0;
  if (BYTE* host = HostAt(cursor, written))
    std::memcpy(host, chars, written);
  else
    WriteAcrossTiles(At(cursor), chars, written);
  cursor.position += written;
  return written;
}

DWORD PutText(ReportCursor& cursor, const char* text) {
  return PutChars(cursor, text, static_cast<DWORD>(std::strlen(text)));
}

WORD PutSpacesTo(ReportCursor& cursor, WORD lineLength, WORD column) {
  WORD wanted = SpacesToColumn(lineLength, column);
  if (wanted == 0) return 0;
  if (wanted <= RoomLeft(cursor)) {
    // The fill SETTAB makes, straight into the view when it lies there.
    if (BYTE* host = HostAt(cursor, wanted)) {
      FillSpaces(host, wanted);
      cursor.position += wanted;
      return wanted;
    }
    WORD written = SETTAB(lineLength, At(cursor), column);
    cursor.position += written;
    return written;
  }
  // The block is nearly full: as many spaces as still fit.
  DWORD written = 0;
  while (written < wanted && RoomLeft(cursor) > 0)
    written += PutChars(cursor, kSpaces, std::min<DWORD>(kSpaceRun, wanted - written));
  return static_cast<WORD>(written);
}

void PutLineEnd(ReportCursor& cursor) {
  if (RoomLeft(cursor) < kLineEndLength) {
    PutChars(cursor, kCarriageReturnLineFeed, kLineEndLength);
    return;
  }
  // Inside the view the bytes StrCopyFar would copy (CR, LF and the NUL)
  // go straight in.
  if (BYTE* host = HostAt(cursor, kLineEndLength + 1)) {
    std::memcpy(host, kCarriageReturnLineFeed, kLineEndLength + 1);
    cursor.position += kLineEndLength;
    return;
  }
  FARPTR at = At(cursor);
  // StrCopyFar writes through one selector: CR, LF and the NUL must share a tile.
  if (DWORD{at.off()} + kLineEndLength < kTileSize)
    StrCopyFar(at, cursor.lineEnd);
  else
    WriteAcrossTiles(at, kCarriageReturnLineFeed, kLineEndLength);
  cursor.position += kLineEndLength;
}

WORD ReadControlText(HWND dialog, INT id, char* buffer) {
  MappedBuffer far(buffer, ReportTextSize);
  buffer[0] = '\0';
  INT length = GetWindowText(GetDlgItem(dialog, id), far, ReportTextSize);
  return length > 0 ? static_cast<WORD>(length) : 0;
}

WORD LoadReportString(UINT id, char* buffer) {
  MappedBuffer far(buffer, ReportTextSize);
  buffer[0] = '\0';
  int length = LoadString(LibraryInstance(), id, far, ReportTextSize);
  return length > 0 ? static_cast<WORD>(length) : 0;
}

// The report block and the bounded writes into it. Positions are 32-bit and
// every write follows the block across its 64 KB tiles.
#include "reports/report_block.h"

#include <algorithm>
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
  bool crossesTile = DWORD{dest.off()} + count > kTileSize;
  // Only a huge block goes on in the next selector; past the end of anything
  // else the write must fault at the limit, not spill into a neighbour.
  HGLOBAL owner = OwnerOf(dest.sel());
  if (crossesTile && owner != 0 && owner == OwnerOf(HugeOffset(dest, count - 1).sel()))
    HugeWrite(dest, bytes, count);
  else
    FarWrite(dest, bytes, count);
}

DWORD PutChars(ReportCursor& cursor, const char* chars, DWORD count) {
  DWORD written = std::min(count, RoomLeft(cursor));
  WriteAcrossTiles(At(cursor), chars, written);
  cursor.position += written;
  return written;
}

DWORD PutText(ReportCursor& cursor, const char* text) {
  return PutChars(cursor, text, static_cast<DWORD>(std::strlen(text)));
}

WORD PutSpacesTo(ReportCursor& cursor, WORD lineLength, WORD column) {
  WORD wanted = SpacesToColumn(lineLength, column);
  if (wanted <= RoomLeft(cursor)) {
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

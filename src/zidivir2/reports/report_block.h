// The reports' shared parts: the report block, a bounded write position in
// it, and the texts a report reads from dialogs and the string table.
#pragma once

#include "frame/resource_ids.h"
#include "zidivir2/zidivir2.h"

// Every report gets a block of this size; only a very long list needs more.
constexpr DWORD ReportBlockSize = 250000;

// Room for a read window text or a loaded string: 255 characters and the NUL.
constexpr WORD ReportTextSize = 256;

// Strings the reports load.
namespace ReportIds {
constexpr UINT yes = IDS_YES;
constexpr UINT no = IDS_NO;
constexpr UINT display = IDS_REPORT_DISPLAY;       // "Display:"
constexpr UINT virusName = IDS_REPORT_VIRUS_NAME;  // "Virus Name"
constexpr UINT banner = IDS_REPORT_BANNER;         // a row of asterisks
}  // namespace ReportIds

// Where the next character of a report goes. `end` is the last position a
// character may take plus one; the byte at `end` stays zero so the text
// always ends with a NUL, however long its sources turn out to be.
//
// A report writes its text a few characters at a time; checking a far
// pointer for each piece would cost more than the copy. So the cursor keeps
// a host view of the block from one checked FarSpan per 64 KB tile, and
// pieces that fall inside it are copied directly.
struct ReportCursor {
  FARPTR block;    // first byte of the block
  DWORD position;  // offset of the next character
  DWORD end;
  FARPTR lineEnd;  // far CR LF, copied with its NUL by StrCopyFar
  BYTE* view = nullptr;  // host bytes of positions viewFirst to viewLast - 1
  DWORD viewFirst = 0;
  DWORD viewLast = 0;
  bool noView = false;  // not a global block: every piece goes through far writes
};

// A moveable block of `bytes` zeros, unlocked; 0 when none can be had.
HGLOBAL NewReportBlock(DWORD bytes);
// The bytes from p to the end of the global block it lies in, or the
// standard report size when p is not in a global block.
DWORD RoomInBlock(FARPTR p);
// A cursor at `position` of a block that starts at `block`.
ReportCursor OpenReportCursor(FARPTR block, DWORD position, FARPTR lineEnd);

// Each returns the number of characters written: fewer than asked only when
// the block is full.
DWORD PutChars(ReportCursor& cursor, const char* chars, DWORD count);
DWORD PutText(ReportCursor& cursor, const char* text);
// Spaces so that the next character stands in `column`, as SETTAB counts.
WORD PutSpacesTo(ReportCursor& cursor, WORD lineLength, WORD column);
void PutLineEnd(ReportCursor& cursor);

// The number of spaces SETTAB writes.
WORD SpacesToColumn(WORD lineLength, WORD column);
// Writes count bytes at dest, going on into the next 64 KB tile of a huge
// block; a write past the end of anything else is a protection fault.
void WriteAcrossTiles(FARPTR dest, const void* bytes, DWORD count);

// A control's window text or a string-table text, at most 255 characters,
// into a buffer of ReportTextSize bytes; returns its length.
WORD ReadControlText(HWND dialog, INT id, char* buffer);
WORD LoadReportString(UINT id, char* buffer);

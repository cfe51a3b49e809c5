// Fetches one virus's aliases and comment from the information file. The
// texts are stored in OEM characters and delivered in ANSI; every output
// always holds NUL-terminated text, empty when it was not delivered.
#include "datafiles/datafiles.h"
#include "host/imports.h"

namespace {

constexpr WORD OriginStart = 0;
constexpr WORD OriginCurrent = 1;
constexpr UINT kReadFailure = static_cast<UINT>(-1);

// The entry sits at the start of the zero-filled block, so a width of 0 or 1
// leaves the missing bytes 0.
DWORD IndexEntryValue(LPVOID block, WORD width) {
  if (width == InfoFile::wideEntryWidth) return FarPeekD(block);
  return FarPeekW(block);
}

// recordBase + value * recordUnit, with the unit signed and the product
// taken modulo 2^32.
DWORD TextRecordPosition(DWORD base, DWORD value, WORD unit) {
  DWORD signedUnit = static_cast<DWORD>(static_cast<LONG>(static_cast<INT>(unit)));
  return base + value * signedUnit;
}

WORD TextLength(const BYTE* block, WORD start) {
  WORD length = 0;
  while (start + length < InfoFile::workBlockSize && block[start + length] != 0) ++length;
  return length;
}

// Reads the index header and the entry for infoIndex; the record position,
// or false when the header refuses the file.
bool LocateTextRecord(HFILE file, LPVOID block, WORD infoIndex, DWORD& position) {
  BYTE header[InfoIndexHeader::size] = {};
  MappedBuffer mapped(header, sizeof header);
  FARPTR headerPtr = mapped;
  // A move or read that fails would take other bytes for the header or the
  // entry, and so deliver another virus's texts: no texts instead.
  if (_llseek(file, InfoFile::indexHeader, OriginStart) != InfoFile::indexHeader) return false;
  if (_lread(file, headerPtr, InfoIndexHeader::size) != InfoIndexHeader::size) return false;
  if (FarPeekW(headerPtr + InfoIndexHeader::formatMark) != 0) return false;
  WORD width = FarPeekW(headerPtr + InfoIndexHeader::entryWidth);
  // A wider entry would overwrite the zero tail that ends the texts.
  if (width > InfoFile::maxEntryWidth) return false;

  if (infoIndex > FarPeekW(headerPtr + InfoIndexHeader::indexLimit)) infoIndex = 0;
  // The move to the entry is a 16-bit distance: an entry beyond the first
  // 64 KB of the table cannot be reached, and wrapping would land on another
  // virus's entry, so such an index has no texts.
  DWORD tableOffset = static_cast<DWORD>(infoIndex) * width;
  if (tableOffset > InfoFile::maxTableOffset) return false;
  WORD entryOffset = static_cast<WORD>(tableOffset);
  if (_llseek(file, entryOffset, OriginCurrent) != InfoFile::indexTable + entryOffset) return false;
  // A short entry at the end of the file is fine: its missing bytes stay 0.
  if (_lread(file, block, width) == kReadFailure) return false;

  position = TextRecordPosition(FarPeekD(headerPtr + InfoIndexHeader::recordBase),
                                IndexEntryValue(block, width),
                                FarPeekW(headerPtr + InfoIndexHeader::recordUnit));
  return true;
}

// Reads the record into the block; bytes the file does not deliver read as
// zero. A position of 2 GB or more lies beyond any file, so nothing is read
// there (and -1 is such a position, not the failure _llseek reports). False
// when the move or the read fails.
bool ReadTextRecord(HFILE file, LPVOID block, DWORD position) {
  FarFill(block, 0, InfoFile::maxRecord);
  LONG target = static_cast<LONG>(position);
  if (target < 0) return true;
  if (_llseek(file, target, OriginStart) != target) return false;
  return _lread(file, block, InfoFile::maxRecord) != kReadFailure;
}

INT FetchTexts(HFILE file, LPVOID block, WORD infoIndex, LPSTR aliases, LPSTR comment) {
  DWORD position = 0;
  if (!LocateTextRecord(file, block, infoIndex, position)) return 0;
  if (!ReadTextRecord(file, block, position)) return 0;

  const BYTE* bytes = FarSpan(block, InfoFile::workBlockSize);
  WORD aliasesLength = TextLength(bytes, 0);
  if (aliasesLength > InfoFile::maxAliases) return 0;
  OemToAnsi(block, aliases);

  WORD commentStart = aliasesLength + 1;
  if (TextLength(bytes, commentStart) > InfoFile::maxComment) return 0;
  OemToAnsi(block + commentStart, comment);
  return 1;
}

}  // namespace

INT VIRUSSCANDATFILEGETCOMMENT(LPCSTR infoPath, WORD infoIndex, LPSTR aliases, LPSTR comment) {
  FarPokeB(aliases, 0);
  FarPokeB(comment, 0);

  BYTE openInfo[OFSTRUCT_SIZE] = {};
  MappedBuffer openInfoPtr(openInfo, sizeof openInfo);
  HFILE file = FileOpenWithInfo(infoPath, openInfoPtr, FILE_MODE_READ);
  if (file == HFILE_ERROR) return 0;

  HGLOBAL blockHandle = GlobalAlloc(GHND, InfoFile::workBlockSize);
  LPVOID block = blockHandle ? GlobalLock(blockHandle) : NULLFP;
  if (!block) {
    if (blockHandle) GlobalFree(blockHandle);
    _lclose(file);
    return 0;
  }

  INT result = FetchTexts(file, block, infoIndex, aliases, comment);

  GlobalUnlock(blockHandle);
  GlobalFree(blockHandle);
  _lclose(file);
  return result;
}

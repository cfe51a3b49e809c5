// Loads the virus table: the whole body of the definitions file is read into
// one block with a single read, and the 96-byte records are compacted in
// place into 32-byte entries, ended by a terminator entry. The block is then
// shrunk to the entries and stays locked: list boxes keep pointers into it.
#include <algorithm>
#include <cstring>

#include "datafiles/datafiles.h"
#include "dialogs/ids.h"
#include "frame/instance.h"
#include "frame/resource_ids.h"
#include "host/imports.h"
#include "table/table.h"

namespace {

// ERRORHANDLER codes.
constexpr WORD kNoError = 0;
constexpr WORD kFileDamaged = 1;
constexpr WORD kNoMemory = 2;

constexpr int kDateFormatMax = 256;
constexpr DWORD kDateTextSize = 258;
constexpr LONG kLengthFailure = -1;
constexpr UINT kReadFailure = static_cast<UINT>(-1);
// Record numbers are 16-bit: a larger file is read up to its 65,535th record.
constexpr DWORD kMaxRecords = 0xFFFF;

struct TableLoad {
  HFILE file = HFILE_ERROR;
  DWORD bodySize = 0;
  WORD recordCount = 0;
  HGLOBAL block = 0;
  FARPTR locked;  // the block's address while it is locked
  BYTE header[DefFileHeader::size] = {};
  WORD code = kNoError;
};

WORD LittleWord(const BYTE* bytes, WORD offset) {
  return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

void PutLittleWord(BYTE* bytes, WORD offset, WORD value) {
  bytes[offset] = LOBYTE(value);
  bytes[offset + 1] = HIBYTE(value);
}

// A file shorter than its header has no body at all: it is damaged.
void OpenAndMeasure(TableLoad& load, LPCSTR path) {
  load.file = FileOpen(path, FILE_MODE_READ);
  if (load.file == HFILE_ERROR) {
    load.code = kFileDamaged;
    return;
  }
  LONG length = FileLength(load.file);
  if (length == kLengthFailure || length < DefFileHeader::size) {
    load.code = kFileDamaged;
    return;
  }
  load.bodySize = static_cast<DWORD>(length) - DefFileHeader::size;
  load.recordCount = static_cast<WORD>(std::min(load.bodySize / VirusDefRecord::size, kMaxRecords));
}

// An empty body gets an empty block, which cannot be locked. A body shorter
// than one entry still needs room for the terminator.
void AllocateBody(TableLoad& load) {
  DWORD size = load.bodySize == 0 ? 0 : std::max<DWORD>(load.bodySize, VirusEntry::size);
  load.block = GlobalAlloc(GHND, size);
  if (load.block) load.locked = GlobalLock(load.block);
  if (!load.locked) load.code = kNoMemory;
}

// The count is delivered as soon as the header is in, even if the body
// then fails to load.
void ReadHeader(TableLoad& load, LPWORD headerCount) {
  MappedBuffer header(load.header, sizeof load.header);
  if (_lread(load.file, header, DefFileHeader::size) == kReadFailure) {
    load.code = kFileDamaged;
    return;
  }
  if (headerCount) FarPokeW(headerCount, LittleWord(load.header, DefFileHeader::virusCount));
}

void ReadBody(TableLoad& load) {
  if (FileReadHuge(load.file, load.locked, load.bodySize) != load.bodySize) load.code = kFileDamaged;
}

// A name without its NUL keeps its first 21 characters, so every entry's
// name ends inside the entry.
void BuildEntry(const BYTE* record, BYTE* entry) {
  std::memset(entry, 0, VirusEntry::size);
  const char* name = reinterpret_cast<const char*>(record + VirusDefRecord::name);
  std::memcpy(entry + VirusEntry::name, name, strnlen(name, VirusEntry::nameSize - 1));
  PutLittleWord(entry, VirusEntry::infoIndex, LittleWord(record, VirusDefRecord::infoIndex));
  PutLittleWord(entry, VirusEntry::kind, LittleWord(record, VirusDefRecord::kind));
  PutLittleWord(entry, VirusEntry::status, LittleWord(record, VirusDefRecord::status));
  PutLittleWord(entry, VirusEntry::flags, LittleWord(record, VirusDefRecord::flags));
  PutLittleWord(entry, VirusEntry::length, LittleWord(record, VirusDefRecord::length));
}

// Each record is copied out whole before its entry is written, and entries
// are smaller than records, so no record is overwritten before it is read.
// Records and entries may straddle 64 KB tiles. Returns the entries written.
DWORD CompactRecords(const TableLoad& load) {
  BYTE record[VirusDefRecord::size];
  BYTE entry[VirusEntry::size];
  DWORD written = 0;
  for (DWORD n = 0; n < load.recordCount; ++n) {
    HugeRead(HugeOffset(load.locked, n * VirusDefRecord::size), record, VirusDefRecord::size);
    WORD status = LittleWord(record, VirusDefRecord::status);
    if (status == DeletedMark || status == HiddenMark) continue;
    BuildEntry(record, entry);
    HugeWrite(TableEntry(load.locked, written), entry, VirusEntry::size);
    ++written;
  }
  return written;
}

void WriteTerminator(const TableLoad& load, DWORD entries) {
  FarPokeW(TableEntry(load.locked, entries) + VirusEntry::infoIndex, VirusEntry::terminatorIndex);
}

// A shrink that fails leaves the larger block, which is still a whole table.
void ShrinkToEntries(TableLoad& load, DWORD entries) {
  GlobalUnlock(load.block);
  load.locked = NULLFP;
  HGLOBAL resized = MemReAllocHuge(load.block, (entries + 1) * VirusEntry::size, GHND);
  if (resized) load.block = resized;
  load.locked = GlobalLock(load.block);
  if (!load.locked) load.code = kNoMemory;
}

void ShowDefinitionsDate(HWND dialog, const BYTE* header) {
  char date[kDateTextSize] = {};
  char format[kDateFormatMax] = {};
  char line[kDateTextSize] = {};
  MappedBuffer farDate(date, sizeof date);
  MappedBuffer farFormat(format, sizeof format);
  MappedBuffer farLine(line, sizeof line);
  FormatDate(farDate, header[DefFileHeader::dateMonth], header[DefFileHeader::dateDay],
             LittleWord(header, DefFileHeader::dateYear));
  LoadString(LibraryInstance(), IDS_DEFINITIONS_DATE, farFormat, kDateFormatMax);
  wsprintf(farLine, farFormat, farDate.get());
  SetDlgItemText(dialog, VirusListCtl::dateLine, farLine);
}

void ReleaseBlock(TableLoad& load) {
  if (load.locked) GlobalUnlock(load.block);
  if (load.block) GlobalFree(load.block);
  load.locked = NULLFP;
  load.block = 0;
}

}  // namespace

LPVOID READVIRUSLIST(HWND dialog, LPCSTR definitionsPath, LPWORD headerCount) {
  TableLoad load;
  OpenAndMeasure(load, definitionsPath);
  if (load.code == kNoError) AllocateBody(load);
  if (load.code == kNoError) ReadHeader(load, headerCount);
  if (load.code == kNoError) ReadBody(load);
  if (load.code == kNoError) {
    DWORD entries = CompactRecords(load);
    WriteTerminator(load, entries);
    ShrinkToEntries(load, entries);
  }
  if (load.code == kNoError) ShowDefinitionsDate(dialog, load.header);
  if (load.file != HFILE_ERROR) _lclose(load.file);
  if (load.code != kNoError) {
    ReleaseBlock(load);
    ERRORHANDLER(dialog, load.code);
    return NULLFP;
  }
  return load.locked;
}

// Writes pending deletions into the definitions file: every record bearing
// a deleted entry's name is marked DeletedMark and has the scanner fields
// that would still detect the virus disabled; then virusCount and
// headerChecksum are corrected. Records are rewritten in place, whole, and
// the file keeps its length.
#include "datafiles/datafiles.h"
#include "host/imports.h"

namespace {

constexpr WORD WordBytes = 2;
constexpr WORD ChecksumWordIndex = DefFileHeader::headerChecksum / WordBytes;

// Case-sensitive; a 22-character name fills the field and needs no NUL.
// Byte by byte: most records differ in the first byte, and a wide compare
// of bytes that were only just copied into the buffer waits for the copy.
bool NameMatches(const BYTE* name, WORD length, const BYTE* record) {
  if (length > VirusDefRecord::nameSize) return false;
  const BYTE* field = record + VirusDefRecord::name;
  for (WORD i = 0; i < length; ++i)
    if (field[i] != name[i]) return false;
  return length == VirusDefRecord::nameSize || field[length] == 0;
}

void MarkDeleted(LPVOID record) {
  FarPokeW(record + VirusDefRecord::status, DeletedMark);
  FarPokeW(record + VirusDefRecord::scannerWord4, DeletedWord4Generic);
  if (FarPeekW(record + VirusDefRecord::kind) != KindGeneric)
    FarPokeW(record + VirusDefRecord::scannerWord4, DeletedWord4Other);
  FarPokeB(record + VirusDefRecord::scannerByte49, DeletedFillByte);
  FarPokeB(record + VirusDefRecord::scannerByte50, DeletedFillByte);
  FarPokeW(record + VirusDefRecord::scannerData, DeletedClearedWord);
  FarPokeW(record + VirusDefRecord::scannerWord10, DeletedClearedWord);
}

bool SeekTo(HFILE file, DWORD position) {
  return FIL4_SEEK(file, static_cast<LONG>(position), Fil4SeekFromStart) ==
         static_cast<LONG>(position);
}

// Failures here are not reported: the records are already marked. A value
// is only written where it was computed from what the file delivered, so a
// failed step never writes into the wrong place.
void UpdateHeader(HFILE file, WORD marked) {
  BYTE word[WordBytes] = {};
  MappedBuffer wordPtr(word, sizeof word);

  if (SeekTo(file, DefFileHeader::virusCount) && FIL4_READ(file, wordPtr, WordBytes) == WordBytes &&
      SeekTo(file, DefFileHeader::virusCount)) {
    FarPokeW(wordPtr, static_cast<WORD>(FarPeekW(wordPtr) - marked));
    FIL4_WRITE(file, wordPtr, WordBytes);
  }

  if (!SeekTo(file, 0)) return;
  WORD sum = 0;
  for (WORD i = 0; i < DefFileHeader::wordCount; ++i) {
    if (FIL4_READ(file, wordPtr, WordBytes) != WordBytes) return;
    if (i != ChecksumWordIndex) sum = static_cast<WORD>(sum + FarPeekW(wordPtr));
  }
  if (!SeekTo(file, DefFileHeader::headerChecksum)) return;
  FarPokeW(wordPtr, sum);
  FIL4_WRITE(file, wordPtr, WordBytes);
}

}  // namespace

INT SCN4_DELETE(HFILE file, LPVOID recordBuffer, LPCSTR name) {
  // A record that did not start where its position says would be written
  // back over its neighbour, so an unpositioned scan does not start.
  if (!SeekTo(file, DefFileHeader::size)) return -1;
  WORD length = STR4_LENGTH(name);
  if (length == 0) return -1;
  BYTE nameBytes[VirusDefRecord::nameSize] = {};
  if (length <= VirusDefRecord::nameSize) FarRead(name, nameBytes, length);

  // Checked once: the buffer stays where it is for the whole scan, which
  // compares a name in every record of the file.
  const BYTE* record = FarSpan(recordBuffer, VirusDefRecord::size);
  WORD marked = 0;
  for (DWORD position = DefFileHeader::size;; position += VirusDefRecord::size) {
    INT got = FIL4_READ(file, recordBuffer, VirusDefRecord::size);
    if (got == -1) return -1;
    if (got != VirusDefRecord::size) break;
    if (!NameMatches(nameBytes, length, record)) continue;

    ++marked;
    MarkDeleted(recordBuffer);
    if (!SeekTo(file, position)) return -1;
    if (FIL4_WRITE(file, recordBuffer, VirusDefRecord::size) != VirusDefRecord::size) return -1;
  }

  UpdateHeader(file, marked);
  return static_cast<INT>(marked);
}

INT ADDQ30(LPVOID table, LPCSTR definitionsPath) {
  SetCursor(LoadCursor(0, IDC_WAIT));
  INT result = 0;
  HFILE file = FileOpen(definitionsPath, FILE_MODE_READWRITE);
  if (file != HFILE_ERROR) {
    BYTE record[VirusDefRecord::size] = {};
    MappedBuffer recordPtr(record, sizeof record);
    // One whole pass over the file for every marked entry, in table order;
    // a failed pass loses only that entry's deletion.
    for (DWORD offset = 0;; offset += VirusEntry::size) {
      LPVOID entry = HugeOffset(table, offset);
      if (FarPeekW(entry + VirusEntry::infoIndex) == VirusEntry::terminatorIndex) break;
      if (FarPeekW(entry + VirusEntry::status) != DeletedMark) continue;
      if (SCN4_DELETE(file, recordPtr, entry + VirusEntry::name) != -1) result = 1;
    }
    _lclose(file);
  }
  SetCursor(LoadCursor(0, IDC_ARROW));
  return result;
}

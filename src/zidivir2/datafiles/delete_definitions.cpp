// Writes pending deletions into the definitions file: every live record
// bearing a deleted entry's name is marked DeletedMark and has the scanner
// fields that would still detect the virus disabled; then virusCount and
// headerChecksum are corrected. One pass over the file serves any number of
// names. Records are rewritten in place, whole, and the file keeps its
// length; the runtime commits the file as a whole when it is closed.
#include <cstring>
#include <new>
#include <string_view>

#include "datafiles/datafiles.h"
#include "datafiles/record_name_set.h"
#include "host/imports.h"

namespace {

constexpr WORD WordBytes = 2;
constexpr WORD ChecksumWordIndex = DefFileHeader::headerChecksum / WordBytes;
constexpr LONG PassFailed = -1;

WORD WordAt(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

void PutWord(BYTE* at, WORD value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

// On the record buffer the scan checked once.
void MarkDeleted(BYTE* record) {
  const bool generic = WordAt(record + VirusDefRecord::kind) == KindGeneric;
  PutWord(record + VirusDefRecord::status, DeletedMark);
  PutWord(record + VirusDefRecord::scannerWord4, generic ? DeletedWord4Generic : DeletedWord4Other);
  record[VirusDefRecord::scannerByte49] = DeletedFillByte;
  record[VirusDefRecord::scannerByte50] = DeletedFillByte;
  PutWord(record + VirusDefRecord::scannerData, DeletedClearedWord);
  PutWord(record + VirusDefRecord::scannerWord10, DeletedClearedWord);
}

bool SeekTo(HFILE file, DWORD position) {
  return FIL4_SEEK(file, static_cast<LONG>(position), Fil4SeekFromStart) ==
         static_cast<LONG>(position);
}

// Failures here are not reported: the records are already marked. A value
// is only written where it was computed from what the file delivered, so a
// failed step never writes into the wrong place. The count stops at 0: a
// header that already said 0 cannot count fewer.
void UpdateHeader(HFILE file, DWORD marked) {
  BYTE word[WordBytes] = {};
  MappedBuffer wordPtr(word, sizeof word);

  if (SeekTo(file, DefFileHeader::virusCount) && FIL4_READ(file, wordPtr, WordBytes) == WordBytes &&
      SeekTo(file, DefFileHeader::virusCount)) {
    WORD count = FarPeekW(wordPtr);
    FarPokeW(wordPtr, marked >= count ? 0 : static_cast<WORD>(count - marked));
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

// Marks the records of the scan until the end of the records or a failed
// read or write; `marked` counts the records it changed either way.
bool MarkRecords(HFILE file, LPVOID recordBuffer, const RecordNameSet& names, DWORD& marked) {
  // Checked once: the buffer stays where it is for the whole scan, which
  // reads the status and name of every record of the file and marks some.
  BYTE* record = FarSpan(recordBuffer, VirusDefRecord::size);
  for (DWORD position = DefFileHeader::size;; position += VirusDefRecord::size) {
    INT got = FIL4_READ(file, recordBuffer, VirusDefRecord::size);
    if (got == -1) return false;
    if (got != VirusDefRecord::size) return true;
    // A record deleted before is neither marked nor counted again.
    if (WordAt(record + VirusDefRecord::status) == DeletedMark) continue;
    if (!names.Contains(record)) continue;

    MarkDeleted(record);
    if (!SeekTo(file, position)) return false;
    if (FIL4_WRITE(file, recordBuffer, VirusDefRecord::size) != VirusDefRecord::size) return false;
    ++marked;
  }
}

// One pass: the records marked, or PassFailed. A pass that fails part-way
// still corrects the header for the records it did mark, so the count and
// checksum agree with the records.
LONG DeleteInOnePass(HFILE file, LPVOID recordBuffer, const RecordNameSet& names) {
  // A record that did not start where its position says would be written
  // back over its neighbour, so an unpositioned scan does not start.
  if (!SeekTo(file, DefFileHeader::size)) return PassFailed;
  DWORD marked = 0;
  bool complete = MarkRecords(file, recordBuffer, names, marked);
  UpdateHeader(file, marked);
  return complete ? static_cast<LONG>(marked) : PassFailed;
}

// False when memory runs out.
bool AddName(RecordNameSet& set, std::string_view name) {
  try {
    set.Add(name);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// A NUL-terminated name, read as far as a name can match: one byte past
// the field tells a name too long for it.
constexpr DWORD NameScan = VirusDefRecord::nameSize + 1;
static_assert(VirusEntry::name + NameScan <= VirusEntry::size);

bool AddName(RecordNameSet& set, LPCSTR name) {
  try {
    return AddName(set, FarString(name, NameScan));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// False when memory runs out.
bool Sealed(RecordNameSet& set) {
  try {
    set.Seal();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The names of the table's entries marked DeletedMark, sealed.
bool PendingNames(LPVOID table, RecordNameSet& set, bool& anyPending) {
  anyPending = false;
  for (DWORD offset = 0;; offset += VirusEntry::size) {
    LPVOID entry = HugeOffset(table, offset);
    // The whole entry checked once (an entry never straddles the table's
    // 64 KB tiles), then read in place.
    const BYTE* bytes = FarSpan(entry, VirusEntry::size);
    if (WordAt(bytes + VirusEntry::infoIndex) == VirusEntry::terminatorIndex) break;
    if (WordAt(bytes + VirusEntry::status) != DeletedMark) continue;
    anyPending = true;
    const char* name = reinterpret_cast<const char*>(bytes + VirusEntry::name);
    if (!AddName(set, std::string_view(name, strnlen(name, NameScan)))) return false;
  }
  return Sealed(set);
}

}  // namespace

INT SCN4_DELETE(HFILE file, LPVOID recordBuffer, LPCSTR name) {
  if (STR4_LENGTH(name) == 0) return -1;
  RecordNameSet set;
  if (!AddName(set, name) || !Sealed(set)) return -1;
  LONG marked = DeleteInOnePass(file, recordBuffer, set);
  return static_cast<INT>(marked);
}

DeletionOutcome WriteDeletions(LPVOID table, LPCSTR definitionsPath) {
  RecordNameSet set;
  bool anyPending = false;
  if (!PendingNames(table, set, anyPending)) return DeletionOutcome::Failed;
  if (!anyPending) return DeletionOutcome::NothingToDo;

  HFILE file = FileOpen(definitionsPath, FILE_MODE_READWRITE);
  if (file == HFILE_ERROR) return DeletionOutcome::Failed;
  BYTE record[VirusDefRecord::size] = {};
  MappedBuffer recordPtr(record, sizeof record);
  LONG marked = set.empty() ? 0 : DeleteInOnePass(file, recordPtr, set);
  // Closing commits the file; a commit that fails leaves it as it was.
  bool committed = _lclose(file) == 0;
  if (marked == PassFailed || !committed) return DeletionOutcome::Failed;
  return marked > 0 ? DeletionOutcome::Written : DeletionOutcome::NothingToDo;
}

INT ADDQ30(LPVOID table, LPCSTR definitionsPath) {
  SetCursor(LoadCursor(0, IDC_WAIT));
  DeletionOutcome outcome = WriteDeletions(table, definitionsPath);
  SetCursor(LoadCursor(0, IDC_ARROW));
  return outcome == DeletionOutcome::Written ? 1 : 0;
}

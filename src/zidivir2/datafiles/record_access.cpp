// The exported record accessors: one 96-byte record by number, on a handle
// the caller owns. A read past the last record reports a short count. A
// move that fails is a failure (-1): the transfer would otherwise read, or
// overwrite, whatever record the file position happened to be at.
#include "datafiles/datafiles.h"

namespace {

LONG RecordPosition(WORD record) {
  return static_cast<LONG>(DefFileHeader::size + static_cast<DWORD>(VirusDefRecord::size) * record);
}

}  // namespace

INT VIRUSSCANDATFILEREAD(HFILE file, WORD record, LPVOID buffer) {
  if (_llseek(file, RecordPosition(record), 0) != RecordPosition(record)) return -1;
  return static_cast<INT>(_lread(file, buffer, VirusDefRecord::size));
}

INT VIRUSSCANDATFILEWRITE(HFILE file, WORD record, LPVOID buffer) {
  if (_llseek(file, RecordPosition(record), 0) != RecordPosition(record)) return -1;
  return static_cast<INT>(_lwrite(file, buffer, VirusDefRecord::size));
}

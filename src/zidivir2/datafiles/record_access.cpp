// The exported record accessors: one 96-byte record by number, on a handle
// the caller owns. The positioning result is not examined; a read past the
// last record reports a short count.
#include "datafiles/datafiles.h"

namespace {

LONG RecordPosition(WORD record) {
  return static_cast<LONG>(DefFileHeader::size + static_cast<DWORD>(VirusDefRecord::size) * record);
}

}  // namespace

INT VIRUSSCANDATFILEREAD(HFILE file, WORD record, LPVOID buffer) {
  _llseek(file, RecordPosition(record), 0);
  return static_cast<INT>(_lread(file, buffer, VirusDefRecord::size));
}

INT VIRUSSCANDATFILEWRITE(HFILE file, WORD record, LPVOID buffer) {
  _llseek(file, RecordPosition(record), 0);
  return static_cast<INT>(_lwrite(file, buffer, VirusDefRecord::size));
}

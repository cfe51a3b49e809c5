// Walking the virus table: entries are 32 bytes, back to back, in a block
// that may span several 64 KB tiles, ended by the terminator entry.
#include "table/table.h"
#include "zidivir2/zidivir2.h"

FARPTR TableEntry(FARPTR table, DWORD index) { return HugeOffset(table, index * VirusEntry::size); }

bool IsTableEnd(FARPTR entry) {
  return FarPeekW(entry + VirusEntry::infoIndex) == VirusEntry::terminatorIndex;
}

// Puts the virus table in name order through the host's sort, which reaches
// the entries only through this library's two exported callbacks.
#include "frame/instance.h"
#include "table/table.h"
#include "zazevor2/zazevor2.h"
#include "zidivir2/zidivir2.h"

namespace {

// SortArray's three reserved words and its final argument.
constexpr WORD kSortReserved = 0;
constexpr WORD kSortFinalArg = 10;

WORD CountEntries(FARPTR table) {
  WORD count = 0;
  while (count < 0xFFFF && !IsTableEnd(TableEntry(table, count))) ++count;
  return count;
}

}  // namespace

INT SORTVIRUSLIST(LPVOID table) {
  FARPROC compare = GetProcAddress(LibraryInstance(), FarText("VIRUSCOMPARE"));
  FARPROC swap = GetProcAddress(LibraryInstance(), FarText("VIRUSSWAP"));
  if (!compare || !swap) return 0;
  return SortArray(table, CountEntries(table), VirusEntry::size, compare, kSortReserved,
                   kSortReserved, kSortReserved, swap, kSortFinalArg);
}

// The name is the entry's first field, so an entry pointer is a name pointer.
INT VIRUSCOMPARE(LPVOID first, LPVOID second, WORD, WORD, WORD) {
  return lstrcmp(first + VirusEntry::name, second + VirusEntry::name);
}

void VIRUSSWAP(LPVOID first, LPVOID second) {
  BYTE temporary[VirusEntry::size];
  BYTE secondBytes[VirusEntry::size];
  HugeRead(first, temporary, VirusEntry::size);
  HugeRead(second, secondBytes, VirusEntry::size);
  HugeWrite(first, secondBytes, VirusEntry::size);
  HugeWrite(second, temporary, VirusEntry::size);
}

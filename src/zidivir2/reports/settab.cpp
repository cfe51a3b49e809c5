// SETTAB: the column fill of both reports. Alignment is made with spaces
// only; a line that already reaches the column gets none.
#include <array>

#include "reports/report_block.h"

WORD SpacesToColumn(WORD lineLength, WORD column) {
  // Column 0 lies before the line's start: like column 1, it needs no fill
  // (and must not wrap round to 65535 spaces).
  if (column == 0) return 0;
  WORD target = static_cast<WORD>(column - 1);
  return lineLength >= target ? 0 : static_cast<WORD>(target - lineLength);
}

WORD SETTAB(WORD length, LPSTR dest, WORD column) {
  constexpr WORD kRun = 64;
  std::array<char, kRun> spaces;
  spaces.fill(' ');
  WORD count = SpacesToColumn(length, column);
  for (WORD done = 0; done < count;) {
    WORD piece = count - done < kRun ? static_cast<WORD>(count - done) : kRun;
    WriteAcrossTiles(HugeOffset(dest, done), spaces.data(), piece);
    done = static_cast<WORD>(done + piece);
  }
  return count;
}

// The composed screen's text form.
#include "desktop/desktop_internal.h"
#include "win16/text.h"

namespace win16 {


std::string Grid::rowText(int row) const {
  int end = columns_;
  while (end > 0 && at(end - 1, row).ch == U' ') --end;
  std::string text;
  for (int col = 0; col < end; ++col) text::AppendUtf8(text, at(col, row).ch);
  return text;
}

}  // namespace win16

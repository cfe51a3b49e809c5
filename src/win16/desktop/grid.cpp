// The composed screen's text form.
#include "desktop/desktop_internal.h"

namespace win16 {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += char(ch);
  } else if (ch < 0x800) {
    out += char(0xC0 | (ch >> 6));
    out += char(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += char(0xE0 | (ch >> 12));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  } else {
    out += char(0xF0 | (ch >> 18));
    out += char(0x80 | ((ch >> 12) & 0x3F));
    out += char(0x80 | ((ch >> 6) & 0x3F));
    out += char(0x80 | (ch & 0x3F));
  }
}

std::string Grid::rowText(int row) const {
  int end = columns_;
  while (end > 0 && at(end - 1, row).ch == U' ') --end;
  std::string text;
  for (int col = 0; col < end; ++col) AppendUtf8(text, at(col, row).ch);
  return text;
}

}  // namespace win16

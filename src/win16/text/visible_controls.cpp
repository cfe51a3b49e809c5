#include <string>

#include "win16/text.h"

namespace win16::text {

std::string VisibleControls(const std::string& text, const std::string& kept) {
  constexpr unsigned char kDelete = 0x7F;
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != kDelete) || kept.find(c) != std::string::npos) {
      shown += c;
      continue;
    }
    shown += '^';
    shown += byte == kDelete ? '?' : static_cast<char>(byte + '@');
  }
  return shown;
}

}  // namespace win16::text

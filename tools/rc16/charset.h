// The script is UTF-8; the module's texts are Windows-1252 bytes.
#pragma once

#include <optional>

namespace rc16 {

// The Windows-1252 byte for a Unicode code point, if it has one.
std::optional<unsigned char> CodePointToAnsi(char32_t codePoint);

}  // namespace rc16

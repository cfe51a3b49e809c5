// Numbers and styles as a script writes them: decimal or 0x numbers, the
// built-in style names, '|', '+', '-', parentheses, and in a style the
// NOT that takes bits away.
#pragma once

#include <cstdint>
#include <string_view>

#include "token_cursor.h"

namespace rc16 {

// A number in [min, max]; `what` names it in errors.
long long ParseNumber(TokenCursor& in, long long min, long long max, std::string_view what);

// A style statement's expression, applied left to right to `base`: a term
// sets its bits, NOT term clears them.
uint32_t ParseStyle(TokenCursor& in, uint32_t base);

}  // namespace rc16

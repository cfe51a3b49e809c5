// Views of far memory for the runtime's own hot paths: the bytes stay where
// they are instead of being copied into a host string.
#pragma once

#include <string_view>

#include "win16/types.h"

namespace win16::detail {

// The NUL-terminated text at p, at most max bytes, as a view of its
// segment's bytes: what FarString returns, with the same protection faults.
// Valid until the block is freed or reallocated.
std::string_view FarStringView(FARPTR p, DWORD max = 0xFFFFFFFF);

}  // namespace win16::detail

// Shared between the runtime's pieces: resetting their test hooks.
#pragma once

namespace win16::detail {
void ResetMemoryHooks();
void ResetFileHooks();
}  // namespace win16::detail

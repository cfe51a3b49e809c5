// Shared between the runtime's pieces: their test hooks.
#pragma once

namespace win16::detail {
void ResetMemoryHooks();
void ResetFileHooks();
// Where the runtime takes host memory for its own stores: throws
// std::bad_alloc while a test has exhausted host memory, so the store's
// real out-of-memory path runs.
void HostAllocationPoint();
}  // namespace win16::detail

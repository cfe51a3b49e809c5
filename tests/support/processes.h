// Whether a process the code under test started is still there.
#pragma once

#include <sys/types.h>

namespace fixtures {

// Gone, or only waiting to be reaped. A kill lands asynchronously, so this
// looks again for a moment before it answers that the process is there.
bool ProcessEnds(pid_t pid);

}  // namespace fixtures

// The library's instance handle: recorded once at load, it finds the
// library's strings, dialog templates and own file path.
#pragma once

#include "win16/types.h"

HINSTANCE LibraryInstance();

// The routines the runtime calls when it loads and unloads the library.
#pragma once

#include "win16/types.h"

// Creates the local heap and records the instance; 0 fails the load.
int LibraryLoad(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
// The exit procedure as the runtime calls it; runs WEP.
int LibraryExit(int exitType);

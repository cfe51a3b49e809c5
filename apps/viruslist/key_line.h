// The key line in the bottom row: the keys of the dialog in front, named as
// its buttons name them, and in a list the line the selection stands on.
// After a save or a print it says where the report went, until the next key.
#pragma once

#include <string>

#include "win16/windows.h"

// The line for the active window, at most `columns` wide (ANSI text).
std::string KeyLineText(int columns);
// Brings the key line's text up to date.
void RefreshKeyLine(HWND keyLine);

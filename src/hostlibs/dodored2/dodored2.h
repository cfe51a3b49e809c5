// DODORED2: the host product's print and save-as-text dialog.
#pragma once

#include "win16/windows.h"

// Returns 1 when printed or saved, 2 when cancelled, 5 when printing failed.
INT PrintDialog(LPVOID request);

void Dodored2Register();

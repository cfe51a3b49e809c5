// ZAZEVOR2 as a loadable module with its export table.
#include "zazevor2.h"

namespace {

// The number in each entry goes with the function exported under it. The count in kModule is taken
// with sizeof, so adding an entry here needs no other change.
const Win16Export kExports[] = {
    WIN16_EXPORT(1, FileOpen, true),      WIN16_EXPORT(2, FileOpenWithInfo, true),
    WIN16_EXPORT(3, FileExists, true),    WIN16_EXPORT(4, FileLength, true),
    WIN16_EXPORT(5, FileReadHuge, true),  WIN16_EXPORT(6, MemReAllocHuge, true),
    WIN16_EXPORT(7, FormatDate, true),    WIN16_EXPORT(8, SortArray, true),
    WIN16_EXPORT(9, PathStripName, true), WIN16_EXPORT(10, PathAppendName, true),
    WIN16_EXPORT(11, StrCopyFar, true),
};

// kModule has static storage, so whatever Win16RegisterModule keeps of it stays valid for the
// whole program.
const Win16ModuleDefinition kModule = {
    "ZAZEVOR2", "ZAZEVOR2.DLL", 0, nullptr, nullptr, kExports, sizeof kExports / sizeof kExports[0], nullptr, nullptr,
};

}  // namespace

// Calling this makes the export table known to the Win16 layer.
void Zazevor2Register() { Win16RegisterModule(kModule); }

// The module as the runtime loads it: its exports by ordinal, its resources,
// its local heap and the host libraries it imports.
#include <iterator>

#include "frame/entry.h"
#include "host/imports.h"
#include "win16/module.h"
#include "zidivir2/zidivir2.h"

// The library's string and dialog resources, passed to the module definition below.
extern const Win16Resources zidivir2Resources;

namespace {

// Size in bytes of the module's local heap, given to the definition as heapSize.
constexpr WORD kLocalHeapSize = 4096;
constexpr bool kResident = true;      // name kept in the resident-name table
constexpr bool kNonResident = false;  // name only in the non-resident table

// Null-ended list of imported module names; the same four libraries are registered at the start of
// Zidivir2Register.
const char* const kImports[] = {"ZAZEVOR2", "RUZIDU2", "DUVAVOD2", "DODORED2", nullptr};

// In ordinal order.
const Win16Export kExports[] = {
    WIN16_EXPORT(1, WEP, kResident),
    WIN16_EXPORT(2, VIRUSLIST, kNonResident),
    WIN16_EXPORT(3, SETTAB, kNonResident),
    WIN16_EXPORT(4, BUILDPRINTHEADER, kNonResident),
    WIN16_EXPORT(5, BUILDRESTOFVIRUSINFO, kNonResident),
    WIN16_EXPORT(6, ADDVAVUVEZ, kNonResident),
    WIN16_EXPORT(7, VIRUSDEL, kResident),
    WIN16_EXPORT(8, STR4_LENGTH, kResident),
    WIN16_EXPORT(9, LP_FREE, kResident),
    WIN16_EXPORT(10, READVIRUSLIST, kResident),
    WIN16_EXPORT(11, INDEX_FREE, kResident),
    WIN16_EXPORT(12, BUILDVIRUSLISTINFO, kResident),
    WIN16_EXPORT(13, FILLVIRUSLISTBOX, kResident),
    WIN16_EXPORT(14, VIRUSSCANDATFILEREAD, kResident),
    WIN16_EXPORT(15, BUILDVIRUSINFO, kResident),
    WIN16_EXPORT(16, VIRUSDELPROC, kResident),
    WIN16_EXPORT(17, SCN4_DELETE, kResident),
    WIN16_EXPORT(18, QOR_GETPTR, kResident),
    WIN16_EXPORT(19, QOR_FREEPTR, kResident),
    WIN16_EXPORT(20, VIRUSSCANDATFILEWRITE, kResident),
    WIN16_EXPORT(21, ___EXPORTEDSTUB, kResident),
    WIN16_EXPORT(22, VIRUSCOMPARE, kResident),
    WIN16_EXPORT(23, SORTVIRUSLIST, kResident),
    WIN16_EXPORT(24, VIRUSINFO, kResident),
    WIN16_EXPORT(25, ADDQ30, kResident),
    WIN16_EXPORT(26, BUILDVIRUSINFOFORPRINTING, kResident),
    WIN16_EXPORT(27, ERRORHANDLER, kResident),
    WIN16_EXPORT(28, VIRUSSCANDATFILEGETCOMMENT, kResident),
    WIN16_EXPORT(29, QOR_ALLOCPTR, kResident),
    WIN16_EXPORT(30, FIL4_READ, kResident),
    WIN16_EXPORT(31, VIRUSLISTPROC, kResident),
    WIN16_EXPORT(32, VIRUSINFOPROC, kResident),
    WIN16_EXPORT(33, FIL4_WRITE, kResident),
    WIN16_EXPORT(34, BUILDVIRUSLISTFORPRINTING, kResident),
    WIN16_EXPORT(35, VIRUSSWAP, kResident),
    WIN16_EXPORT(36, LP_SET, kResident),
    WIN16_EXPORT(37, LP_GET, kResident),
    WIN16_EXPORT(38, FIL4_SEEK, kResident),
    WIN16_EXPORT(39, INDEX_GET, kResident),
    WIN16_EXPORT(40, INDEX_SET, kResident),
};

}  // namespace

// Registers the four imported libraries first. It then fills one module definition with this
// library's names, heap size, entry and exit routines, export table, resources and imports, and
// hands it to Win16RegisterModule.
void Zidivir2Register() {
  // The imports first, so a host program needs to register only this library.
  Zazevor2Register();
  Ruzidu2Register();
  Duvavod2Register();
  Dodored2Register();
  // Value-initialised, so any field not set below stays zero.
  Win16ModuleDefinition module{};
  module.moduleName = "ZIDIVIR2";
  module.fileName = "ZIDIVIR2.DLL";
  module.heapSize = kLocalHeapSize;
  module.libMain = LibraryLoad;
  module.wep = LibraryExit;
  module.exports = kExports;
  // Taken from the array itself, so the count (40 entries, ordinals 1 to 40) stays in step when
  // exports are added or removed.
  module.exportCount = static_cast<WORD>(std::size(kExports));
  module.resources = &zidivir2Resources;
  module.imports = kImports;
  Win16RegisterModule(module);
}

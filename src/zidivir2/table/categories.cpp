// The eight categories of the Virus List and the rule that decides which
// entries each one lists.
#include "datafiles/datafiles.h"
#include "frame/resource_ids.h"
#include "table/table.h"

namespace CategoryTable {

const WORD stringIds[Category::count + 1] = {
    IDS_CATEGORY_ALL,
    IDS_CATEGORY_COMMON,
    IDS_CATEGORY_PROGRAM,
    IDS_CATEGORY_BOOT,
    IDS_CATEGORY_STEALTH,
    IDS_CATEGORY_POLYMORPHIC,
    IDS_CATEGORY_MULTIPARTITE,
    IDS_CATEGORY_MACINTOSH,
    0,  // ends the list
};

const WORD masks[Category::count] = {
    unfiltered,                                           // All Viruses
    Common,                                               // Common Viruses
    InfectsCom | InfectsExe | InfectsSys | ProgramOther,  // Program Viruses
    InfectsFloppy | InfectsHardDisk,                      // Boot Viruses: not InfectsMaster
    SizeStealth | FullStealth,                            // Stealth Viruses
    Polymorphic,                                          // Polymorphic Viruses
    Multipartite,                                         // Multipartite Viruses
    unfiltered,                                           // Macintosh Viruses
};

}  // namespace CategoryTable

bool CategoryListsEntry(WORD category, WORD mask, WORD kind, WORD flags, WORD showMac) {
  bool macintosh = kind == KindMacintosh;
  switch (category) {
    case Category::allViruses:
      return showMac == 1 || !macintosh;
    case Category::macintosh:
      return macintosh;
    default:
      return !macintosh && (mask == CategoryTable::unfiltered || (flags & mask) != 0);
  }
}

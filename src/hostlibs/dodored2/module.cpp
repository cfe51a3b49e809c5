// DODORED2 as a loadable module: its dialog procedures and their dialogs.
#include "dodored2/dodored2.h"
#include "dodored2/print_dialog.h"

extern const Win16Resources dodored2Resources;

namespace {

const Win16Export kExports[] = {
    WIN16_EXPORT(1, PRINTDLGPROC, false),
    WIN16_EXPORT(2, PRINTINGDLGPROC, false),
};

}  // namespace

void Dodored2Register() {
  Win16RegisterModule({"DODORED2", "DODORED2.DLL", 0, nullptr, nullptr, kExports,
                       static_cast<WORD>(std::size(kExports)), &dodored2Resources, nullptr});
}

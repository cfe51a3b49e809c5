// DODORED2 as a loadable module: its dialog procedure and its dialog.
#include "dodored2/dodored2.h"
#include "dodored2/print_dialog.h"

extern const Win16Resources dodored2Resources;

namespace {

const Win16Export kExports[] = {
    WIN16_EXPORT(1, PRINTDLGPROC, false),
};

}  // namespace

void Dodored2Register() {
  Win16RegisterModule({"DODORED2", "DODORED2.DLL", 0, nullptr, nullptr, kExports,
                       static_cast<WORD>(std::size(kExports)), &dodored2Resources, nullptr});
}

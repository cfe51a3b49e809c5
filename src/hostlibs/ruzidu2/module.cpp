// RUZIDU2 as a loadable module: its dialog procedure and its dialogs.
#include "duvavod2/duvavod2.h"
#include "ruzidu2/password_prompt.h"
#include "ruzidu2/ruzidu2.h"

extern const Win16Resources ruzidu2Resources;

namespace {

const Win16Export kExports[] = {
    WIN16_EXPORT(1, PASSWORDDLGPROC, false),
};

// The prompt reports a wrong password through DUVAVOD2's message box.
const char* const kImports[] = {"DUVAVOD2", nullptr};

}  // namespace

void Ruzidu2Register() {
  Duvavod2Register();
  Win16RegisterModule({"RUZIDU2", "RUZIDU2.DLL", 0, nullptr, nullptr, kExports,
                       static_cast<WORD>(std::size(kExports)), &ruzidu2Resources, kImports});
}

// DUVAVOD2 as a loadable module: its dialog procedures and its dialogs.
// While it is loaded, F1 in any dialog opens the current help topic.
#include "duvavod2/duvavod2.h"
#include "duvavod2/help_viewer.h"
#include "duvavod2/message_box.h"

extern const Win16Resources duvavod2Resources;

namespace {

int Duvavod2LibMain(HINSTANCE, WORD, WORD, LPSTR) {
  InstallHelpKey();
  return 1;
}

int Duvavod2Wep(int) {
  RemoveHelpKey();
  return 1;
}

const Win16Export kExports[] = {
    WIN16_EXPORT(1, MSGBOXPROC, false),
    WIN16_EXPORT(2, HELPDLGPROC, false),
};

}  // namespace

void Duvavod2Register() {
  Win16RegisterModule({"DUVAVOD2", "DUVAVOD2.DLL", 0, Duvavod2LibMain, Duvavod2Wep, kExports,
                       static_cast<WORD>(std::size(kExports)), &duvavod2Resources, nullptr});
}

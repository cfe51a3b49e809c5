// The password prompt: three tries at the password whose hash the caller's
// record holds. The typed text lives only as long as one check takes.
#include "ruzidu2/password_prompt.h"

#include <sodium.h>

#include <cstring>
#include <map>

#include "duvavod2/duvavod2.h"
#include "duvavod2/module_reference.h"
#include "duvavod2/placement.h"
#include "ruzidu2/password_hash.h"
#include "ruzidu2/ruzidu2.h"

namespace {

constexpr int kTries = 3;
constexpr WORD kMaxPasswordLength = 127;
constexpr const char* kIncorrectText = "Incorrect password.";
// After the last try the protected command stays refused for this list.
constexpr const char* kLastIncorrectText =
    "Incorrect password.\nDelete stays disabled until the list is opened again.";
constexpr const char* kIncorrectCaption = "Password";

struct PromptState {
  FARPTR record;
  int triesLeft = kTries;
};

// Prompts are modal but may nest under different owners; each dialog
// window has its own state.
std::map<HWND, PromptState>& Prompts() {
  static std::map<HWND, PromptState> prompts;
  return prompts;
}

// Checks the edit's text against the record, then wipes the text from the
// buffer it was read into and from the edit.
bool TypedPasswordMatches(HWND dlg, FARPTR record) {
  char typed[kMaxPasswordLength + 1] = {};
  {
    MappedBuffer farTyped(typed, sizeof typed);
    GetDlgItemText(dlg, PasswordDialog::passwordEdit, farTyped, sizeof typed);
  }
  char hash[PasswordRecord::hashSize];
  FarRead(record + PasswordRecord::hash, hash, sizeof hash);
  const bool matches = PasswordMatchesHashField(hash, typed, strnlen(typed, sizeof typed));
  sodium_memzero(typed, sizeof typed);
  SetDlgItemText(dlg, PasswordDialog::passwordEdit, FarText(""));
  return matches;
}

void OnOk(HWND dlg) {
  auto found = Prompts().find(dlg);
  if (found == Prompts().end()) return;
  PromptState& state = found->second;
  if (TypedPasswordMatches(dlg, state.record)) {
    EndDialog(dlg, 1);
    return;
  }
  const bool lastTry = --state.triesLeft == 0;
  MsgBox(dlg, FarText(lastTry ? kLastIncorrectText : kIncorrectText), FarText(kIncorrectCaption),
         MB_ICONEXCLAMATION, 0, 0, 0, 0);
  if (lastTry) {
    EndDialog(dlg, 0);
    return;
  }
  SetFocus(GetDlgItem(dlg, PasswordDialog::passwordEdit));
}

}  // namespace

BOOL PASSWORDDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      Prompts()[dlg] = PromptState{FARPTR(static_cast<DWORD>(lParam))};
      SendDlgItemMessage(dlg, PasswordDialog::passwordEdit, EM_LIMITTEXT, kMaxPasswordLength, 0);
      CenterWindowOver(dlg, GetWindow(dlg, GW_OWNER));
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) OnOk(dlg);
      if (wParam == IDCANCEL) EndDialog(dlg, 0);
      return TRUE;
    case WM_DESTROY:
      Prompts().erase(dlg);
      return FALSE;
    default:
      return FALSE;
  }
}

INT PasswordPrompt(LPVOID record) {
  // Without a record there is nothing to check against: refuse.
  if (!record) return 0;
  if (FarPeekD(record + PasswordRecord::configured) == 0) return 1;
  HWND owner = FarPeekW(record + PasswordRecord::ownerWindow);
  if (!IsWindow(owner)) owner = 0;
  ModuleReference module("RUZIDU2", Ruzidu2Register);
  FARPROC proc = module.proc("PASSWORDDLGPROC");
  if (!proc) return 0;
  INT result = DialogBoxParam(module.instance(), MAKEINTRESOURCE(PasswordDialog::templateId), owner, proc,
                              static_cast<LPARAM>(record.value));
  return result == 1 ? 1 : 0;
}

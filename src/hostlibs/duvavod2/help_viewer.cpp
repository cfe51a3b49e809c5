// The help viewer: one topic of the help file in a modal window, scrolled
// with the keyboard, and the current help context that F1 shows.
#include "duvavod2/help_viewer.h"

#include <string>

#include "duvavod2/duvavod2.h"
#include "duvavod2/help_file.h"
#include "duvavod2/module_reference.h"
#include "duvavod2/placement.h"
#include "duvavod2/text_layout.h"
#include "win16/desktop.h"

namespace {

constexpr const char* kNoHelpText = "No help is available for this topic.";

struct HelpState {
  std::string file;
  WORD currentContext = 0;
  int windowsOpen = 0;
};

HelpState& Help() {
  static HelpState state;
  return state;
}

// The topic as ANSI text, or the apology when there is none.
std::string TopicText(WORD context) {
  std::optional<std::string> topic;
  if (!Help().file.empty()) topic = ReadHelpTopic(Help().file, context);
  return topic ? win16::text::Utf8ToAnsi(*topic) : std::string(kNoHelpText);
}

void FillTopic(HWND dlg, WORD context) {
  HWND list = GetDlgItem(dlg, HelpDialog::topicText);
  for (const std::string& line : LayoutLines(TopicText(context), HelpDialog::textColumns))
    SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(FarText(line).get().value));
}

// The topic is text to read, not lines to choose: the keys scroll it, a
// page at a time for PgUp and PgDn. -2 tells the list the key was taken.
BOOL ScrollTopic(HWND dlg, WPARAM vk) {
  WPARAM scroll;
  switch (vk) {
    case VK_UP: scroll = SB_LINEUP; break;
    case VK_DOWN: scroll = SB_LINEDOWN; break;
    case VK_PRIOR: scroll = SB_PAGEUP; break;
    case VK_NEXT: scroll = SB_PAGEDOWN; break;
    case VK_HOME: scroll = SB_TOP; break;
    case VK_END: scroll = SB_BOTTOM; break;
    default: return -1;
  }
  SendDlgItemMessage(dlg, HelpDialog::topicText, WM_VSCROLL, scroll, 0);
  return -2;
}

}  // namespace

BOOL HELPDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      FillTopic(dlg, static_cast<WORD>(lParam));
      CenterWindowOver(dlg, GetWindow(dlg, GW_OWNER));
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, IDOK);
      return TRUE;
    case WM_VKEYTOITEM:
      return ScrollTopic(dlg, wParam);
    default:
      return FALSE;
  }
}

void HelpShowTopic(HWND wnd, WORD context) {
  ModuleReference module("DUVAVOD2", Duvavod2Register);
  FARPROC proc = module.proc("HELPDLGPROC");
  if (!proc) return;
  if (!IsWindow(wnd)) wnd = 0;
  ++Help().windowsOpen;
  DialogBoxParam(module.instance(), MAKEINTRESOURCE(HelpDialog::templateId), wnd, proc, context);
  --Help().windowsOpen;
}

void HelpSetContext(WORD context, WORD) { Help().currentContext = context; }

WORD HelpCurrentContext() { return Help().currentContext; }

void HelpSetFile(const std::string& path) { Help().file = path; }

void InstallHelpKey() {
  win16::SetHelpKeyHandler([](HWND activeDialog) {
    // F1 in the help window itself would only stack another copy of it.
    if (Help().windowsOpen == 0) HelpShowTopic(activeDialog, Help().currentContext);
  });
}

void RemoveHelpKey() { win16::SetHelpKeyHandler(nullptr); }

/*
 * Provides the desktop fixture for the dialog tests. It registers a module named USERTEST whose
 * resources hold a test dialog and a nested dialog, and whose exports are a dialog procedure and a
 * window procedure. The dialog procedure records messages in the shared Log(), runs the current
 * test's hook on WM_INITDIALOG, ends the dialog on IDOK or IDCANCEL, and opens the nested dialog
 * on kMore. SetUp loads the module once per process; then, for each test, it clears the log and
 * the hook and makes the fixture's screen the display driver. Key, Type and ClickOn queue actions
 * with Then, RunDialog passes the DialogBoxParam call to steps.run, and Messages and Commands
 * filter the log afterwards.
 */
#include "user_fixture.h"

namespace user_test {

namespace {

// The current test's WM_INITDIALOG hook. Its return value becomes the dialog procedure's, so a
// hook that sets the focus itself returns FALSE.
std::function<BOOL(HWND)> g_init;

// Declared ahead so the dialog procedure can fetch ordinal 1 before g_instance and the definition
// appear.
FARPROC ModuleProc(WORD ordinal);

BOOL USERTESTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_CTLCOLOR and WM_GETDLGCODE are not logged, so Messages and Commands see only the other
  // messages.
  if (msg != WM_CTLCOLOR && msg != WM_GETDLGCODE) Log().push_back({dlg, msg, wParam, lParam});
  switch (msg) {
    case WM_INITDIALOG:
      return g_init ? g_init(dlg) : TRUE;
    case WM_COMMAND:
      // The command id becomes the dialog's result; Esc, for example, ends with IDCANCEL.
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, INT(wParam));
      if (wParam == kMore) {
        // The nested dialog is owned by this dialog and runs the same procedure, ordinal 1. Its
        // result is logged as WM_USER + 100 with the result in wParam, so a test can tell how the
        // nested dialog ended.
        const INT nested = DialogBoxParam(GetWindowWord(dlg, GWW_HINSTANCE), MAKEINTRESOURCE(kNestedDialog),
                                          dlg, ModuleProc(1), 0);
        Log().push_back({dlg, WM_USER + 100, WPARAM(nested), 0});
      }
      // Every WM_COMMAND is reported as handled.
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT USERTESTWNDPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only these five messages are logged; every message still goes to DefWindowProc.
  if (msg == WM_ACTIVATE || msg == WM_PAINT || msg == WM_DESTROY || msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
    Log().push_back({wnd, msg, wParam, lParam});
  return DefWindowProc(wnd, msg, wParam, lParam);
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Dialog units: 4 a column, 8 a row.
const Win16DialogItem kTestItems[] = {
    {kNameLabel, "STATIC", kChild | WS_GROUP | SS_LEFT, 4, 8, 24, 8, "&Name:"},
    {kName, "EDIT", kChild | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL, 32, 8, 60, 8, "Sample"},
    {kCheck, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 4, 24, 48, 8, "&Check"},
    {kRed, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 4, 40, 40, 8, "R&ed"},
    {kBlue, "BUTTON", kChild | BS_AUTORADIOBUTTON, 4, 48, 40, 8, "&Blue"},
    {kListLabel, "STATIC", kChild | WS_GROUP | SS_LEFT, 4, 64, 24, 8, "&List:"},
    {kList, "LISTBOX", kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 32, 64, 60, 40, ""},
    {IDOK, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 112, 8, 40, 8, "OK"},
    {IDCANCEL, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 112, 24, 40, 8, "Cancel"},
    {kMore, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 112, 40, 40, 8, "&More"},
    {kApply, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 112, 56, 40, 8, "&Apply"},
};

// The nested dialog has its own OK and Cancel, so the shared procedure ends it on either one.
const Win16DialogItem kNestedItems[] = {
    {kNestedLabel, "STATIC", kChild | SS_LEFT, 4, 8, 80, 8, "Nested"},
    {IDOK, "BUTTON", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 4, 24, 40, 8, "OK"},
    {IDCANCEL, "BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 48, 24, 40, 8, "Cancel"},
};

// The test dialog sits at the screen's top-left: client area from column 1, row 1.
const Win16DialogTemplate kDialogs[] = {
    {kTestDialog, kFrame, 0, 0, 160, 112, "Test", "Helv", 8, kTestItems, WORD(std::size(kTestItems))},
    {kNestedDialog, kFrame, 8, 16, 100, 40, "Inner", "Helv", 8, kNestedItems, WORD(std::size(kNestedItems))},
};

// No string table, only the two dialogs.
const Win16Resources kResources = {nullptr, 0, kDialogs, WORD(std::size(kDialogs))};
// Ordinal 1 is the dialog procedure and ordinal 2 the window procedure; ModuleProc fetches them by
// these numbers.
const Win16Export kExports[] = {WIN16_EXPORT(1, USERTESTDLGPROC, true), WIN16_EXPORT(2, USERTESTWNDPROC, true)};

HINSTANCE g_instance = 0;

// Looks the export up by ordinal through MAKEINTRESOURCE. It relies on g_instance being set by
// SetUp.
FARPROC ModuleProc(WORD ordinal) { return GetProcAddress(g_instance, MAKEINTRESOURCE(ordinal)); }

}  // namespace

std::vector<Logged>& Log() {
  // A single log shared by every test in the process; SetUp clears it.
  static std::vector<Logged> log;
  return log;
}

// Replaces any earlier hook. SetUp and TearDown both clear it, so a test must set it after the
// base SetUp.
void OnInitDialog(std::function<BOOL(HWND)> init) { g_init = std::move(init); }

void DesktopTest::SetUp() {
  // The module stays loaded for the whole run: the registered class keeps
  // its window procedure's far pointer.
  static bool loaded = false;
  if (!loaded) {
    Win16RegisterModule({"USERTEST", "USERTEST.DLL", 0, nullptr, nullptr, kExports, WORD(std::size(kExports)),
                         &kResources, nullptr});
    g_instance = LoadLibrary(FarText("USERTEST"));
    WNDCLASS wc;
    wc.lpfnWndProc = ModuleProc(2);
    wc.hInstance = g_instance;
    // name lives until the end of the block, so its far pointer outlives the RegisterClass call.
    FarText name(kMainClass);
    wc.lpszClassName = name;
    RegisterClass(&wc);
    loaded = true;
  }
  Log().clear();
  g_init = nullptr;
  // Dialogs draw into `screen`, and the actions queued by Key and ClickOn act through it.
  win16::SetDisplayDriver(&screen);
  instance = g_instance;
  dialogProc = ModuleProc(1);
  windowProc = ModuleProc(2);
  // The test stops at once if ordinal 1 cannot be found.
  ASSERT_TRUE(dialogProc);
}

void DesktopTest::TearDown() {
  // The desktop is reset while the screen is still the display driver; the driver is detached
  // after.
  win16::ResetDesktop();
  win16::SetDisplayDriver(nullptr);
  g_init = nullptr;
}

INT DesktopTest::RunDialog(WORD dialog, HWND owner, LPARAM param) {
  // steps.run receives the DialogBoxParam call, so the queued actions can act while the modal
  // dialog runs. The dialog's result is returned.
  return steps.run([&] { return DialogBoxParam(instance, MAKEINTRESOURCE(dialog), owner, dialogProc, param); });
}

void DesktopTest::Key(WORD vk, bool shift, bool alt) {
  // The third screen.key argument is always false here; only shift and alt reach it.
  Then([this, vk, shift, alt] { screen.key(vk, shift, false, alt); });
}

void DesktopTest::Type(const std::string& text) {
  Then([this, text] { screen.type(text); });
}

void DesktopTest::ClickOn(INT id) {
  // The window rectangle is read when the step runs, once the dialog exists. The centre in pixels
  // is divided by the cell size to get the text column and row that the click lands on.
  Then([this, id] {
    RECT r;
    GetWindowRect(Item(id), &r);
    screen.click((r.left + r.right) / 2 / win16::kCellWidth, (r.top + r.bottom) / 2 / win16::kCellHeight);
  });
}

std::vector<Logged> DesktopTest::Messages(UINT msg) const {
  std::vector<Logged> out;
  // Matches are kept in the order they were logged.
  for (const Logged& l : Log())
    if (l.msg == msg) out.push_back(l);
  return out;
}

std::vector<INT> DesktopTest::Commands() const {
  std::vector<INT> out;
  for (const Logged& l : Messages(WM_COMMAND))
    if (HIWORD(DWORD(l.lParam)) == BN_CLICKED) out.push_back(INT(l.wParam));
  return out;
}

}  // namespace user_test

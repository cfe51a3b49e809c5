/*
 * Prepares and makes one VIRUSLIST call. The program's own module is registered with an exported
 * window procedure and loaded beside ZIDIVIR2, a full-screen main window opens with a key line
 * along its bottom, and VirusListCall lays out a parameter block in locked global memory for the
 * library. CallVirusList runs these steps in order and undoes them once the call returns. g_main
 * is set only while a main window is open, so FitWindowsToScreen does nothing between calls.
 */
#include "host_program.h"

#include <sodium.h>

#include "key_line.h"

#include "win16/desktop.h"
#include "win16/runtime.h"
#include "win16/text.h"

#include "duvavod2/duvavod2.h"
#include "ruzidu2/ruzidu2.h"
#include "zidivir2/zidivir2.h"

#include "shipped_files.h"

namespace {

constexpr const char* kMainClass = "VirusListHost";
constexpr const char* kMainTitle = "viruslist - Virus List";
constexpr const char* kKeysText = "Tab: next field  Enter: OK  Esc: Cancel  F1: Help  Alt+letter: that command";
constexpr WORD kKeysId = 1;

LRESULT MAINWNDPROC(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(wnd, msg, wParam, lParam);
}

const Win16Export kExports[] = {WIN16_EXPORT(1, MAINWNDPROC, true)};

HINSTANCE g_instance = 0;
HWND g_main = 0;

// Below the key line lies only the main window's bottom border.
constexpr int kKeyLineRows = 2;

// The key line takes the bottom row of the main window's client area;
// dialogs stay above it.
void PlaceKeyLine(HWND main) {
  RECT client;
  GetClientRect(main, &client);
  // The key line spans the client width, one cell high, at the bottom: in a client area 25 cells
  // tall it stands on the 25th row.
  MoveWindow(GetDlgItem(main, kKeysId), 0, static_cast<INT>(client.bottom - win16::kCellHeight), client.right,
             win16::kCellHeight, TRUE);
}

}  // namespace

bool LoadModules(HINSTANCE& library, std::string& error) {
  Zidivir2Register();
  Win16RegisterModule({"VIRUSLST", "VIRUSLST.EXE", 0, nullptr, nullptr, kExports, 1, nullptr, nullptr});
  g_instance = LoadLibrary(FarText("VIRUSLST"));
  library = LoadLibrary(FarText("ZIDIVIR2.DLL"));
  // The Win16 LoadLibrary gives a value below 32 for an error, so both handles are checked against
  // 32.
  if (library < 32 || g_instance < 32) {
    error = "cannot load the ZIDIVIR2 library";
    return false;
  }
  return true;
}

HWND CreateMainWindow() {
  WNDCLASS wc;
  // The procedure is fetched by name from the module LoadModules registered, so LoadModules must
  // have run first.
  wc.lpfnWndProc = GetProcAddress(g_instance, FarText("MAINWNDPROC"));
  wc.hInstance = g_instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  FarText className(kMainClass);
  wc.lpszClassName = className;
  RegisterClass(&wc);
  RECT screen = win16::ScreenRect();
  HWND main = CreateWindow(className, FarText(kMainTitle), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0,
                           screen.right, screen.bottom, 0, 0, g_instance, NULLFP);
  CreateWindow(FarText("STATIC"), FarText(kKeysText), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
               main, kKeysId, g_instance, NULLFP);
  PlaceKeyLine(main);
  win16::ReserveBottomRows(kKeyLineRows);
  win16::SetListsGrowWithScreen(true);  // the list is what users scroll
  g_main = main;
  return main;
}

void FitWindowsToScreen() {
  if (!g_main) return;
  const RECT screen = win16::ScreenRect();
  MoveWindow(g_main, 0, 0, screen.right, screen.bottom, TRUE);
  PlaceKeyLine(g_main);
}

bool CallVirusList(const Options& options, const std::optional<std::string>& passwordHash, INT& result,
                   std::string& error, const std::function<void()>& afterCall) {
  // The library must open exactly the files named: a path it cannot hold
  // as it is goes as its alias, and one with no form that fits is refused.
  const std::optional<std::string> definitions = win16::AnsiPathFor(options.definitionsPath);
  const std::optional<std::string> information = win16::AnsiPathFor(options.infoPath);
  // Both paths are checked before anything is loaded, and the first one with no ANSI form is the
  // one the error names.
  for (const auto& [path, ansi] : {std::pair{&options.definitionsPath, &definitions}, std::pair{&options.infoPath, &information}}) {
    if (*ansi) continue;
    error = "the path '" + *path + "' is too long to give to the library";
    return false;
  }
  HINSTANCE library = 0;
  if (!LoadModules(library, error)) return false;
  // The help file is the one the option names, else the shipped viruslist.help, else an empty
  // name.
  HelpSetFile(options.helpFile.value_or(FindShippedFile("viruslist.help").value_or("")));
  HWND main = CreateMainWindow();
  win16::SetBeforePresentHook([keyLine = GetDlgItem(main, kKeysId)] { RefreshKeyLine(keyLine); });
  {
    // The call has its own scope, so its blocks are wiped and freed as soon as VIRUSLIST returns,
    // before the hook is cleared and afterCall runs.
    VirusListCall call(*definitions, *information, options.showMacViruses, passwordHash, main);
    result = call.run();
  }
  win16::SetBeforePresentHook({});
  if (afterCall) afterCall();
  // Teardown undoes the setup in reverse order; clearing g_main stops a later resize from moving a
  // destroyed window.
  DestroyWindow(main);
  win16::ReserveBottomRows(0);
  win16::SetListsGrowWithScreen(false);
  g_main = 0;
  FreeLibrary(library);
  return true;
}

VirusListCall::VirusListCall(const std::string& ansiDefinitionsPath, const std::string& ansiInfoPath,
                             unsigned showMacViruses, const std::optional<std::string>& passwordHash, HWND owner) {
  params_ = allocate(VirusListParams::size);
  FarPokeW(params_ + VirusListParams::ownerWindow, owner);
  FarPokeD(params_ + VirusListParams::definitionsPath, text(ansiDefinitionsPath).value);
  FarPokeD(params_ + VirusListParams::infoFilePath, text(ansiInfoPath).value);
  FarPokeW(params_ + VirusListParams::showMacViruses, static_cast<WORD>(showMacViruses));
  FarPokeW(params_ + VirusListParams::deleteHelpContext, kDeleteHelpContext);
  FarPokeW(params_ + VirusListParams::listHelpContext, kListHelpContext);
  FarPokeW(params_ + VirusListParams::infoHelpContext, kInfoHelpContext);
  // Without a hash no record is made, and passwordRecord stays zero from the zero fill GHND gives.
  if (passwordHash) {
    FARPTR record = allocate(PasswordRecord::size);
    FarPokeD(record + PasswordRecord::configured, 1);
    FarStoreString(record + PasswordRecord::hash, *passwordHash);
    FarPokeD(params_ + VirusListParams::passwordRecord, record.value);
  }
}

VirusListCall::~VirusListCall() {
  for (HGLOBAL block : blocks_) {
    // The password record may hold the hash: leave nothing behind.
    sodium_memzero(FarSpan(GlobalLock(block), GlobalSize(block)), GlobalSize(block));
    // Two unlocks: one for the lock just taken, one for the lock allocate left on the block.
    GlobalUnlock(block);
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

INT VirusListCall::run() { return VIRUSLIST(params_); }

FARPTR VirusListCall::allocate(DWORD bytes) {
  // GHND gives moveable, zero-filled memory; the block stays locked, and its pointer valid, until
  // the destructor.
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  blocks_.push_back(block);
  return GlobalLock(block);
}

FARPTR VirusListCall::text(const std::string& ansi) {
  // One byte more than the text, for its terminating NUL.
  FARPTR p = allocate(static_cast<DWORD>(ansi.size() + 1));
  FarStoreString(p, ansi);
  return p;
}

// Window classes and the table of windows behind the handles.
#include <cctype>

#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/desktop.h"
#include "win16/memory.h"

namespace win16::user {

// A function-local static builds the state on the first call, and every part of the window manager
// shares that one instance.
UserState& State() {
  static UserState state;
  return state;
}

static std::string UpperAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The flag is set before registering, so a FindClass reached during registration finds it set and
// does not start registration again.
static void EnsureControlClasses() {
  UserState& s = State();
  if (s.controlClassesRegistered) return;
  s.controlClassesRegistered = true;
  RegisterControlClasses();
  RegisterDialogClass();
}

// Compares upper-cased ASCII copies, so "button" finds "BUTTON". The scan is linear and never
// triggers control registration.
static WindowClass* FindClassMutable(const std::string& name) {
  const std::string key = UpperAscii(name);
  for (auto& cls : State().classes)
    if (UpperAscii(cls->name) == key) return cls.get();
  return nullptr;
}

// Registering a name again overwrites the existing class in place, so windows already pointing at
// it see the new procedures. farProc is reset so only nativeProc is set.
void RegisterBuiltinClass(const BuiltinClass& builtin) {
  WindowClass* cls = FindClassMutable(builtin.name);
  if (!cls) {
    State().classes.push_back(std::make_unique<WindowClass>());
    cls = State().classes.back().get();
  }
  cls->name = builtin.name;
  cls->nativeProc = builtin.proc;
  cls->farProc = FARPROC();
  cls->paint = builtin.paint;
  cls->paintOverlay = builtin.paintOverlay;
  cls->builtin = true;
}

const WindowClass* FindClass(const std::string& name) {
  EnsureControlClasses();
  return FindClassMutable(name);
}

// This is a one-entry cache: a hit returns the stored pointer without a map lookup. DestroyWindow
// resets lastFound when it erases that handle.
Window* FindWindowRecord(HWND wnd) {
  if (wnd == 0) return nullptr;
  UserState& s = State();
  if (wnd == s.lastFound) return s.lastFoundWindow;
  auto it = s.windows.find(wnd);
  if (it == s.windows.end()) return nullptr;
  s.lastFound = wnd;
  s.lastFoundWindow = it->second.get();
  return s.lastFoundWindow;
}

Window& Record(HWND wnd) { return *State().windows.at(wnd); }

bool IsClass(HWND wnd, const char* className) {
  const Window* w = FindWindowRecord(wnd);
  return w && w->cls && UpperAscii(w->cls->name) == UpperAscii(className);
}

// The desktop is created lazily, visible and covering the screen, with no class, parent or
// procedure. It takes the next handle directly rather than through AllocateHandle.
Window& DesktopWindow() {
  UserState& s = State();
  if (s.desktop == 0) {
    auto w = std::make_unique<Window>();
    w->handle = s.nextHandle;
    s.nextHandle += 4;
    w->style = WS_VISIBLE;
    w->rect = win16::ScreenRect();
    s.desktop = w->handle;
    s.windows.emplace(w->handle, std::move(w));
  }
  return Record(s.desktop);
}

}  // namespace win16::user

BOOL RegisterClass(const WNDCLASS* wc) {
  using namespace win16::user;
  // Rejects a missing procedure and a class name given as an atom (selector 0).
  if (!wc || !wc->lpfnWndProc || wc->lpszClassName.sel() == 0) return FALSE;
  const std::string name = FarString(wc->lpszClassName, 256);
  // An empty name fails. So does any known name, built-in ones included, because FindClass
  // registers the controls first and compares without case.
  if (name.empty() || FindClass(name)) return FALSE;
  auto cls = std::make_unique<WindowClass>();
  cls->name = name;
  cls->farProc = wc->lpfnWndProc;
  cls->instance = wc->hInstance;
  State().classes.push_back(std::move(cls));
  return TRUE;
}

// GetClassName: the class name, cut to fit the buffer with its NUL.
INT GetClassName(HWND wnd, LPSTR buffer, INT bufferMax) {
  using namespace win16::user;
  const Window* w = FindWindowRecord(wnd);
  if (!w || !w->cls || bufferMax <= 0 || buffer.sel() == 0) return 0;
  // For example, bufferMax 5 with class "BUTTON" stores "BUTT" and a NUL, and returns 4.
  const std::string name = w->cls->name.substr(0, static_cast<size_t>(bufferMax - 1));
  FarStoreString(buffer, name);
  return static_cast<INT>(name.size());
}

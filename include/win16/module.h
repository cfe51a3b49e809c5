// Modules: registration (the runtime's stand-in for a file on disk),
// loading, export tables, resources, and calls through FARPROCs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "win16/types.h"

// One exported entry point. The function keeps its C++ type; a call through a
// FARPROC must name exactly that type, or it stops with a diagnostic.
struct Win16Export {
  WORD ordinal;
  const char* name;
  bool resident;
  void (*fn)();
  const std::type_info* signature;
};

template <class F>
constexpr Win16Export Win16MakeExport(WORD ordinal, const char* name, bool resident, F* fn) {
  return Win16Export{ordinal, name, resident, reinterpret_cast<void (*)()>(fn), &typeid(F)};
}
#define WIN16_EXPORT(ordinal, fn, resident) Win16MakeExport(ordinal, #fn, resident, &fn)

// Resources, as the resource compiler emits them. Texts are ANSI bytes.
struct Win16StringResource {
  WORD id;
  const char* text;
};

struct Win16DialogItem {
  WORD id;
  const char* className;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX"
  DWORD style;            // WS_* | class styles
  short x, y, cx, cy;     // dialog units
  const char* text;       // may hold '&' mnemonics
};

struct Win16DialogTemplate {
  WORD id;
  DWORD style;
  short x, y, cx, cy;
  const char* caption;
  const char* fontName;
  WORD pointSize;
  const Win16DialogItem* items;
  WORD itemCount;
};

struct Win16Resources {
  const Win16StringResource* strings;
  WORD stringCount;
  const Win16DialogTemplate* dialogs;
  WORD dialogCount;
};

typedef int (*Win16LibMain)(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
typedef int (*Win16Wep)(int exitType);

struct Win16ModuleDefinition {
  const char* moduleName;  // "ZIDIVIR2"
  const char* fileName;    // "ZIDIVIR2.DLL": placed beside the running program
  WORD heapSize;
  Win16LibMain libMain;    // may be null
  Win16Wep wep;            // may be null
  const Win16Export* exports;
  WORD exportCount;
  const Win16Resources* resources;
  const char* const* imports;  // module names loaded first, null-terminated list; may be null
};

// Makes a module loadable by name, as if its file were installed. Registering
// the same name twice keeps the first.
void Win16RegisterModule(const Win16ModuleDefinition& module);

// Runs the load routine on first load; returns the instance (>= 32), or an
// error below 32 (2: no such module, 20: the load routine failed).
HINSTANCE LoadLibrary(LPCSTR moduleName);
// Runs WEP when the last reference goes.
void FreeLibrary(HINSTANCE instance);
HMODULE GetModuleHandle(LPCSTR moduleName);
// Name, or MAKEINTRESOURCE(ordinal). Null when not exported.
FARPROC GetProcAddress(HINSTANCE instance, LPCSTR nameOrOrdinal);
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int bufferMax);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

// Introspection for tests and tools.
const Win16Export* Win16FindExport(HINSTANCE instance, WORD ordinal);
const Win16Resources* Win16ModuleResources(HINSTANCE instance);
const Win16DialogTemplate* Win16FindDialog(HINSTANCE instance, LPCSTR nameOrId);

namespace win16::detail {
// Resolves a code pointer (and any procedure-instance thunk) to its export;
// stops with a diagnostic for a pointer that names no export.
const Win16Export& ResolveProc(FARPROC proc);
[[noreturn]] void BadProcCall(FARPROC proc, const Win16Export& e, const std::type_info& wanted);
}  // namespace win16::detail

// Calls through a code far pointer: CallProc<BOOL(HWND, UINT, WPARAM, LPARAM)>(p, ...).
template <class Sig, class... Args>
auto CallProc(FARPROC proc, Args&&... args) {
  const Win16Export& e = win16::detail::ResolveProc(proc);
  if (*e.signature != typeid(Sig)) win16::detail::BadProcCall(proc, e, typeid(Sig));
  return reinterpret_cast<Sig*>(e.fn)(static_cast<Args&&>(args)...);
}

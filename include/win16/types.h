// Basic Win16 types. The API's int, UINT and BOOL are 16 bits wide, as a
// Win16 program sees them; pointers are 16:16 far pointers, not host pointers.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int16_t INT;
typedef uint16_t UINT;
typedef int16_t BOOL;
typedef int32_t LONG;
typedef uint16_t WPARAM;
typedef int32_t LPARAM;
typedef int32_t LRESULT;

typedef uint16_t HANDLE;
typedef uint16_t HWND;
typedef uint16_t HGLOBAL;
typedef uint16_t HLOCAL;
typedef uint16_t HINSTANCE;
typedef uint16_t HMODULE;
typedef uint16_t HCURSOR;
typedef uint16_t HFONT;
typedef uint16_t HBRUSH;
typedef uint16_t HDC;
typedef uint16_t HMENU;
typedef int16_t HFILE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define HFILE_ERROR ((HFILE)-1)

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>(v >> 16); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>(v >> 8); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return (static_cast<DWORD>(hi) << 16) | lo; }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }

// A 16:16 far pointer to data: selector in the high word, offset in the low
// word. Every access through one is checked against the selector's limit.
struct FARPTR {
  DWORD value = 0;

  constexpr FARPTR() = default;
  constexpr explicit FARPTR(DWORD v) : value(v) {}
  constexpr WORD sel() const { return HIWORD(value); }
  constexpr WORD off() const { return LOWORD(value); }
  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool operator==(const FARPTR&) const = default;

  // Far arithmetic: only the offset moves, and it wraps within 16 bits, as
  // it does on the original platform. Use HugeOffset to cross 64 KB tiles.
  constexpr FARPTR operator+(long delta) const {
    return FARPTR(MAKELONG(static_cast<WORD>(off() + delta), sel()));
  }
  constexpr FARPTR operator-(long delta) const { return *this + (-delta); }
  FARPTR& operator+=(long delta) { return *this = *this + delta; }
};

typedef FARPTR LPVOID;
typedef FARPTR LPSTR;
typedef FARPTR LPCSTR;
typedef FARPTR LPBYTE;
typedef FARPTR LPWORD;
typedef FARPTR LPINT;

constexpr FARPTR MAKELP(WORD sel, WORD off) { return FARPTR(MAKELONG(off, sel)); }
constexpr WORD SELECTOROF(FARPTR p) { return p.sel(); }
constexpr WORD OFFSETOF(FARPTR p) { return p.off(); }
constexpr FARPTR NULLFP{};

// A 16:16 far pointer to code: a module's code selector and an export
// ordinal (or a procedure-instance thunk). Calls through it are checked
// against the signature the export was declared with.
struct FARPROC {
  DWORD value = 0;

  constexpr FARPROC() = default;
  constexpr explicit FARPROC(DWORD v) : value(v) {}
  constexpr WORD sel() const { return HIWORD(value); }
  constexpr WORD off() const { return LOWORD(value); }
  constexpr explicit operator bool() const { return value != 0; }
  constexpr bool operator==(const FARPROC&) const = default;
};

typedef FARPROC DLGPROC;
typedef FARPROC WNDPROC;

// The selector increment between the 64 KB tiles of a huge block.
constexpr WORD __AHINCR = 8;
constexpr WORD __AHSHIFT = 3;

// MAKEINTRESOURCE: a resource or export named by number (selector 0).
constexpr FARPTR MAKEINTRESOURCE(WORD id) { return MAKELP(0, id); }

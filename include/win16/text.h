// ANSI (Windows-1252) text operations, the OEM (code page 437) conversion,
// string resources and wsprintf.
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcat(LPSTR dst, LPCSTR src);
// Case-sensitive comparison in the English language driver's order.
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR AnsiLower(LPSTR s);  // in place; returns s
LPSTR AnsiUpper(LPSTR s);
void OemToAnsi(LPCSTR oem, LPSTR ansi);  // the two may be the same buffer
void AnsiToOem(LPCSTR ansi, LPSTR oem);

// wsprintf with Win16 semantics: the arguments form a stack of 16-bit words
// (a far pointer or a 32-bit value takes two, low word first); %s takes a
// far text, %u/%d/%x/%c one word, %lu/%ld/%lx two. Widths, precision and the
// flags '-', '0', '#' are supported. The output stops at 1024 bytes and never
// passes the destination's selector limit; the result is its length.
// Pass WORD or INT for one-word conversions: a plain C++ int is a LONG here
// and takes two words.
int wvsprintf(LPSTR dest, LPCSTR format, const std::vector<WORD>& argWords);

namespace win16::detail {
inline void PushArg(std::vector<WORD>& w, WORD v) { w.push_back(v); }
inline void PushArg(std::vector<WORD>& w, int16_t v) { w.push_back(static_cast<WORD>(v)); }
inline void PushArg(std::vector<WORD>& w, DWORD v) { w.push_back(LOWORD(v)); w.push_back(HIWORD(v)); }
inline void PushArg(std::vector<WORD>& w, LONG v) { PushArg(w, static_cast<DWORD>(v)); }
inline void PushArg(std::vector<WORD>& w, FARPTR p) { PushArg(w, p.value); }
}  // namespace win16::detail

template <class... Args>
int wsprintf(LPSTR dest, LPCSTR format, Args... args) {
  std::vector<WORD> words;
  (win16::detail::PushArg(words, args), ...);
  return wvsprintf(dest, format, words);
}

namespace win16::text {

// Host-side forms of the same operations, on byte strings.
int CompareAnsi(const std::string& a, const std::string& b);  // lstrcmp order
int CompareAnsiNoCase(const std::string& a, const std::string& b);
unsigned char AnsiToLowerChar(unsigned char c);
unsigned char AnsiToUpperChar(unsigned char c);
unsigned char OemToAnsiChar(unsigned char c);
unsigned char AnsiToOemChar(unsigned char c);
// Windows-1252 to UTF-8 (undefined code points become U+FFFD) and back
// (characters with no Windows-1252 form become '?').
std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);
// Appends one code point to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t codePoint);
// Code page 437 to UTF-8, for tools that write OEM text.
std::string Utf8ToOem(const std::string& utf8);
// The text with each control character (below 0x20, and DEL) not listed in
// `kept` shown in caret form ("^[" for ESC, "^?" for DEL), so text bound for
// a terminal cannot move its cursor, clear it or set its title. Bytes of
// UTF-8 sequences are never control characters, so UTF-8 passes whole.
std::string VisibleControls(const std::string& text, const std::string& kept = "");

}  // namespace win16::text

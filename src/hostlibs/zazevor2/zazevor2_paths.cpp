// ZAZEVOR2 path and string helpers on far text.
#include <string>

#include "zazevor2.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The separator a path already uses (the last one written), '\' if none.
char SeparatorOf(const std::string& path) {
  std::string::size_type at = path.find_last_of("\\/");
  return at == std::string::npos ? '\\' : path[at];
}

}  // namespace

void PathStripName(LPSTR path) {
  std::string text = FarString(path);
  std::string::size_type at = text.find_last_of("\\/");
  WORD end = at == std::string::npos ? 0 : static_cast<WORD>(at + 1);
  FarPokeB(path + end, 0);
}

void PathAppendName(LPSTR path, LPCSTR name) {
  std::string text = FarString(path);
  std::string tail;
  if (!text.empty() && !IsSeparator(text.back())) tail += SeparatorOf(text);
  tail += FarString(name);
  FarStoreString(path + static_cast<WORD>(text.size()), tail);
}

LPSTR StrCopyFar(LPSTR dest, LPCSTR src) {
  FarStoreString(dest, FarString(src));
  return dest;
}

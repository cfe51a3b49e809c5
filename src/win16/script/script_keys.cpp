/*
 * Turns a script's key name into a KeyInput. Shift+, Ctrl+ and Alt+ prefixes set modifiers; the
 * rest is matched without regard to case against a fixed table of named keys, or else must be one
 * printable UTF-8 character, whose virtual key is looked up.
 */
#include "script/script_keys.h"

#include <array>
#include <cctype>

#include "desktop/desktop_internal.h"

namespace win16::script {

namespace {

struct NamedKey {
  const char* name;
  WORD vk;
  char32_t ch;
};

constexpr std::array kNamedKeys{
    NamedKey{"Tab", VK_TAB, 0},        NamedKey{"Enter", VK_RETURN, 0},  NamedKey{"Esc", VK_ESCAPE, 0},
    NamedKey{"Space", VK_SPACE, U' '}, NamedKey{"Up", VK_UP, 0},         NamedKey{"Down", VK_DOWN, 0},
    NamedKey{"Left", VK_LEFT, 0},      NamedKey{"Right", VK_RIGHT, 0},   NamedKey{"Home", VK_HOME, 0},
    NamedKey{"End", VK_END, 0},        NamedKey{"PgUp", VK_PRIOR, 0},    NamedKey{"PgDn", VK_NEXT, 0},
    NamedKey{"Backspace", VK_BACK, 0}, NamedKey{"Delete", VK_DELETE, 0}, NamedKey{"F1", VK_F1, 0},
    NamedKey{"F4", VK_F4, 0},
};

bool EqualsNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both texts must end together, so "Tabs" does not match "Tab".
  return i == a.size() && b[i] == 0;
}

// One UTF-8 code point making up the whole text, or 0.
char32_t SingleCharacter(const std::string& s) {
  if (s.empty()) return 0;
  const unsigned char b = static_cast<unsigned char>(s[0]);
  // The lead byte gives the sequence length, and a continuation byte in lead position gives 0: "é"
  // is C3 A9, length 2, and decodes as (0xC3 & 0x1F) << 6 | 0x29 = 0xE9.
  const size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
  if (length == 0 || s.size() != length) return 0;
  char32_t cp = length == 1 ? b : b & (0x3F >> (length - 1));
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
  return cp;
}

// Strips "Shift+", "Ctrl+" and "Alt+" prefixes into the key's modifiers.
std::string TakeModifiers(std::string name, KeyInput& key) {
  for (;;) {
    const size_t plus = name.find('+');
    // A plus at the end belongs to the key, so "Ctrl++" sets Ctrl and leaves the key "+".
    if (plus == std::string::npos || plus + 1 >= name.size()) return name;
    const std::string prefix = name.substr(0, plus);
    if (EqualsNoCase(prefix, "Shift")) key.shift = true;
    else if (EqualsNoCase(prefix, "Ctrl")) key.ctrl = true;
    else if (EqualsNoCase(prefix, "Alt")) key.alt = true;
    else return name;
    name = name.substr(plus + 1);
  }
}

}  // namespace

std::optional<KeyInput> ParseKeyName(const std::string& name) {
  KeyInput key;
  const std::string base = TakeModifiers(name, key);
  for (const NamedKey& named : kNamedKeys) {
    if (EqualsNoCase(base, named.name)) {
      key.vk = named.vk;
      key.ch = named.ch;
      return key;
    }
  }
  char32_t ch = SingleCharacter(base);
  // Rejects control characters, DEL and text that is not exactly one character, which decodes to
  // 0.
  if (ch < 0x20 || ch == 0x7F) return std::nullopt;
  if (key.alt && ch >= 'A' && ch <= 'Z') ch = ch - 'A' + 'a';  // Alt+S is Alt+s
  // An upper-case letter implies Shift, so "A" is typed as Shift+a.
  if (ch >= 'A' && ch <= 'Z') key.shift = true;
  key.ch = ch;
  key.vk = VirtualKeyForChar(ch);
  return key;
}

}  // namespace win16::script

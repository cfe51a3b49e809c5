// String comparison in the English language driver's order. Each byte maps to
// one or two collation elements (ligatures and sharp s expand to two
// letters); an element has a primary weight (every character that is neither
// digit nor letter in code order, then digits, then letters, case and accents
// ignored), an accent weight (the plain letter first) and a case weight
// (upper case first, as a dictionary lists "Aaa" before "aaa"). Texts compare
// by primary weights, then by the first accent difference, then by the first
// case difference, and finally by byte values, so different texts never
// compare equal.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kernel/far_views.h"
#include "win16/memory.h"
#include "win16/text.h"

namespace {

struct Element {
  uint16_t primary = 0;
  uint8_t accent = 0;
  uint8_t caseWeight = 0;
};

struct CharWeights {
  uint8_t count = 0;
  Element elements[2];
};

constexpr uint8_t kUpper = 0;
constexpr uint8_t kLower = 1;

// A character that sorts with one or two base characters, and its accent
// weight among the characters sharing that base. Upper-case forms are derived.
struct Decomposition {
  unsigned char c;
  const char* base;
  uint8_t accent;
};

constexpr Decomposition kDecompositions[] = {
    {0xE0, "a", 1}, {0xE1, "a", 2}, {0xE2, "a", 3}, {0xE3, "a", 4}, {0xE4, "a", 5},
    {0xE5, "a", 6}, {0xAA, "a", 7}, {0xE6, "ae", 8}, {0xE7, "c", 1}, {0xF0, "d", 1},
    {0xE8, "e", 1}, {0xE9, "e", 2}, {0xEA, "e", 3}, {0xEB, "e", 4}, {0x83, "f", 1},
    {0xEC, "i", 1}, {0xED, "i", 2}, {0xEE, "i", 3}, {0xEF, "i", 4}, {0xF1, "n", 1},
    {0xF2, "o", 1}, {0xF3, "o", 2}, {0xF4, "o", 3}, {0xF5, "o", 4}, {0xF6, "o", 5},
    {0xF8, "o", 6}, {0xBA, "o", 7}, {0x9C, "oe", 8}, {0x9A, "s", 1}, {0xDF, "ss", 2},
    {0xFE, "th", 1}, {0xF9, "u", 1}, {0xFA, "u", 2}, {0xFB, "u", 3}, {0xFC, "u", 4},
    {0xFD, "y", 1}, {0xFF, "y", 2}, {0x9E, "z", 1},
    // Superscript digits sort with their digits.
    {0xB9, "1", 1}, {0xB2, "2", 1}, {0xB3, "3", 1},
    // The no-break space and the soft hyphen sort with space and hyphen.
    {0xA0, " ", 1}, {0xAD, "-", 1},
};

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class CollationTable {
 public:
  CollationTable() {
    AssignPrimaries();
    for (unsigned c = 0; c <= 0xFF; ++c) {
      unsigned char lower = win16::text::AnsiToLowerChar(static_cast<unsigned char>(c));
      uint8_t caseWeight = lower == c ? kLower : kUpper;
      if (primary_[lower]) Set(static_cast<unsigned char>(c), {primary_[lower], 0, caseWeight});
    }
    for (const Decomposition& d : kDecompositions) {
      SetDecomposed(d.c, d, kLower);
      unsigned char upper = win16::text::AnsiToUpperChar(d.c);
      if (upper != d.c) SetDecomposed(upper, d, kUpper);
    }
  }

  const CharWeights& operator[](unsigned char c) const { return chars_[c]; }

 private:
  // Control characters, punctuation and symbols together in code order (so
  // DEL follows the tilde), digits, then the letters a-z; every other
  // character borrows one of these.
  void AssignPrimaries() {
    uint16_t next = 1;
    primary_[0] = next++;  // NUL only in host strings
    for (unsigned c = 1; c <= 0xFF; ++c)
      if (IsSymbol(static_cast<unsigned char>(c))) primary_[c] = next++;
    for (unsigned c = '0'; c <= '9'; ++c) primary_[c] = next++;
    for (unsigned c = 'a'; c <= 'z'; ++c) primary_[c] = next++;
  }

  bool IsSymbol(unsigned char c) const {
    if (IsAsciiAlnum(c)) return false;
    unsigned char lower = win16::text::AnsiToLowerChar(c);
    return std::none_of(std::begin(kDecompositions), std::end(kDecompositions),
                        [&](const Decomposition& d) { return d.c == c || d.c == lower; });
  }

  void Set(unsigned char c, Element e) { chars_[c] = CharWeights{1, {e, {}}}; }

  void SetDecomposed(unsigned char c, const Decomposition& d, uint8_t caseWeight) {
    CharWeights w;
    for (const char* b = d.base; *b; ++b)
      w.elements[w.count++] = Element{primary_[static_cast<unsigned char>(*b)], d.accent, caseWeight};
    chars_[c] = w;
  }

  std::array<uint16_t, 256> primary_{};
  std::array<CharWeights, 256> chars_{};
};

const CollationTable& Table() {
  static const CollationTable table;
  return table;
}

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareBytes(std::string_view a, std::string_view b) {
  int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c) return Sign(c);
  return Sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

int Compare(std::string_view a, std::string_view b, bool withCase) {
  const CollationTable& table = Table();
  const auto at = [](std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); };
  size_t i = 0, j = 0;     // byte positions
  uint8_t ia = 0, jb = 0;  // element within the byte's expansion
  int accentOrder = 0, caseOrder = 0;
  while (i < a.size() && j < b.size()) {
    const CharWeights& wa = table[at(a, i)];
    const CharWeights& wb = table[at(b, j)];
    const Element& ea = wa.elements[ia];
    const Element& eb = wb.elements[jb];
    if (ea.primary != eb.primary) return ea.primary < eb.primary ? -1 : 1;
    if (!accentOrder && ea.accent != eb.accent) accentOrder = ea.accent < eb.accent ? -1 : 1;
    if (!caseOrder && ea.caseWeight != eb.caseWeight) caseOrder = ea.caseWeight < eb.caseWeight ? -1 : 1;
    if (++ia == wa.count) {
      ia = 0;
      ++i;
    }
    if (++jb == wb.count) {
      jb = 0;
      ++j;
    }
  }
  if (i < a.size()) return 1;  // b is a prefix of a
  if (j < b.size()) return -1;
  if (accentOrder) return accentOrder;
  if (!withCase) return 0;
  if (caseOrder) return caseOrder;
  return CompareBytes(a, b);
}

}  // namespace

namespace win16::text {

int CompareAnsi(const std::string& a, const std::string& b) { return Compare(a, b, true); }
int CompareAnsiNoCase(const std::string& a, const std::string& b) { return Compare(a, b, false); }

}  // namespace win16::text

// Sorting compares through here for every step, so the texts are compared
// where they lie rather than copied out first.
using win16::detail::FarStringView;
int lstrcmp(LPCSTR a, LPCSTR b) { return Compare(FarStringView(a), FarStringView(b), true); }
int lstrcmpi(LPCSTR a, LPCSTR b) { return Compare(FarStringView(a), FarStringView(b), false); }

// Upper and lower case in Windows-1252: ASCII letters, the Latin-1 letters
// (0xC0-0xDE against 0xE0-0xFE, except the multiplication and division
// signs) and the four letter pairs in the 0x80 block.
#include "win16/memory.h"
#include "win16/text.h"

namespace win16::text {

namespace {

constexpr unsigned char kMultiplicationSign = 0xD7;
constexpr unsigned char kDivisionSign = 0xF7;

// Pairs whose cases are not 0x20 apart.
struct CasePair {
  unsigned char upper;
  unsigned char lower;
};
constexpr CasePair kIrregularPairs[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

}  // namespace

unsigned char AnsiToLowerChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != kMultiplicationSign) return static_cast<unsigned char>(c + 0x20);
  for (const CasePair& p : kIrregularPairs)
    if (c == p.upper) return p.lower;
  return c;
}

unsigned char AnsiToUpperChar(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // 0xFF (y with diaeresis) has its capital at 0x9F, not 0xDF.
  if (c >= 0xE0 && c <= 0xFE && c != kDivisionSign) return static_cast<unsigned char>(c - 0x20);
  for (const CasePair& p : kIrregularPairs)
    if (c == p.lower) return p.upper;
  return c;
}

}  // namespace win16::text

namespace {

// A far pointer whose selector is 0 carries one character in its low byte:
// the platform converts that character and hands it back the same way.
template <unsigned char (*Convert)(unsigned char)>
LPSTR ConvertInPlace(LPSTR s) {
  if (s.sel() == 0) return MAKELP(0, Convert(LOBYTE(s.off())));
  std::string text = FarString(s);
  for (char& c : text) c = static_cast<char>(Convert(static_cast<unsigned char>(c)));
  FarWrite(s, text.data(), static_cast<DWORD>(text.size()));
  return s;
}

}  // namespace

LPSTR AnsiLower(LPSTR s) { return ConvertInPlace<win16::text::AnsiToLowerChar>(s); }
LPSTR AnsiUpper(LPSTR s) { return ConvertInPlace<win16::text::AnsiToUpperChar>(s); }

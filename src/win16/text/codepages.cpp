// OEM (code page 437) <-> ANSI (Windows-1252) conversion. The lower half of
// both code pages is ASCII and passes unchanged. In the upper half a
// character present in both maps to itself; one missing on the other side
// (box drawing, Greek, accented capitals) maps to a look-alike, and '_'
// stands for characters that have none.
#include "win16/memory.h"
#include "win16/text.h"

namespace {

constexpr unsigned char kFirstUpperHalf = 0x80;

// Indexed by OEM byte - 0x80.
constexpr unsigned char kOemToAnsi[128] = {
    // 0x80: C-cedilla, u-umlaut, e-acute ... A-ring
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    // 0x90: E-acute, ae, AE ... cent, pound, yen, peseta (as 'P'), f-hook
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 'P', 0x83,
    // 0xA0: a-acute ... reversed not (as not), not, halves, inverted !, guillemets
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAC, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    // 0xB0: shades, then box drawing: verticals '|', joints '+'
    '_', '_', '_', '|', '+', '+', '+', '+', '+', '+', '|', '+', '+', '+', '+', '+',
    // 0xC0: box drawing: horizontals '-', joints '+'
    '+', '+', '+', '+', '-', '+', '+', '+', '+', '+', '+', '+', '+', '-', '+', '+',
    // 0xD0: box drawing, then blocks
    '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '_', '_', '_', '_', '_',
    // 0xE0: Greek and mathematics: alpha, sharp s, Gamma, pi, Sigma, sigma, micro, tau,
    // Phi, Theta, Omega, delta, infinity, phi, epsilon, intersection
    'a', 0xDF, 'G', 'p', 'S', 's', 0xB5, 't', 'F', 'T', 'O', 'd', '8', 'f', 'e', 'n',
    // 0xF0: identical, plus-minus, >=, <=, integral halves, division, almost equal,
    // degree, bullet operator, middle dot, root, superscript n, superscript 2,
    // square, no-break space
    '=', 0xB1, '>', '<', '|', '|', 0xF7, '~', 0xB0, 0xB7, 0xB7, 'v', 'n', 0xB2, '_', 0xA0,
};

// Indexed by ANSI byte - 0x80.
constexpr unsigned char kAnsiToOem[128] = {
    // 0x80: euro, (undefined), low quote, f-hook, low double quote, ellipsis,
    // daggers, circumflex, per mille, S-caron, <, OE, (undefined), Z-caron,
    // (undefined)
    'E', '_', ',', 0x9F, '"', '.', '+', '+', '^', '%', 'S', '<', 'O', '_', 'Z', '_',
    // 0x90: (undefined), quotes, bullet, dashes, tilde, trade mark, s-caron, >,
    // oe, (undefined), z-caron, Y-diaeresis
    '_', '\'', '\'', '"', '"', 0xF9, '-', '-', '~', 'T', 's', '>', 'o', '_', 'z', 'Y',
    // 0xA0: no-break space, inverted !, cent, pound, currency, yen, broken bar,
    // section, diaeresis, copyright, ordinal a, guillemet, not, soft hyphen,
    // registered, macron
    0xFF, 0xAD, 0x9B, 0x9C, '_', 0x9D, '|', 'S', '"', 'c', 0xA6, 0xAE, 0xAA, '-', 'r', '-',
    // 0xB0: degree, plus-minus, superscripts, acute, micro, pilcrow, middle dot,
    // cedilla, superscript 1, ordinal o, guillemet, fractions, inverted ?
    0xF8, 0xF1, 0xFD, '3', '\'', 0xE6, 'P', 0xFA, ',', '1', 0xA7, 0xAF, 0xAC, 0xAB, '_', 0xA8,
    // 0xC0: A-grave ... I-diaeresis
    'A', 'A', 'A', 'A', 0x8E, 0x8F, 0x92, 0x80, 'E', 0x90, 'E', 'E', 'I', 'I', 'I', 'I',
    // 0xD0: Eth, N-tilde, O-grave ... multiplication, O-stroke, U-grave ... Thorn, sharp s
    'D', 0xA5, 'O', 'O', 'O', 'O', 0x99, 'x', 'O', 'U', 'U', 'U', 0x9A, 'Y', 'P', 0xE1,
    // 0xE0: a-grave ... i-diaeresis
    0x85, 0xA0, 0x83, 'a', 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    // 0xF0: eth, n-tilde, o-grave ... division, o-stroke, u-grave ... thorn, y-diaeresis
    'd', 0xA4, 0x95, 0xA2, 0x93, 'o', 0x94, 0xF6, 'o', 0x97, 0xA3, 0x96, 0x81, 'y', 'p', 0x98,
};

template <unsigned char (*Convert)(unsigned char)>
void ConvertText(LPCSTR from, LPSTR to) {
  std::string text = FarString(from);
  for (char& c : text) c = static_cast<char>(Convert(static_cast<unsigned char>(c)));
  FarStoreString(to, text);
}

}  // namespace

namespace win16::text {

unsigned char OemToAnsiChar(unsigned char c) {
  return c < kFirstUpperHalf ? c : kOemToAnsi[c - kFirstUpperHalf];
}

unsigned char AnsiToOemChar(unsigned char c) {
  return c < kFirstUpperHalf ? c : kAnsiToOem[c - kFirstUpperHalf];
}

}  // namespace win16::text

void OemToAnsi(LPCSTR oem, LPSTR ansi) { ConvertText<win16::text::OemToAnsiChar>(oem, ansi); }
void AnsiToOem(LPCSTR ansi, LPSTR oem) { ConvertText<win16::text::AnsiToOemChar>(ansi, oem); }

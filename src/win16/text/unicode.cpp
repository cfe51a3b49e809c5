// Windows-1252 and code page 437 against UTF-8, for the display, scripts and
// tools that meet the host's UTF-8 world.
#include <cstdint>

#include "win16/text.h"

namespace {

// Stands for a Windows-1252 byte that has no character and for malformed UTF-8.
constexpr char32_t kReplacement = 0xFFFD;
// Marks the holes in kAnsi80To9F.
constexpr char32_t kUndefined = 0;

// Windows-1252 0x80-0x9F; 0xA0-0xFF equal their Unicode code points.
constexpr char32_t kAnsi80To9F[32] = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

// Code page 437 0x80-0xFF.
constexpr char32_t kOemUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bytes below 0x80 and from 0xA0 up are their own code points; 0x80 to 0x9F go through the table,
// so 0x80 gives U+20AC and a hole gives U+FFFD.
char32_t AnsiCodePoint(unsigned char c) {
  if (c < 0x80 || c >= 0xA0) return c;
  char32_t cp = kAnsi80To9F[c - 0x80];
  return cp == kUndefined ? kReplacement : cp;
}


// Takes the sequence length from the lead byte's high bits, so 0xE2 gives 3; the result is 0 for a
// continuation byte (0x80-0xBF) or a byte from 0xF8 up, since neither can lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The code point at utf8[pos], advancing pos past it. A malformed sequence
// (stray continuation byte, truncation, overlong form, surrogate, beyond
// U+10FFFF) yields U+FFFD and skips one byte.
char32_t NextCodePoint(const std::string& utf8, size_t& pos) {
  // Holds the smallest code point for each sequence length; anything lower was encoded overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  int length = SequenceLength(byte(pos));
  // 0x7F >> length keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
  // 0x07 for four. For C3 A9 the lead gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = length == 1 ? byte(pos) : byte(pos) & (0x7F >> length);
  // The length is checked against the string before any continuation byte is read.
  bool valid = length && pos + length <= utf8.size();
  for (int i = 1; valid && i < length; ++i) {
    valid = (byte(pos + i) & 0xC0) == 0x80;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  valid = valid && cp >= kSmallest[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
  // Skipping only one byte after an error lets the next byte be read afresh, so a lead byte cut
  // short by an ASCII character does not swallow that character.
  pos += valid ? length : 1;
  return valid ? cp : kReplacement;
}

constexpr int kNoByte = -1;

// Inverts AnsiCodePoint. Code points 0x80 to 0x9F are not bytes of their own and could only match
// through the table, so they, U+FFFD and everything else outside Windows-1252 give kNoByte.
int AnsiByteFor(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kAnsi80To9F[i] == cp && cp != kUndefined) return 0x80 + i;
  return kNoByte;
}

// Only ASCII maps to itself; every other code point, the no-break space included, is looked up in
// the table, so U+00E9 gives 0x82.
int OemByteFor(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 128; ++i)
    if (kOemUpperHalf[i] == cp) return 0x80 + i;
  return kNoByte;
}

}  // namespace

namespace win16::text {

// Picks the sequence length from the value; for example, U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Each byte becomes one code point, so the output is at least as long as the input; the reserve
// covers the ASCII-only case.
std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) AppendUtf8(out, AnsiCodePoint(static_cast<unsigned char>(c)));
  return out;
}

// Malformed input and characters missing from Windows-1252 come out as '?'.
std::string Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    int b = AnsiByteFor(NextCodePoint(utf8, pos));
    out += static_cast<char>(b == kNoByte ? '?' : b);
  }
  return out;
}

// U+00E9 is found directly as 0x82, while U+00C0, which code page 437 lacks, becomes Windows-1252
// 0xC0 and then 'A'.
std::string Utf8ToOem(const std::string& utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, pos);
    // Exact when code page 437 has the character, else the look-alike the
    // ANSI-to-OEM table gives for its Windows-1252 form.
    int b = OemByteFor(cp);
    if (b == kNoByte) {
      int ansi = AnsiByteFor(cp);
      b = ansi == kNoByte ? '?' : AnsiToOemChar(static_cast<unsigned char>(ansi));
    }
    out += static_cast<char>(b);
  }
  return out;
}

}  // namespace win16::text

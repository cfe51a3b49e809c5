// OEM <-> ANSI tables and the UTF-8 conversions.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "win16/memory.h"
#include "win16/text.h"

using namespace win16::text;

namespace {

// One input byte and the byte the conversion is expected to produce.
struct CharPair {
  unsigned char from;
  unsigned char to;
};

// OEM byte -> ANSI byte: shared characters map exactly, the rest to look-alikes.
constexpr CharPair kOemToAnsiCases[] = {
    {'A', 'A'},   {0x7F, 0x7F}, {0x82, 0xE9} /* é */, {0x81, 0xFC} /* ü */, {0xA4, 0xF1} /* ñ */,
    {0xA5, 0xD1} /* Ñ */, {0x80, 0xC7} /* Ç */, {0x9C, 0xA3} /* £ */, {0x9D, 0xA5} /* ¥ */,
    {0xE1, 0xDF} /* ß */, {0xE6, 0xB5} /* µ */, {0xF8, 0xB0} /* ° */, {0xAB, 0xBD} /* ½ */,
    {0x9F, 0x83} /* ƒ */, {0xFF, 0xA0} /* no-break space */, {0xC4, '-'} /* ─ */,
    {0xCD, '-'} /* ═ */, {0xB3, '|'} /* │ */, {0xBA, '|'} /* ║ */, {0xDA, '+'} /* ┌ */,
    {0xCE, '+'} /* ╬ */, {0xB1, '_'} /* ▒ */, {0xDB, '_'} /* █ */, {0xE3, 'p'} /* π */,
};

// ANSI byte -> OEM byte.
constexpr CharPair kAnsiToOemCases[] = {
    {'z', 'z'},  {0xE9, 0x82} /* é */, {0xC9, 0x90} /* É */, {0xFC, 0x81} /* ü */,
    {0xA3, 0x9C} /* £ */, {0xDF, 0xE1} /* ß */, {0xA0, 0xFF}, {0xC0, 'A'} /* À */,
    {0xD8, 'O'} /* Ø */, {0x80, 'E'} /* € */, {0x92, '\''} /* ’ */, {0x96, '-'} /* – */,
    {0x8A, 'S'} /* Š */,
};

// Each direction pairs a converter with its table. SCOPED_TRACE names the direction, and a failure
// prints the input byte in hex.
TEST(TextCodePages, EachDirectionFollowsItsTable) {
  struct Direction {
    const char* name;
    unsigned char (*convert)(unsigned char);
    std::span<const CharPair> cases;
  } directions[] = {
      {"OEM to ANSI", OemToAnsiChar, kOemToAnsiCases},
      {"ANSI to OEM", AnsiToOemChar, kAnsiToOemCases},
  };
  for (const Direction& d : directions) {
    SCOPED_TRACE(d.name);
    for (const CharPair& c : d.cases) EXPECT_EQ(d.convert(c.from), c.to) << std::hex << int{c.from};
  }
}

// Bytes below 0x80 are shared by both code pages, so neither direction may change them.
TEST(TextCodePages, LowerHalfPassesUnchanged) {
  for (int c = 0; c < 0x80; ++c) {
    EXPECT_EQ(OemToAnsiChar(static_cast<unsigned char>(c)), c);
    EXPECT_EQ(AnsiToOemChar(static_cast<unsigned char>(c)), c);
  }
}

// A character both code pages have must survive the trip there and back;
// the UTF-8 tables name the characters independently of the OEM tables.
TEST(TextCodePages, SharedCharactersRoundTrip) {
  for (const char* utf8 : {"Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É",
                           "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "ƒ", "á", "í",
                           "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "¬", "½", "¼", "¡", "«", "»", "ß", "µ", "±",
                           "÷", "°", "·", "²"}) {
    // at(0) takes the first converted byte and throws if the conversion produced nothing.
    unsigned char oem = static_cast<unsigned char>(Utf8ToOem(utf8).at(0));
    unsigned char ansi = static_cast<unsigned char>(Utf8ToAnsi(utf8).at(0));
    // Requiring 0x80 or above ensures the character took a real table entry and not an ASCII
    // look-alike, so the round trip really exercises the upper halves.
    EXPECT_GE(oem, 0x80) << utf8;
    EXPECT_EQ(OemToAnsiChar(oem), ansi) << utf8;
    EXPECT_EQ(AnsiToOemChar(ansi), oem) << utf8;
  }
}

TEST(TextCodePages, FarConversionInPlaceAndBetweenBuffers) {
  // The literal is split because "\xE1e" would be read as a single hex escape that swallows the
  // 'e'.
  char text[] = "Caf\x82 \xC4\xC4 Stra\xE1"
                "e";  // "Café ── Straße" in code page 437
  // sizeof includes the NUL, so the converted text ends inside the mapped range.
  MappedBuffer mapped(text, sizeof text);
  char out[sizeof text] = {};
  MappedBuffer outMapped(out, sizeof out);

  OemToAnsi(mapped, outMapped);
  // The box-drawing bytes have no ANSI partner and come out as '-'.
  EXPECT_EQ(AnsiToUtf8(out), "Café -- Straße");

  // Source and destination are the same buffer here. The result must match the conversion between
  // separate buffers.
  OemToAnsi(mapped, mapped);
  EXPECT_STREQ(text, out);
  // Going back to OEM restores the accented letters but keeps the dashes as '-': the look-alike
  // mapping does not return.
  AnsiToOem(mapped, mapped);
  EXPECT_EQ(std::string(text), "Caf\x82 -- Stra\xE1"
                               "e");
}

TEST(TextUnicode, AnsiRoundTripsThroughUtf8) {
  for (int c = 1; c < 0x100; ++c) {
    std::string ansi(1, static_cast<char>(c));
    // These five bytes have no character in Windows-1252. They become U+FFFD, which then comes
    // back as '?', so they cannot round-trip.
    bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    if (undefined) {
      EXPECT_EQ(AnsiToUtf8(ansi), "\uFFFD") << c;
      EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(ansi)), "?") << c;
    } else {
      EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(ansi)), ansi) << c;
    }
  }
}

TEST(TextUnicode, KnownCodePoints) {
  EXPECT_EQ(AnsiToUtf8("\x80 \x99 \xE9 \x9F"), "€ ™ é Ÿ");
  // The embedded NUL passes through, so the conversion works on the string's length and does not
  // stop at a NUL.
  EXPECT_EQ(AnsiToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Utf8ToAnsi("Œuvre – “x”"), "\x8Cuvre \x96 \x93x\x94");
}

// A malformed sequence gives one '?' for each byte: two for the overlong form, three for the
// surrogate. A well-formed character with no ANSI byte gives a single '?', however many bytes it
// takes.
TEST(TextUnicode, UnrepresentableAndMalformedBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"日本", "??"},
      {"a\xC3", "a?"},          // truncated sequence
      {"\xC0\xAF", "??"},       // overlong '/'
      {"\xED\xA0\x80", "???"},  // surrogate
      {"\x80x", "?x"},          // stray continuation byte
      {"\xF0\x9F\x98\x80", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

// The exact code page 437 byte is tried first, including the Greek and math signs. Then a plain
// look-alike is used, and '?' only when neither exists.
TEST(TextUnicode, Utf8ToOemUsesCodePage437ThenLookAlikes) {
  EXPECT_EQ(Utf8ToOem("é─║░"), "\x82\xC4\xBA\xB0");
  EXPECT_EQ(Utf8ToOem("αΣ∞"), "\xE0\xE4\xEC");
  EXPECT_EQ(Utf8ToOem("ÀØ€"), "AOE");
  EXPECT_EQ(Utf8ToOem("日"), "?");
}

}  // namespace

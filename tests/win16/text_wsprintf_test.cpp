// wsprintf: Win16 argument words, far texts, and the output limits.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "win16/memory.h"
#include "win16/text.h"

namespace {

std::string Format(const char* format, const std::vector<WORD>& words) {
  // 1100 bytes is more than the 1024-byte output limit, so only the format decides the length.
  std::array<char, 1100> out{};
  MappedBuffer dest(out.data(), out.size());
  int n = wvsprintf(dest, FarText(format), words);
  // wvsprintf must return the length it wrote, not counting the NUL.
  EXPECT_EQ(n, static_cast<int>(std::strlen(out.data())));
  return out.data();
}

TEST(TextWsprintf, NumbersAndCharacters) {
  struct Case {
    const char* format;
    std::vector<WORD> words;
    const char* expected;
  } cases[] = {
      {"%u Viruses Displayed", {65535}, "65535 Viruses Displayed"},
      {"%d", {0xFFFF}, "-1"},
      {"%i|%d", {0x8000, 7}, "-32768|7"},
      {"%lu bytes", {0x1170, 0x0001}, "70000 bytes"},
      {"%ld", {0xFFFF, 0xFFFF}, "-1"},
      {"%lx %lX", {0xBEEF, 0xDEAD, 0x0001, 0x0000}, "deadbeef 1"},
      {"%x %X %#x %#X %#x", {0xab, 0xab, 0xff, 0xff, 0}, "ab AB 0xff 0XFF 0"},
      {"[%5u][%-5u][%05u][%05d][%.3u]", {42, 42, 42, 0xFFD6, 7}, "[   42][42   ][00042][-0042][007]"},
      {"%c%c%3c", {'O', 'K', '!'}, "OK  !"},
      {"100%%", {}, "100%"},
      {"%q %5y %", {}, "%q %5y %"},  // unknown conversions are copied as they stand
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.format, c.words), c.expected) << c.format;
}

TEST(TextWsprintf, ArgumentsAreWordsOnAStack) {
  std::array<char, 64> out{};
  MappedBuffer dest(out.data(), out.size());
  // A DWORD pushes two words: %u takes the low one, the next %u the high one.
  wsprintf(dest, FarText("%u %u"), DWORD{0x00020001});
  EXPECT_STREQ(out.data(), "1 2");
  wsprintf(dest, FarText("%u"), DWORD{70000});
  // Only the low word is read: 70000 - 65536 = 4464.
  EXPECT_STREQ(out.data(), "4464");
  // The INT takes one word and the DWORD two, so %lu finds its value right after the %d.
  wsprintf(dest, FarText("%d/%lu"), INT{-3}, DWORD{4000000000u});
  EXPECT_STREQ(out.data(), "-3/4000000000");
}

TEST(TextWsprintf, FarTexts) {
  FarText name("Stoned"), empty("");
  std::array<char, 64> out{};
  MappedBuffer dest(out.data(), out.size());
  struct Case {
    const char* format;
    FARPTR text;
    const char* expected;
  } cases[] = {
      {"'%s'?", name, "'Stoned'?"}, {"[%8s]", name, "[  Stoned]"}, {"[%-8s]", name, "[Stoned  ]"},
      {"[%.3s]", name, "[Sto]"},    {"[%s]", empty, "[]"},         {"[%s]", NULLFP, "[(null)]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wsprintf(dest, FarText(c.format), c.text), static_cast<int>(std::strlen(c.expected)));
    EXPECT_STREQ(out.data(), c.expected) << c.format;
  }
}

// The destination selector is 8 bytes inside a larger host buffer: the output
// is cut to 7 characters and its NUL, and nothing past the limit changes.
TEST(TextWsprintf, StopsAtTheDestinationLimit) {
  std::array<char, 16> host;
  host.fill('#');
  // The host has 16 bytes but the selector only 8. "Jerusalem and more" is cut to "Jerusal" plus
  // its NUL, and bytes 8 to 15 keep their '#'.
  MappedBuffer dest(host.data(), 8);
  EXPECT_EQ(wsprintf(dest, FarText("%s and more"), FARPTR(FarText("Jerusalem"))), 7);
  EXPECT_EQ(std::string(host.data(), 16), std::string("Jerusal\0########", 16));
}

TEST(TextWsprintf, StopsAt1024Bytes) {
  std::vector<char> host(2048, '#');
  MappedBuffer dest(host.data(), static_cast<DWORD>(host.size()));
  FarText longText(std::string(1500, 'x'));
  // The 1500 'x's are cut to 1023 characters plus the NUL at byte 1023. Byte 1024 is untouched
  // even though the buffer allows 2048.
  EXPECT_EQ(wsprintf(dest, FarText("%s"), FARPTR(longText)), 1023);
  EXPECT_EQ(host[1022], 'x');
  EXPECT_EQ(host[1023], '\0');
  EXPECT_EQ(host[1024], '#');
}

TEST(TextWsprintfDeathTest, RunningOutOfArgumentsStops) {
  std::array<char, 64> out{};
  MappedBuffer dest(out.data(), out.size());
  // The message must include the format text. %s needs two words for a far pointer, so a single
  // word runs out.
  EXPECT_DEATH(wvsprintf(dest, FarText("%u of %u"), {1}), "too few arguments.*%u of %u");
  EXPECT_DEATH(wvsprintf(dest, FarText("%s"), {0x1234}), "too few arguments");
}

TEST(TextWsprintfDeathTest, DestinationWithoutRoomFaults) {
  std::array<char, 4> out{};
  MappedBuffer dest(out.data(), out.size());
  // Offset 4 is the end of the 4-byte selector, so even the NUL has no room.
  EXPECT_DEATH(wvsprintf(dest.get() + 4, FarText("x"), {}), "general protection fault");
}

}  // namespace

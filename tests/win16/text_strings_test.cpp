// lstrlen/lstrcpy/lstrcat through far pointers and the Windows-1252 cases.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "win16/memory.h"
#include "win16/text.h"

using namespace win16::text;

namespace {

TEST(TextStrings, CopyConcatenateMeasure) {
  // The host array is zeroed. "Boot/Programs" needs 14 of its 16 bytes.
  std::array<char, 16> host{};
  MappedBuffer buffer(host.data(), host.size());
  // lstrcpy and lstrcat return the destination's far pointer.
  EXPECT_EQ(lstrcpy(buffer, FarText("Boot")), buffer.get());
  EXPECT_EQ(lstrcat(buffer, FarText("/Programs")), buffer.get());
  EXPECT_STREQ(host.data(), "Boot/Programs");
  EXPECT_EQ(lstrlen(buffer), 13);
  EXPECT_EQ(lstrlen(FarText("")), 0);
}

TEST(TextStringsDeathTest, DestinationTooSmallFaults) {
  std::array<char, 16> host{};
  // The selector covers only 4 of the host's 16 bytes, so its limit, not the host size, decides
  // when a write faults.
  MappedBuffer small(host.data(), 4);
  // "Cascade" needs 8 bytes, which is past the 4-byte limit.
  EXPECT_DEATH(lstrcpy(small, FarText("Cascade")), "general protection fault");
  // "abc" plus its NUL fills the selector exactly, so appending even "d" needs a fifth byte.
  lstrcpy(small, FarText("abc"));
  EXPECT_DEATH(lstrcat(small, FarText("d")), "general protection fault");
}

TEST(TextCase, Windows1252Pairs) {
  struct Pair {
    unsigned char upper, lower;
  } pairs[] = {{'A', 'a'}, {'Z', 'z'}, {0xC0, 0xE0}, {0xC9, 0xE9}, {0xDE, 0xFE}, {0xD8, 0xF8},
               {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
  // Each pair must map both ways: upper to lower, and lower back to upper.
  for (const Pair& p : pairs) {
    EXPECT_EQ(AnsiToLowerChar(p.upper), p.lower) << int{p.upper};
    EXPECT_EQ(AnsiToUpperChar(p.lower), p.upper) << int{p.lower};
  }
  // Signs and letters without a partner stay as they are.
  for (unsigned char c : {0xD7, 0xF7, 0xDF, 0xB5, 0xAA, 0x83, 0x40, 0x5B, 0x31}) {
    EXPECT_EQ(AnsiToLowerChar(c), c) << int{c};
    EXPECT_EQ(AnsiToUpperChar(c), c) << int{c};
  }
}

TEST(TextCase, FarTextInPlaceAndSingleCharacter) {
  std::string text = Utf8ToAnsi("C:\\VirusList ÀÉÎ Œuvre Ÿ × ß");
  // The size counts the NUL, so the far text ends inside the selector.
  MappedBuffer mapped(text.data(), static_cast<DWORD>(text.size() + 1));
  EXPECT_EQ(AnsiLower(mapped), mapped.get());
  // The bytes for × and ß have no case partner and stay the same in both directions.
  EXPECT_EQ(AnsiToUtf8(text), "c:\\viruslist àéî œuvre ÿ × ß");
  AnsiUpper(mapped);
  EXPECT_EQ(AnsiToUtf8(text), "C:\\VIRUSLIST ÀÉÎ ŒUVRE Ÿ × ß");
  // A selector of 0 carries a single character in the low byte.
  EXPECT_EQ(AnsiLower(MAKELP(0, 0xC9)), MAKELP(0, 0xE9));
  EXPECT_EQ(AnsiUpper(MAKELP(0, 'q')), MAKELP(0, 'Q'));
}

}  // namespace

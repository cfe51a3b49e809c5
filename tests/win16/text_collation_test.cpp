// lstrcmp / lstrcmpi order: punctuation, digits, letters; accents and case
// break ties in that order; the order is total.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "win16/memory.h"
#include "win16/text.h"

using namespace win16::text;

namespace {

std::vector<std::string> Ansi(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(Utf8ToAnsi(s));
  return out;
}

// Every pair must compare in the order of the list, in both directions.
void ExpectStrictlyAscending(const std::vector<std::string>& list,
                             int (*compare)(const std::string&, const std::string&)) {
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(compare(list[i], list[i]), 0) << AnsiToUtf8(list[i]);
    for (size_t j = i + 1; j < list.size(); ++j) {
      EXPECT_LT(compare(list[i], list[j]), 0) << '"' << AnsiToUtf8(list[i]) << "\" < \"" << AnsiToUtf8(list[j]) << '"';
      EXPECT_GT(compare(list[j], list[i]), 0) << '"' << AnsiToUtf8(list[j]) << "\" > \"" << AnsiToUtf8(list[i]) << '"';
    }
  }
}

TEST(TextCollation, EnglishDriverOrder) {
  // Punctuation, digits, letters; then accents (plain letter first); then
  // case (lower first); a prefix before its longer texts. A superscript digit
  // sorts with its digit, a ligature or sharp s as two letters.
  ExpectStrictlyAscending(Ansi({"", " ", "!", "-", "-a", "0", "01", "1", "¹", "10", "2", "9",
                                "a", "A", "à", "À", "á", "ab", "aB", "Ab", "AB", "àb", "abc",
                                "ae", "æ", "Æ", "af", "b", "resume", "Resume", "résumé", "resumes",
                                "ss", "ß", "st", "Stoned", "z", "ž", "Ž"}),
                          CompareAnsi);
}

TEST(TextCollation, NoCaseComparison) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"ABC", "abc", 0},  {"Résumé", "RÉSUMÉ", 0}, {"Œuvre", "œuvre", 0}, {"abc", "ABD", -1},
      {"résumé", "RESUME", 1},  // accents still count
      {"Ab", "a", 1},     {"a-b", "ab", -1},
  };
  for (const Case& c : cases) {
    int r = CompareAnsiNoCase(Utf8ToAnsi(c.a), Utf8ToAnsi(c.b));
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// Sorting random texts and checking every pair afterwards finds any
// inconsistency (a cycle, or different texts comparing equal).
TEST(TextCollation, OrderIsTotalAndConsistent) {
  std::mt19937 random(7);
  const std::string alphabet = Utf8ToAnsi("aAàÀæÆbB-' 09¹ßsSŸÿ\x01");
  std::vector<std::string> texts;
  for (int c = 1; c < 0x100; ++c) texts.emplace_back(1, static_cast<char>(c));
  for (int n = 0; n < 300; ++n) {
    std::string s(random() % 4, ' ');
    for (char& ch : s) ch = alphabet[random() % alphabet.size()];
    texts.push_back(s);
  }
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) { return CompareAnsi(a, b) < 0; });
  ExpectStrictlyAscending(texts, CompareAnsi);
}

TEST(TextCollation, FarPointerForms) {
  FarText lower("virus"), upper("VIRUS"), longer("viruses");
  EXPECT_LT(lstrcmp(lower, upper), 0);
  EXPECT_GT(lstrcmp(upper, lower), 0);
  EXPECT_LT(lstrcmp(upper, longer), 0);
  EXPECT_EQ(lstrcmp(lower, lower), 0);
  EXPECT_EQ(lstrcmpi(lower, upper), 0);
  EXPECT_LT(lstrcmpi(upper, longer), 0);
}

}  // namespace

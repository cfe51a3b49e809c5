// lstrcmp / lstrcmpi order: symbols, digits, letters; accents and then case
// (upper first) break ties; the order is total.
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
  // Everything that is neither digit nor letter in code order (DEL after the
  // tilde, high symbols after DEL), digits, letters; then accents (plain
  // letter first); then case (upper first); a prefix before its longer texts.
  // A superscript digit sorts with its digit, a ligature or sharp s as two
  // letters.
  ExpectStrictlyAscending(Ansi({"", "\x01", "\x1F", " ", "!", "-", "-a", "~", "\x7F", "«", "×", "0", "01",
                                "1", "¹", "10", "2", "9", "A", "a", "À", "à", "á", "AB", "Ab", "aB", "ab",
                                "àb", "abc", "ae", "Æ", "æ", "af", "b", "Resume", "resume", "résumé",
                                "resumes", "ss", "ß", "st", "Stoned", "z", "Ž", "ž"}),
                          CompareAnsi);
}

struct SignCase {
  const char* a;  // UTF-8
  const char* b;
  int sign;
};

void ExpectSigns(std::initializer_list<SignCase> cases, int (*compare)(const std::string&, const std::string&)) {
  for (const SignCase& c : cases) {
    int r = compare(Utf8ToAnsi(c.a), Utf8ToAnsi(c.b));
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// The platform's documented examples: case is looked at only when the whole
// texts tie without it, and then upper case comes first.
TEST(TextCollation, UpperCaseFirstOnlyWhenAllElseTies) {
  ExpectSigns({{"A", "a", -1}, {"a", "B", -1}, {"B", "b", -1}, {"Aaa", "aaa", -1}, {"aaa", "Aab", -1},
               {"e", "E", 1}, {"e", "Z", -1}, {"e", "a", 1}, {"e", "A", 1}, {"E", "E", 0},
               {"STONED", "Stoned", -1}, {"stoned", "Stoned", 1}, {"Stoned", "stoneD", -1}},
              CompareAnsi);
}

TEST(TextCollation, NoCaseComparison) {
  ExpectSigns({{"ABC", "abc", 0}, {"Résumé", "RÉSUMÉ", 0}, {"Œuvre", "œuvre", 0}, {"abc", "ABD", -1},
               {"résumé", "RESUME", 1},  // accents still count
               {"Ab", "a", 1}, {"a-b", "ab", -1}},
              CompareAnsiNoCase);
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
  EXPECT_GT(lstrcmp(lower, upper), 0);
  EXPECT_LT(lstrcmp(upper, lower), 0);
  EXPECT_LT(lstrcmp(upper, longer), 0);
  EXPECT_EQ(lstrcmp(lower, lower), 0);
  EXPECT_EQ(lstrcmpi(lower, upper), 0);
  EXPECT_LT(lstrcmpi(upper, longer), 0);
}

}  // namespace

/*
 * Tests LayoutLines, which splits text at line feeds and wraps each line at spaces to a given
 * width, cutting words longer than the width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duvavod2/text_layout.h"

namespace {

TEST(TextLayout, BreaksAtLineFeedsAndWrapsAtSpaces) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    size_t width;
    Lines expected;
  };
  // "abcdefghijklm no" at width 5 is cut into "abcde" and "fghij", then "klm no" is six wide so it
  // wraps; a tab pads to column 8; CR LF counts as one break.
  const Case cases[] = {
      {"", 10, {""}},
      {"one\r\ntwo\n", 10, {"one", "two"}},
      {"a\n\nb", 10, {"a", "", "b"}},
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"abcdefghijklm no", 5, {"abcde", "fghij", "klm", "no"}},
      {"x\ty", 20, {"x       y"}},
      {"exactly 10", 10, {"exactly 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LayoutLines(c.text, c.width), c.expected);
  }
}

}  // namespace

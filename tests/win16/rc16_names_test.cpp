// The compiler keeps its own copy of the style names; every style constant
// of the runtime's header must be there with the same value.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "../../tools/rc16/style_names.h"

namespace {

// Reads "#define WS_X 0x10L" and "#define WS_Y (WS_A | WS_B)" lines.
std::map<std::string, uint32_t> StyleDefinesOfUserHeader() {
  std::ifstream in(std::string(SOURCE_DIR) + "/include/win16/user.h");
  std::map<std::string, uint32_t> values;
  std::regex define(R"(^#define ((?:WS|DS|BS|SS|ES|LBS|CBS)_\w+) (.+)$)");
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_match(line, m, define)) continue;
    uint32_t value = 0;
    std::string body = m[2];
    std::regex term(R"(0x[0-9A-Fa-f]+L?|[A-Za-z_]\w*)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), term); it != std::sregex_iterator(); ++it) {
      std::string t = it->str();
      value |= t.rfind("0x", 0) == 0 ? static_cast<uint32_t>(std::stoul(t, nullptr, 16)) : values.at(t);
    }
    values[m[1]] = value;
  }
  return values;
}

TEST(Rc16Names, EveryStyleOfTheRuntimeHeaderIsKnownWithItsValue) {
  std::map<std::string, uint32_t> header = StyleDefinesOfUserHeader();
  ASSERT_GT(header.size(), 60u);
  for (const auto& [name, value] : header) {
    std::optional<uint32_t> known = rc16::FindBuiltinName(name);
    ASSERT_TRUE(known.has_value()) << name;
    EXPECT_EQ(*known, value) << name;
  }
}

}  // namespace

// The pictures of the dialogs in the README are real: each is what
// `viruslist --script` dumps on the sample pair, kept in docs/screens and
// in the README. `cmake --build build/debug --target update-screens` writes
// them anew (it runs these tests with ZIDIVIR2_UPDATE_SCREENS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tui_support.h"

using namespace viruslist_test;

namespace {

const std::string kScreensDir = std::string(SOURCE_DIR) + "/docs/screens/";
const std::string kReadme = std::string(SOURCE_DIR) + "/README.md";
constexpr const char* kScreenMark = "--- screen 1 ---\n";
constexpr const char* kFence = "```";

struct Screen {
  const char* name;
  const char* script;  // dumps once
  bool withPassword;
};

const Screen kScreens[] = {
    {"virus-list", "dump\nkey Esc\n", false},
    {"virus-information", "key Alt+I\ndump\nkey Esc\nkey Esc\n", false},
    {"delete-virus-definition", "key Alt+D\ndump\nkey Esc\nkey Esc\n", false},
    {"password", "key Alt+D\ndump\nkey Esc\nkey Esc\n", true},
    {"help", "key F1\ndump\nkey Esc\nkey Esc\n", false},
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The sample pair of ./run, made the same way, and a password file.
class SampleData {
 public:
  SampleData() {
    const std::string make = Quoted(MKDEFS_BINARY) + " --seed 1 " + Quoted(dir_.file("sample.dat")) + " " +
                             Quoted(dir_.file("sample.inf")) + " >/dev/null";
    made_ = std::system(make.c_str()) == 0;
    const std::string password = "printf 'secret\\n' | " + Quoted(VIRUSLIST_BINARY) + " --set-password " +
                                 Quoted(dir_.file("password"));
    made_ = made_ && std::system(password.c_str()) == 0;
  }
  bool made() const { return made_; }
  std::string arguments(bool withPassword) const {
    std::string args = "--size 80x28 --defs " + Quoted(dir_.file("sample.dat")) + " --info " +
                       Quoted(dir_.file("sample.inf"));
    return withPassword ? args + " --password-file " + Quoted(dir_.file("password")) : args;
  }
  const fixtures::TempDir& dir() const { return dir_; }

 private:
  fixtures::TempDir dir_;
  bool made_ = false;
};

// The rows of the dump, each ended by a line feed.
std::string Capture(const SampleData& data, const Screen& screen) {
  const std::string script = data.dir().file(std::string(screen.name) + ".script");
  WriteText(script, screen.script);
  const ProgramRun run = RunViruslist(data.arguments(screen.withPassword) + " --script " + Quoted(script));
  EXPECT_EQ(run.status, 0) << run.err;
  const size_t start = run.out.find(kScreenMark);
  const size_t end = run.out.find("VIRUSLIST returned");
  if (start == std::string::npos || end == std::string::npos) return "";
  return run.out.substr(start + std::string(kScreenMark).size(), end - start - std::string(kScreenMark).size());
}

// Where the README's code block for a screen holds its text: after the
// line "<!-- screen: NAME -->" and the fence that follows it.
std::pair<size_t, size_t> ReadmeBlock(const std::string& readme, const std::string& name) {
  const size_t mark = readme.find("<!-- screen: " + name + " -->");
  if (mark == std::string::npos) return {std::string::npos, 0};
  const size_t open = readme.find(kFence, mark);
  const size_t start = readme.find('\n', open) + 1;
  const size_t close = readme.find(std::string("\n") + kFence, start - 1);
  return {start, close + 1 - start};
}

class ReadmeScreens : public testing::TestWithParam<Screen> {};

TEST_P(ReadmeScreens, MatchWhatTheProgramShows) {
  static SampleData data;
  ASSERT_TRUE(data.made());
  const std::string picture = Capture(data, GetParam());
  ASSERT_NE(picture, "");
  const std::string file = kScreensDir + GetParam().name + ".txt";
  std::string readme = ReadText(kReadme);
  const auto [start, length] = ReadmeBlock(readme, GetParam().name);
  ASSERT_NE(start, std::string::npos) << "README.md has no screen " << GetParam().name;
  if (std::getenv("ZIDIVIR2_UPDATE_SCREENS")) {
    WriteText(file, picture);
    WriteText(kReadme, readme.replace(start, length, picture));
    return;
  }
  EXPECT_EQ(ReadText(file), picture) << file << " is out of date";
  EXPECT_EQ(readme.substr(start, length), picture) << "README.md's " << GetParam().name << " is out of date";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ReadmeScreens, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace

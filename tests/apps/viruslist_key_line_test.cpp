// The key line in the bottom row: it names the keys of the dialog in front
// as its buttons name them, the line the list's selection stands on, and
// after a save where the report went.
#include <gtest/gtest.h>

#include <sstream>

#include "viruslist_run.h"

using namespace viruslist;

namespace {

constexpr int kColumns = 100, kRows = 30;
constexpr int kLineWidth = kColumns - 2;  // inside the main window's frame

// The key line of every dumped screen: the row above the main window's
// bottom border, without the frame.
std::vector<std::string> KeyLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  std::vector<std::string> screen;
  const auto take = [&] {
    if (screen.size() == size_t(kRows)) lines.push_back(screen[kRows - 2]);
    screen.clear();
  };
  for (std::string row; std::getline(in, row);) {
    if (row.rfind("--- screen ", 0) == 0 || row.rfind("VIRUSLIST returned", 0) == 0) {
      take();
      continue;
    }
    screen.push_back(row);
  }
  take();
  return lines;
}

// The row as drawn: the frame, the keys, and the position against the right edge.
std::string Row(const std::string& keys, const std::string& position = "") {
  return "\u2502" + keys + std::string(size_t(kLineWidth) - keys.size() - position.size(), ' ') + position +
         "\u2502";
}

constexpr const char* kListKeys = "Tab: next field  Enter: OK  Esc: Cancel  F1: Help  Alt+letter: that command";

TEST(KeyLine, NamesTheKeysOfTheDialogInFrontAndWhereAReportWent) {
  Session s;
  for (const char* name : {"Cimo", "Beta", "Arvo", "Bebop", "Babar"}) s.defs.add({.name = name, .infoIndex = 1});
  s.extraArgs = {"--size", std::to_string(kColumns) + "x" + std::to_string(kRows)};
  const std::string report = s.dir.file("list.txt");
  ProgramRun run = s.run(
      "dump\n"
      "type be\ndump\n"                  // letters typed together find "Bebop"
      "key Alt+I\ndump\nkey Esc\n"       // the Information dialog closes with Enter and Esc
      "key Alt+D\ndump\nkey Esc\n"       // the Delete question answers Yes or No
      "key Alt+P\nkey Alt+F\nkey Alt+N\ntype " + report + "\nkey Enter\ndump\n"
      "key Down\ndump\n"                 // the next key brings the keys back
      "key Esc\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(KeyLines(run.out),
            (std::vector<std::string>{
                Row(kListKeys, "line 1 of 5"),
                Row(kListKeys, "line 3 of 5"),
                Row("Tab: next field  Enter: Close  Esc: Close  F1: Help  Alt+letter: that command"),
                Row("Tab: next field  Enter: Yes  Esc: No  F1: Help  Alt+letter: that command"),
                Row("Saved in " + report),
                Row(kListKeys, "line 4 of 5"),
            }));
}

// A comment longer than its box scrolls with PgDn, and the key line says so.
TEST(KeyLine, NamesPgDnWhenTheInformationHasMoreToRead) {
  Session s;
  s.info.add("", "");
  const uint16_t shortText = s.info.add("", "Short.");
  std::string comment;
  while (comment.size() < 300) comment += "Words of a long comment. ";
  const uint16_t longText = s.info.add("", comment.substr(0, 300));
  s.defs.add({.name = "Alpha", .infoIndex = shortText});
  s.defs.add({.name = "Beta", .infoIndex = longText});
  s.extraArgs = {"--size", std::to_string(kColumns) + "x" + std::to_string(kRows)};
  ProgramRun run = s.run("key Alt+I\ndump\nkey Esc\nkey Down\nkey Alt+I\ndump\nkey Esc\nkey Esc\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string info = "Tab: next field  Enter: Close  Esc: Close  F1: Help";
  EXPECT_EQ(KeyLines(run.out), (std::vector<std::string>{
                                   Row(info + "  Alt+letter: that command"),
                                   Row(info + "  PgDn: more  Alt+letter: that command"),
                               }));
}

}  // namespace

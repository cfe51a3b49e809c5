// Runs the resource compiler on a script and reads back the tables it wrote.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace rc16_test {

// The compiler is built beside the test programs: <build>/tools/rc16/rc16.
inline std::string CompilerPath() {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "tools" / "rc16" / "rc16").string();
}

// One "{...}," row of a generated table: numbers as written, texts decoded.
struct Row {
  std::vector<std::string> fields;
  long long Number(size_t i) const { return std::stoll(fields.at(i), nullptr, 0); }
};

// Undoes the compiler's C++ string escaping.
inline std::string DecodeLiteral(const std::string& literal) {
  std::string out;
  for (size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] != '\\') {
      out += literal[i];
    } else if (literal[i + 1] >= '0' && literal[i + 1] <= '7') {
      out += static_cast<char>(std::stoi(literal.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += literal[++i];
    }
  }
  return out;
}

inline std::vector<Row> ParseRows(const std::string& source) {
  std::vector<Row> rows;
  size_t pos = 0;
  while ((pos = source.find("\n    {", pos)) != std::string::npos) {
    Row row;
    std::string field;
    size_t i = pos + 6;
    for (; i < source.size() && source[i] != '}'; ++i) {
      if (source[i] == '"') {
        size_t end = i + 1;
        while (source[end] != '"') end += source[end] == '\\' ? 2 : 1;
        field = DecodeLiteral(source.substr(i, end - i + 1));
        i = end;
      } else if (source[i] == ',') {
        row.fields.push_back(field);
        field.clear();
      } else if (source[i] != ' ') {
        field += source[i];
      }
    }
    row.fields.push_back(field);
    rows.push_back(row);
    pos = i;
  }
  return rows;
}

struct Result {
  int exitCode = -1;
  std::string errors;  // what the compiler printed
  bool wroteOutput = false;
  std::vector<Row> strings;  // {id, text}
  std::vector<Row> items;    // {id, class, style, x, y, cx, cy, text}
  std::vector<Row> dialogs;  // {id, style, x, y, cx, cy, caption, font, size, items, count}
};

// Compiles `script` (saved as in.rc beside any `extraFiles`).
inline Result Compile(const std::string& script,
                      const std::vector<std::pair<std::string, std::string>>& extraFiles = {}) {
  fixtures::TempDir dir;
  std::string input = dir.writeText("in.rc", script);
  for (const auto& [name, contents] : extraFiles) dir.writeText(name, contents);
  std::string output = dir.file("out.cpp");
  std::string command = "'" + CompilerPath() + "' '" + input + "' '" + output + "' testResources 2>'" +
                        dir.file("errors.txt") + "'";
  Result result;
  int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.errors = dir.readText("errors.txt");
  result.wroteOutput = std::filesystem::exists(output);
  for (const Row& row : ParseRows(dir.readText("out.cpp"))) {
    switch (row.fields.size()) {
      case 2: result.strings.push_back(row); break;
      case 8: result.items.push_back(row); break;
      case 11: result.dialogs.push_back(row); break;
      default: break;
    }
  }
  return result;
}

}  // namespace rc16_test

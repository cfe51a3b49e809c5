// rc16 INPUT.rc OUTPUT.cpp SYMBOL: compiles a resource script (string tables
// and dialog templates) into a C++ source with the module's constant tables.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "emitter.h"
#include "error.h"
#include "parser.h"

namespace {

constexpr int kExitBadScript = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCannotWrite = 3;

bool IsIdentifier(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Writes beside the target and renames, so a failed run leaves no half file.
bool WriteFileWhole(const std::string& path, const std::string& contents) {
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !(out << contents) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || !IsIdentifier(argv[3])) {
    std::cerr << "usage: rc16 INPUT.rc OUTPUT.cpp SYMBOL  (SYMBOL: a C++ identifier)\n";
    return kExitUsage;
  }
  const std::string input = argv[1], output = argv[2], symbol = argv[3];
  std::string source;
  try {
    rc16::ResourceScript script = rc16::ParseScript(input);
    source = rc16::EmitResources(script, symbol, std::filesystem::path(input).filename().string());
  } catch (const rc16::ScriptError& error) {
    std::cerr << error.what() << "\n";
    return kExitBadScript;
  }
  if (!WriteFileWhole(output, source)) {
    std::cerr << "rc16: cannot write " << output << "\n";
    return kExitCannotWrite;
  }
  return 0;
}

// A fault in a resource script, reported as "FILE:LINE: error: MESSAGE"
// (line 0: the file as a whole).
#pragma once

#include <stdexcept>
#include <string>

namespace rc16 {

struct SourcePlace {
  std::string file;
  int line = 0;
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(const SourcePlace& place, const std::string& message)
      : std::runtime_error(place.file + (place.line > 0 ? ":" + std::to_string(place.line) : std::string()) +
                           ": error: " + message) {}
};

}  // namespace rc16

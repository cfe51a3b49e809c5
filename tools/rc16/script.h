// What a resource script defines, ready to be written out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc16 {

struct StringEntry {
  uint16_t id = 0;
  std::string text;  // Windows-1252 bytes
};

struct DialogControl {
  uint16_t id = 0;
  std::string className;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string text;
};

struct DialogResource {
  uint16_t id = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string fontName;
  uint16_t pointSize = 0;
  std::vector<DialogControl> controls;  // in window (and tab) order
};

struct ResourceScript {
  std::vector<StringEntry> strings;      // ascending ids
  std::vector<DialogResource> dialogs;  // ascending ids
};

}  // namespace rc16

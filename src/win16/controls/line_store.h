// Compact storage for list box lines: all texts in one byte pool, plus one
// small record per line. A list box may hold 65,535 lines, so a heap string
// per line would cost far more than the texts themselves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace win16::controls {

class LineStore {
 public:
  static constexpr size_t kMaxLines = 0xFFFF;

  size_t size() const { return lines_.size(); }
  std::string_view text(size_t index) const;
  DWORD data(size_t index) const { return lines_[index].data; }
  void setData(size_t index, DWORD value) { lines_[index].data = value; }

  // Inserts before `index` (size() appends) with item data 0. False when the
  // store is full (line count or pool offsets) or host memory runs out;
  // nothing changes then.
  bool insert(size_t index, std::string_view text);
  void erase(size_t index);
  void clear();

 private:
  struct Line {
    uint32_t offset;
    uint32_t length;
    DWORD data;
  };

  void compactIfWasteful();

  std::vector<char> pool_;
  std::vector<Line> lines_;
  size_t garbage_ = 0;  // pool bytes of erased lines
};

}  // namespace win16::controls

#include "controls/line_store.h"

#include <limits>
#include <new>

#include "kernel/hooks_internal.h"

namespace win16::controls {

std::string_view LineStore::text(size_t index) const {
  const Line& line = lines_[index];
  return std::string_view(pool_.data() + line.offset, line.length);
}

bool LineStore::insert(size_t index, std::string_view text) {
  if (lines_.size() >= kMaxLines) return false;
  if (pool_.size() + text.size() > std::numeric_limits<uint32_t>::max()) return false;
  Line line{static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(text.size()), 0};
  // Host memory running out is the platform's "no space" for this line,
  // never an exception the program's code would see.
  try {
    win16::detail::HostAllocationPoint();
    pool_.insert(pool_.end(), text.begin(), text.end());
  } catch (const std::bad_alloc&) {
    return false;
  }
  try {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), line);
  } catch (const std::bad_alloc&) {
    pool_.resize(line.offset);  // shrinking never allocates
    return false;
  }
  return true;
}

void LineStore::erase(size_t index) {
  garbage_ += lines_[index].length;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  compactIfWasteful();
}

void LineStore::clear() {
  // Swap with empties so a reset list gives its memory back.
  std::vector<char>().swap(pool_);
  std::vector<Line>().swap(lines_);
  garbage_ = 0;
}

// Erased texts stay in the pool until they outweigh the live ones; then one
// pass rewrites the pool in line order.
void LineStore::compactIfWasteful() {
  if (garbage_ < 4096 || garbage_ * 2 < pool_.size()) return;
  std::vector<char> packed;
  try {
    packed.reserve(pool_.size() - garbage_);
  } catch (const std::bad_alloc&) {
    return;  // the pool stays as it is, waste and all
  }
  for (Line& line : lines_) {
    const char* from = pool_.data() + line.offset;
    line.offset = static_cast<uint32_t>(packed.size());
    packed.insert(packed.end(), from, from + line.length);
  }
  pool_.swap(packed);
  garbage_ = 0;
}

}  // namespace win16::controls

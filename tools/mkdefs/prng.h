// A small deterministic generator (splitmix64). Its sequence is fixed here,
// not by the standard library, so a seed means the same files everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mkdefs {

class Prng {
 public:
  explicit Prng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1; the modulo bias is irrelevant for test data.
  unsigned Below(unsigned n) { return n == 0 ? 0 : static_cast<unsigned>(Next() % n); }
  unsigned Between(unsigned low, unsigned high) { return low + Below(high - low + 1); }
  bool Percent(unsigned p) { return Below(100) < p; }
  bool PerMille(unsigned p) { return Below(1000) < p; }
  uint8_t Byte() { return static_cast<uint8_t>(Next()); }
  template <class T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  uint64_t state_;
};

}  // namespace mkdefs

// The names one deletion pass looks for, compared the way a record's name
// field reads: its bytes up to the NUL, all 22 when it has none. So a name
// matches with case significant and never as a prefix, and a name longer
// than the field or empty matches nothing.
//
// The pass asks once per record of the file, so the set is a flat table of
// fixed-width keys: a lookup is a few loads and a multiply, with no
// allocation and no string hashing. The file streams through the caches
// meanwhile, so a table of 10,000 names would miss them on most lookups: a
// bitmap of 16 bits a name, small enough to stay cached, answers most
// records (those bearing no name) first.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "datafiles/datafiles.h"

class RecordNameSet {
 public:
  // Names that can match nothing are left out. Throws std::bad_alloc.
  void Add(std::string_view name) {
    if (name.empty() || name.size() > VirusDefRecord::nameSize) return;
    Key key;
    std::memcpy(key.bytes(), name.data(), name.size());
    keys_.push_back(key);
  }
  bool empty() const { return keys_.empty(); }
  // Makes the table; after it, Contains. Throws std::bad_alloc.
  void Seal() {
    // At most two thirds full, so a probe ends soon.
    const size_t slots = std::bit_ceil(std::max<size_t>(2, keys_.size() + keys_.size() / 2));
    slotShift_ = 64 - std::countr_zero(slots);
    slots_.assign(slots, Key{});
    const size_t bits = std::bit_ceil(std::max<size_t>(64, keys_.size() * 16));
    bitShift_ = 64 - std::countr_zero(bits);
    bitmap_.assign(bits / 64, 0);
    for (const Key& key : keys_) {
      const uint64_t hash = Hash(key);
      bitmap_[(hash >> bitShift_) / 64] |= uint64_t{1} << ((hash >> bitShift_) % 64);
      size_t at = static_cast<size_t>(hash >> slotShift_);
      while (!slots_[at].Free() && !(slots_[at] == key)) at = (at + 1) & (slots - 1);
      slots_[at] = key;
    }
  }
  // Whether the name field of `record` bears one of the names.
  bool Contains(const BYTE* record) const {
    const Key key = FieldKey(record);
    if (key.Free()) return false;
    const uint64_t hash = Hash(key);
    if (!((bitmap_[(hash >> bitShift_) / 64] >> ((hash >> bitShift_) % 64)) & 1)) return false;
    for (size_t at = static_cast<size_t>(hash >> slotShift_);; at = (at + 1) & (slots_.size() - 1)) {
      if (slots_[at] == key) return true;
      if (slots_[at].Free()) return false;
    }
  }

 private:
  // A name's bytes with zeros after it. All zeros is the empty name, which
  // is never stored, so it marks a free slot.
  struct Key {
    uint64_t words[3] = {};
    BYTE* bytes() { return reinterpret_cast<BYTE*>(words); }
    bool operator==(const Key& other) const {
      return ((words[0] ^ other.words[0]) | (words[1] ^ other.words[1]) | (words[2] ^ other.words[2])) == 0;
    }
    bool Free() const { return (words[0] | words[1] | words[2]) == 0; }
  };

  // The name field of a whole record, read a word at a time; each word
  // keeps its bytes before the first NUL.
  //
  // The record was copied into its buffer just before, in stores of 32 or
  // 64 bytes, and a load that spans two stores waits until both reach the
  // cache instead of taking its bytes from them. So the field's last six
  // bytes, across the record's 32-byte mark, are loaded as the four before
  // it and the two after it; the field ends there, so nothing is masked.
  static Key FieldKey(const BYTE* record) {
    static_assert(std::endian::native == std::endian::little);
    constexpr size_t kSplit = 32 - VirusDefRecord::name;  // field bytes before the mark
    static_assert(kSplit == 2 * sizeof(uint64_t) + sizeof(uint32_t));
    static_assert(VirusDefRecord::nameSize == kSplit + sizeof(uint16_t));
    Key key;
    const BYTE* field = record + VirusDefRecord::name;
    std::memcpy(key.words, field, 2 * sizeof(uint64_t));
    uint32_t before = 0;
    uint16_t after = 0;
    std::memcpy(&before, field + 2 * sizeof(uint64_t), sizeof before);
    std::memcpy(&after, field + kSplit, sizeof after);
    key.words[2] = before | uint64_t{after} << 32;
    // Branch-light, in registers: every word from the one holding the first
    // NUL on keeps only its bytes before it.
    uint64_t keep = ~uint64_t{0};
    for (uint64_t& word : key.words) {
      word &= keep;
      // The lowest byte of a word that is 0 sets the lowest bit here.
      const uint64_t nuls = (word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull;
      if (nuls) {
        word &= (uint64_t{1} << (std::countr_zero(nuls) & ~7)) - 1;
        keep = 0;
      }
    }
    return key;
  }
  // Its top bits choose the slot and the bitmap's bit.
  static uint64_t Hash(const Key& key) {
    const uint64_t mixed = key.words[0] ^ std::rotl(key.words[1], 21) ^ std::rotl(key.words[2], 42);
    return mixed * 0x9E3779B97F4A7C15ull;
  }

  std::vector<Key> keys_;
  std::vector<Key> slots_;
  std::vector<uint64_t> bitmap_;
  int slotShift_ = 63;
  int bitShift_ = 58;
};

// mkdefs' generator: a definitions file and its information file that look
// like the product's real data. The same options give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mkdefs {

constexpr unsigned DefaultCount = 2500;
constexpr unsigned MinCount = 1;
constexpr unsigned MaxCount = 65535;
constexpr uint64_t DefaultSeed = 1994;

struct Options {
  unsigned count = DefaultCount;  // records in the definitions file, MinCount..MaxCount
  uint64_t seed = DefaultSeed;
};

// The texts one definition record's information index leads to, in code
// page 437, as written into the information file.
struct RecordTexts {
  std::string aliases;
  std::string comment;
};

struct DataFiles {
  std::vector<uint8_t> definitions;
  std::vector<uint8_t> information;
  std::vector<RecordTexts> textsOfRecords;  // one per definitions record, in file order
};

// Both files' bytes. A count outside MinCount..MaxCount is clamped.
DataFiles GenerateDataFiles(const Options& options);

}  // namespace mkdefs
